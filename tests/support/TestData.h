#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A fixture under tests/data, whole; a missing one ends the test run.
inline QByteArray testData(const QString& relative)
{
    QFile file(QStringLiteral(LUMORA_TEST_DATA) + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(relative));
    return file.readAll();
}

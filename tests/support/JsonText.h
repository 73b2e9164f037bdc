#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

// A value built with Qt's JSON classes as JSON text, to be read the way files are read.
inline QByteArray jsonText(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

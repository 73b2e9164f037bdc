#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program left behind when it ended.
struct ProgramRun {
    int exitCode = -1; // -1 when it did not start, crashed or ran out of time
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// Runs `program` to its end with `input` on its standard input. The event loop keeps running
// meanwhile, so a program may ask this process for the clipboard. A program still running
// after `timeoutMs` is killed and fails the run.
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                      int timeoutMs = 30000);

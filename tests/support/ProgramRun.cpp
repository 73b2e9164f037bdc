/*
 * Starts a program, feeds it all its input, and waits with the event loop running; each failure to
 * start, finish or exit normally ends in exit code -1.
 */
#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                      const QProcessEnvironment& environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        qWarning("%s did not start", qPrintable(program));
        return {};
    }
    process.write(input);
    // Gives the program its end of input; one that reads to the end would otherwise wait until the
    // timeout.
    process.closeWriteChannel();
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
        qWarning("%s did not finish", qPrintable(program));
        process.kill();
        process.waitForFinished();
        return {};
    }
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {exitCode, process.readAllStandardOutput(), process.readAllStandardError()};
}

/*
 * Runs a command inside the test process by swapping descriptor 0 and the Cli streams, then
 * putting both back. These belong to the whole process, so two calls must not overlap.
 */
#include "CliRun.h"

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace Qt::StringLiterals;

ProgramRun runCli(const QStringList& arguments, const QByteArray& input)
{
    // Standard input from a file, so that any size of input is there at once.
    QTemporaryFile stdinFile;
    // The descriptor made by dup2 shares the file's offset, so without the seek the command would
    // start reading at the end.
    if (!stdinFile.open() || stdinFile.write(input) != input.size() || !stdinFile.flush() ||
        !stdinFile.seek(0))
        qFatal("cannot prepare standard input");
    const int keptStdin = ::dup(STDIN_FILENO);
    if (keptStdin < 0 || ::dup2(stdinFile.handle(), STDIN_FILENO) < 0)
        qFatal("cannot redirect standard input");

    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0;
    size_t errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    Cli::setStreams(out, err);
    const int exitCode = CliCommands::run(QStringList{u"lumora-cli"_s} + arguments);
    Cli::setStreams(stdout, stderr);
    std::fclose(out);
    std::fclose(err);
    // The memory streams' pointers and sizes are final only after fclose; QByteArray copies the
    // bytes before they are freed.
    ProgramRun run{exitCode, QByteArray(outText, qsizetype(outSize)),
                   QByteArray(errText, qsizetype(errSize))};
    std::free(outText);
    std::free(errText);

    ::dup2(keptStdin, STDIN_FILENO);
    ::close(keptStdin);
    return run;
}

#include "ProgramHelp.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace ProgramHelp {

Asked asked(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return Asked::Nothing;
    const QString& only = arguments.first();
    if (only == u"--help"_s || only == u"-h"_s)
        return Asked::Help;
    if (only == u"--version"_s || only == u"-v"_s)
        return Asked::Version;
    return Asked::Nothing;
}

QStringList arguments(int argc, char* argv[])
{
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    return given;
}

bool answered(const QStringList& arguments, const char* program, const char* usage, const char* help)
{
    switch (asked(arguments)) {
    case Asked::Help:
        std::fputs(usage, stdout);
        std::fputs(help, stdout);
        return true;
    case Asked::Version:
        std::printf("%s %s\n", program, LUMORA_VERSION);
        return true;
    case Asked::Nothing:
        break;
    }
    return false;
}

std::optional<QString> unknownOption(const QStringList& arguments, const QStringList& known)
{
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-') && argument != u"-"_s && !known.contains(argument))
            return argument;
    }
    return std::nullopt;
}

} // namespace ProgramHelp

#include "ProgramHelp.h"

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

std::optional<QString> unknownOption(const QStringList& arguments, const QStringList& known)
{
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-') && argument != u"-"_s && !known.contains(argument))
            return argument;
    }
    return std::nullopt;
}

} // namespace ProgramHelp

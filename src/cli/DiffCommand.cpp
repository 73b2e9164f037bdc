/*
 * Compares the themes of two files and prints each difference as one line, with the exit status
 * telling equal from different.
 */
#include "DiffCommand.h"

#include "CliSupport.h"
#include "core/palette/ThemeDiff.h"

using namespace Qt::StringLiterals;

namespace DiffCommand {

int run(const QString& before, const QString& after)
{
    // Both files are read before either result is tested, so one run reports the trouble with
    // both.
    const std::optional<ThemePack> a = Cli::readOneTheme(before, u"比较"_s);
    const std::optional<ThemePack> b = Cli::readOneTheme(after, u"比较"_s);
    if (!a || !b)
        return Cli::exitTrouble;
    const ThemeDiff::Result result = ThemeDiff::compare(*a, *b);
    QByteArray out;
    for (const QString& line : ThemeDiff::lines(result))
        out += Cli::oneLine(line).toUtf8() + '\n';
    if (Cli::finishWith(out) != Cli::exitOk)
        return Cli::exitTrouble;
    return result.equal() ? Cli::exitOk : Cli::exitNo;
}

} // namespace DiffCommand

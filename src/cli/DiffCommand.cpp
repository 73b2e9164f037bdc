#include "DiffCommand.h"

#include "CliSupport.h"
#include "core/palette/ThemeDiff.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<ThemePack> onlyTheme(const QString& path)
{
    std::optional<Cli::ThemeFile> file = Cli::readThemes(path);
    if (!file)
        return std::nullopt;
    if (file->themes.size() != 1) {
        Cli::printError(u"%1: 含有 %2 个主题，只能比较单个主题"_s.arg(path).arg(file->themes.size()));
        return std::nullopt;
    }
    return file->themes.constFirst();
}

} // namespace

namespace DiffCommand {

int run(const QString& before, const QString& after)
{
    const std::optional<ThemePack> a = onlyTheme(before);
    const std::optional<ThemePack> b = onlyTheme(after);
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

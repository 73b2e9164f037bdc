#include "GenerateCommand.h"

#include "CliSupport.h"
#include "core/base/IdSource.h"
#include "core/library/ThemeExport.h"
#include "core/model/TextLimits.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemeLimits.h"
#include "core/palette/ThemeGenerator.h"

using namespace Qt::StringLiterals;

namespace GenerateCommand {

int run(const QString& seed, bool keepSeed, const std::optional<QString>& name,
        const std::optional<QString>& author)
{
    const std::optional<CssColour> colour = CssColour::parse(seed);
    if (!colour) {
        Cli::printError(u"“%1”不是颜色"_s.arg(Cli::oneLine(seed)));
        return Cli::exitTrouble;
    }
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    const ThemeGenerator::Result made = ThemeGenerator::generate(*colour, keepSeed);
    ThemePack pack;
    pack.id = lowerUuid();
    pack.name = u"主色 "_s + ThemeGenerator::seedText(*colour);
    if (name && !name->trimmed().isEmpty())
        pack.name = TextLimits::cut(TextLimits::wellFormed(name->trimmed()), ThemeLimits::nameLength);
    if (author)
        pack.author = TextLimits::cut(TextLimits::wellFormed(author->trimmed()), ThemeLimits::nameLength);
    pack.light = made.light;
    pack.dark = made.dark;
    for (const QString& line : made.unmet)
        Cli::printError(line);
    const QByteArray out = ThemeExport::themeFile(
        pack, [&key](const ThemePack& theme) { return ThemeBridgeCrypto::sign(theme, *key); });
    if (Cli::finishWith(out) != Cli::exitOk)
        return Cli::exitTrouble;
    return made.unmet.isEmpty() ? Cli::exitOk : Cli::exitNo;
}

} // namespace GenerateCommand

/*
 * Makes themes from a colour, a picture, an unfinished theme or a base theme, then signs them and
 * writes them to standard output. A colour and a picture's leading candidate both end in the same
 * helper, while completion and variations start from a theme file or build their own packs. The
 * key is loaded before anything is generated or written, so a missing key leaves standard output
 * empty. Unmet requirements are printed as messages but do not hold back the result: the theme is
 * still written and the exit status becomes exitNo, while a failed write gives exitTrouble.
 */
#include "GenerateCommand.h"

#include "CliSupport.h"
#include "core/base/IdSource.h"
#include "core/library/ThemeExport.h"
#include "core/model/OutsideText.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemeLimits.h"
#include "core/palette/ModeCompletion.h"
#include "core/palette/PictureColours.h"
#include "core/palette/ThemeGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace GenerateCommand {

namespace {

// An absent value leaves the field alone. A blank name is ignored too, so the pack keeps the one
// it had, but a blank author is applied and clears the field. Cutting comes last, so the limit
// holds for the text that is stored.
void name(ThemePack& pack, const std::optional<QString>& name, const std::optional<QString>& author)
{
    if (name && !name->trimmed().isEmpty())
        pack.name = OutsideText::cut(OutsideText::wellFormed(name->trimmed()), ThemeLimits::nameLength);
    if (author)
        pack.author = OutsideText::cut(OutsideText::wellFormed(author->trimmed()), ThemeLimits::nameLength);
}

int writeSigned(const ThemePack& pack, const BridgeKey& key)
{
    const QByteArray out = ThemeExport::themeFile(
        pack, [&key](const ThemePack& theme) { return ThemeBridgeCrypto::sign(theme, key); });
    return Cli::finishWith(out);
}

// The picture reader, from the module beside the program (a build) or in lib/lumora/plugins (an
// install); it brings Qt Gui, which no other command loads.
PictureColours::FileSeeds pictureReader()
{
    const QString name = QLatin1StringView(PictureColours::moduleName);
    const QDir here(QCoreApplication::applicationDirPath());
    // The copy beside the program is tried first. A module that loads but lacks the entry point
    // does not end the search; the next path is still tried.
    for (const QString& path : {here.filePath(name), here.filePath(u"../"_s + QStringLiteral(LUMORA_LIBDIR) +
                                                                   u"/lumora/plugins/"_s + name)}) {
        // QLibrary's destructor does not unload the module, so the function returned from here
        // stays callable after this object is gone.
        QLibrary module(path);
        if (!module.load())
            continue;
        using Entry = void* (*)();
        // Nothing checks the types across this boundary: the entry must take no arguments and
        // return, as void*, a function with exactly the FileSeeds signature. Change that signature
        // and the module has to be rebuilt with it.
        if (const auto entry = reinterpret_cast<Entry>(module.resolve(PictureColours::moduleEntry)))
            return reinterpret_cast<PictureColours::FileSeeds>(entry());
    }
    return nullptr;
}

constexpr int maxVariations = 24;

// The theme made from `seed`, signed, to standard output.
int made(const CssColour& seed, bool keepSeed, const std::optional<QString>& newName,
         const std::optional<QString>& author)
{
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    const ThemeGenerator::Result made = ThemeGenerator::generate(seed, keepSeed);
    ThemePack pack;
    pack.id = lowerUuid();
    pack.name = u"主色 "_s + ThemeGenerator::seedText(seed);
    // Runs after the default name is set, so that name survives when the caller gives none or a
    // blank one.
    name(pack, newName, author);
    pack.light = made.light;
    pack.dark = made.dark;
    for (const QString& line : made.unmet)
        Cli::printError(line);
    if (writeSigned(pack, *key) != Cli::exitOk)
        return Cli::exitTrouble;
    // exitNo here still means a complete signed theme was written; only the requirements printed
    // above were missed.
    return made.unmet.isEmpty() ? Cli::exitOk : Cli::exitNo;
}

} // namespace

int complete(const QString& file, const std::optional<QString>& newName, const std::optional<QString>& author)
{
    std::optional<ThemeFile::Contents> read = Cli::readThemes(file);
    if (!read)
        return Cli::exitTrouble;
    if (read->themes.size() != 1) {
        Cli::printError(u"%1: 含有 %2 个主题，只能补全单个主题"_s.arg(file).arg(read->themes.size()));
        return Cli::exitTrouble;
    }
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    // The pack keeps the id it was read with, unlike generated themes, which get a new one.
    ThemePack pack = read->themes.constFirst();
    name(pack, newName, author);
    // A scheme, a stylesheet or tokens were completed as they were read, and said so.
    QList<Appearance> made;
    if (read->completed)
        made = {*read->completed};
    else if (pack.light.isEmpty() && pack.dark.isEmpty()) {
        Cli::printError(u"%1: 主题没有配色，无从补全"_s.arg(file));
        return Cli::exitTrouble;
    } else if (pack.light.isEmpty()) {
        // The second argument names the mode of the palette handed in, not the one wanted: a dark
        // palette goes in with Dark and a light one comes out.
        pack.light = ModeCompletion::complete(pack.dark, Appearance::Dark);
        made = {Appearance::Light};
    } else if (pack.dark.isEmpty()) {
        pack.dark = ModeCompletion::complete(pack.light, Appearance::Light);
        made = {Appearance::Dark};
    } else if (read->kind == ThemeFile::Kind::Theme) {
        // Nothing was made in this case, so the list stays empty, no requirement is checked and
        // the theme is written with its palettes unchanged.
        Cli::printError(u"%1: 已有浅色和深色配色，原样写出"_s.arg(file));
    }
    QStringList unmet;
    // Only modes filled in by completion are judged; a palette the file brought itself does not
    // affect the exit status.
    for (Appearance mode : made)
        unmet += ThemeGenerator::unmet(mode, pack.palette(mode));
    for (const QString& line : unmet)
        Cli::printError(line);
    if (writeSigned(pack, *key) != Cli::exitOk)
        return Cli::exitTrouble;
    return unmet.isEmpty() ? Cli::exitOk : Cli::exitNo;
}

int run(const QString& seed, bool keepSeed, const std::optional<QString>& newName,
        const std::optional<QString>& author)
{
    const std::optional<CssColour> colour = CssColour::parse(seed);
    if (!colour) {
        Cli::printError(u"“%1”不是颜色"_s.arg(Cli::oneLine(seed)));
        return Cli::exitTrouble;
    }
    return made(*colour, keepSeed, newName, author);
}

int fromImage(const QString& file, const std::optional<QString>& newName,
              const std::optional<QString>& author)
{
    const PictureColours::FileSeeds read = pictureReader();
    if (!read) {
        Cli::printError(
            u"无法读取图片：找不到读图模块 %1"_s.arg(QLatin1StringView(PictureColours::moduleName)));
        return Cli::exitTrouble;
    }
    const Result<QList<PictureColours::Seed>> seeds = read(file, 5);
    if (!seeds) {
        Cli::printError(Cli::oneLine(seeds.text));
        return Cli::exitTrouble;
    }
    // The candidates go out as messages, keeping standard output for the theme alone. Shares are
    // rounded to whole percent: 0.256 shows as 26.
    Cli::printError(u"图片中的主色候选："_s);
    for (qsizetype i = 0; i < seeds->size(); ++i)
        Cli::printError(u"%1. %2，约占 %3%"_s.arg(i + 1)
                            .arg(ThemeGenerator::seedText(seeds->at(i).colour))
                            .arg(qRound(seeds->at(i).share * 100)));
    return made(seeds->constFirst().colour, false, newName, author);
}

int variations(const QString& count, const std::optional<QString>& seed, const QString& file,
               const std::optional<QString>& newName, const std::optional<QString>& author)
{
    bool isNumber = false;
    const int n = count.toInt(&isNumber);
    // toInt reports text that is no integer through the flag, so "abc" is refused by it, and "0"
    // and "25" by the range.
    if (!isNumber || n < 1 || n > maxVariations) {
        Cli::printError(
            u"--variations 要一个 1 到 %1 的整数，不是“%2”"_s.arg(maxVariations).arg(Cli::oneLine(count)));
        return Cli::exitTrouble;
    }
    ThemePack base;
    std::optional<CssColour> colour;
    // A given seed wins and the file is then not read. The base has no palettes in that case, so
    // the variations hold just what the generator makes.
    if (seed) {
        colour = CssColour::parse(*seed);
        if (!colour) {
            Cli::printError(u"“%1”不是颜色"_s.arg(Cli::oneLine(*seed)));
            return Cli::exitTrouble;
        }
        base.name = u"主色 "_s + ThemeGenerator::seedText(*colour);
    } else {
        const std::optional<ThemeFile::Contents> read = Cli::readThemes(file);
        if (!read)
            return Cli::exitTrouble;
        if (read->themes.size() != 1) {
            Cli::printError(
                u"%1: 含有 %2 个主题，只能从单个主题生成变体"_s.arg(file).arg(read->themes.size()));
            return Cli::exitTrouble;
        }
        base = read->themes.constFirst();
        // With a file, the light palette's --blue serves as the seed colour; the dark palette is
        // not consulted.
        colour = CssColour::parse(base.light.value(u"--blue"_s));
        if (!colour) {
            Cli::printError(u"%1: 浅色配色的 --blue 不是颜色，无从生成变体"_s.arg(file));
            return Cli::exitTrouble;
        }
    }
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    // Naming the base once, ahead of the loop, carries the new name and author into each variation
    // copied from it.
    name(base, newName, author);
    QList<ThemePack> made;
    QStringList unmet;
    const QList<CssColour> seeds = ThemeGenerator::variationSeeds(*colour, n);
    // Counts from 1 because k also appears in the name, hence the k - 1 for the seed: with n = 3
    // the seeds 0, 1 and 2 become variations 1, 2 and 3. variationSeeds must therefore return at
    // least n colours.
    for (int k = 1; k <= n; ++k) {
        const ThemeGenerator::Result result = ThemeGenerator::generate(seeds.at(k - 1));
        ThemePack variation = base;
        // A new id for each copy; otherwise the whole bundle would share the base's.
        variation.id = lowerUuid();
        variation.name = OutsideText::cut(u"%1 · 变体 %2"_s.arg(base.name).arg(k), ThemeLimits::nameLength);
        // The generator's variables change; every other line of the theme stays.
        for (const auto& [palette, generated] :
             {std::pair{&variation.light, &result.light}, {&variation.dark, &result.dark}}) {
            // insert replaces the value of a variable the base already has and adds one it lacks,
            // so base variables the generator does not produce remain.
            for (auto entry = generated->cbegin(); entry != generated->cend(); ++entry)
                palette->insert(entry.key(), entry.value());
        }
        // Checked on the merged palettes, since what is written mixes generated values with lines
        // from the base. The variation's name goes in front because the messages of the whole run
        // are printed together.
        for (const Appearance mode : {Appearance::Light, Appearance::Dark})
            for (const QString& line : ThemeGenerator::unmet(mode, variation.palette(mode)))
                unmet.append(variation.name + u" · "_s + line);
        made.append(variation);
    }
    for (const QString& line : std::as_const(unmet))
        Cli::printError(line);
    // One bundle is written even for a single variation, and only after the whole set has been
    // made.
    const QByteArray out = ThemeExport::bundleFile(
        made, [&key](const ThemePack& theme) { return ThemeBridgeCrypto::sign(theme, *key); });
    if (Cli::finishWith(out) != Cli::exitOk)
        return Cli::exitTrouble;
    return unmet.isEmpty() ? Cli::exitOk : Cli::exitNo;
}

} // namespace GenerateCommand

/*
 * Measures themes against the limits declared in the header and words each refusal for the user.
 * The checks run in a fixed order and stop at the first limit passed, so a theme over several
 * limits is told of one. Labels from outside are cut before they are checked; a theme that goes
 * through admit alone is judged as it stands.
 */
#include "ThemeLimits.h"

#include "OutsideText.h"

using namespace Qt::StringLiterals;

namespace ThemeLimits {

namespace {

// Sizes equal to a limit pass: a variable name of 256 units is taken, one of 257 refused. The
// entry count comes first, so an oversized palette is refused without walking its entries.
std::optional<QString> paletteRefusal(const Palette& palette, const QString& mode)
{
    if (palette.size() > paletteEntries)
        return u"%1调色板有 %2 个变量，最多 %3 个"_s.arg(mode).arg(palette.size()).arg(paletteEntries);
    for (auto it = palette.cbegin(); it != palette.cend(); ++it) {
        if (it.key().size() > variableLength)
            return u"%1调色板的变量名超过 %2 个字符"_s.arg(mode).arg(variableLength);
        if (it.value().size() > valueLength)
            return u"%1调色板中 %2 的值超过 %3 个字符"_s.arg(mode, it.key()).arg(valueLength);
    }
    return std::nullopt;
}

// Why the theme may not come in, naming the limit it passes; nothing when it may.
std::optional<QString> refusal(const ThemePack& pack)
{
    const auto tooLong = [](const QString& what, qsizetype limit) {
        return u"%1超过 %2 个字符"_s.arg(what).arg(limit);
    };
    if (pack.name.size() > nameLength)
        return tooLong(u"名称"_s, nameLength);
    if (pack.author.size() > nameLength)
        return tooLong(u"作者"_s, nameLength);
    if (pack.packDescription.size() > descriptionLength)
        return tooLong(u"说明"_s, descriptionLength);
    if (pack.extraCSS.size() > extraCssLength)
        return tooLong(u"额外 CSS "_s, extraCssLength);
    // These three share one message, which does not say which of them is too long.
    if (pack.id.size() > fieldLength || pack.createdAt.size() > fieldLength ||
        pack.signature.size() > fieldLength)
        return u"ID、创建时间或签名超过 %1 个字符"_s.arg(fieldLength);
    if (auto light = paletteRefusal(pack.light, u"浅色"_s))
        return light;
    return paletteRefusal(pack.dark, u"深色"_s);
}

} // namespace

void cutLabels(ThemePack& pack)
{
    pack.name = OutsideText::cut(pack.name, nameLength);
    pack.author = OutsideText::cut(pack.author, nameLength);
}

Outcome admit(const ThemePack& pack)
{
    const std::optional<QString> why = refusal(pack);
    return why ? Outcome::refused(*why) : Outcome::done();
}

// Works on the caller's list in place: after a refusal, the labels up to and including the refused
// theme stay cut and later themes are untouched.
Outcome fitFromOutside(QList<ThemePack>& packs)
{
    int cut = 0;
    for (qsizetype i = 0; i < packs.size(); ++i) {
        const qsizetype before = packs.at(i).name.size() + packs.at(i).author.size();
        cutLabels(packs[i]);
        // Counts themes, not labels: one with both name and author cut adds 1.
        cut += packs.at(i).name.size() + packs.at(i).author.size() != before;
        if (const auto why = refusal(packs.at(i)))
            return Outcome::refused(packs.size() == 1 ? *why : u"第 %1 个主题：%2"_s.arg(i + 1).arg(*why));
    }
    if (cut == 0)
        return Outcome::done();
    return Outcome::done(packs.size() == 1
                             ? u"名称或作者超过 %1 个字符，已截短"_s.arg(nameLength)
                             : u"%1 个主题的名称或作者超过 %2 个字符，已截短"_s.arg(cut).arg(nameLength),
                         cut);
}

QString libraryFullText()
{
    // The shift turns bytes into MiB: 512 << 20 bytes shows as 512.
    return u"主题库已达上限（%1 MiB），请先删除一些主题"_s.arg(libraryBytes >> 20);
}

} // namespace ThemeLimits

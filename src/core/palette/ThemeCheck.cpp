/*
 * Collects findings about a theme pack's palettes, for light first and then for dark if the pack
 * has one. Each palette passes through the same stages: single values, page variables, names
 * missing from the other mode, and contrast, with a brightness comparison for dark alone. The
 * stages append to one shared list and none stops the next, so a variable can appear in several
 * findings. Contrast findings also carry the measured ratio and its target, which the others leave
 * empty.
 */
#include "ThemeCheck.h"

#include "ContrastCheck.h"
#include "ContrastFix.h"
#include "PaletteReferences.h"
#include "WebNames.h"
#include "core/colour/CssColour.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using ThemeCheck::Finding;

// Contrast is (L1 + 0.05) / (L2 + 0.05) with the lighter colour first. Against black, L2 is 0, so
// L1 is the ratio times 0.05, less 0.05: white has 21, which gives 1.
double luminance(const CssColour& colour)
{
    // Relative luminance as contrast uses it: the ratio against black, less its offsets.
    return ContrastCheck::ratio(colour, CssColour{0, 0, 0, 1}) * 0.05 - 0.05;
}

// The first three tests exclude one another, so a variable gets at most one finding from them. The
// search for undefined references runs on its own afterwards, even for a name already reported.
void checkValues(const Palette& palette, Appearance mode, QList<Finding>& found)
{
    // Not anchored, unlike the pattern in PaletteReferences, so it finds references anywhere in a
    // value, as in "1px solid var(--line)". The second group holds the comma that announces a
    // fallback and is empty without one.
    static const QRegularExpression reference(u"var\\(\\s*(--[^,\\s)]+)\\s*(,)?"_s);
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        const QString& name = entry.key();
        const QString value = entry.value().trimmed();
        // A colon cannot be part of a name, because in the palette's text form the first colon
        // ends the key. Values containing var( are not tested as colours below, since their text
        // alone does not settle the colour.
        if (!name.startsWith(u"--"_s) || name.contains(u':'))
            found.append(
                {mode, u"dropped"_s, name, u"“%1” 不是以 -- 开头的变量名，会被忽略"_s.arg(name), {}, {}});
        else if (value.isEmpty())
            found.append({mode, u"dropped"_s, name, u"%1 的值为空，会被忽略"_s.arg(name), {}, {}});
        else if (!value.contains(u"var("_s) && !CssColour::parse(value))
            found.append({mode, u"not-a-colour"_s, name, u"%1 的值“%2”不是颜色"_s.arg(name, value), {}, {}});
        for (const QRegularExpressionMatch& match : reference.globalMatch(value)) {
            // A reference with a fallback stands even when the variable is missing.
            if (!palette.contains(match.captured(1)) && match.captured(2).isEmpty())
                found.append({mode,
                              u"undefined-var"_s,
                              name,
                              u"%1 引用了未定义的 %2"_s.arg(name, match.captured(1)),
                              {},
                              {}});
        }
    }
}

} // namespace

namespace ThemeCheck {

QString modeName(Appearance mode)
{
    return mode == Appearance::Light ? u"浅色"_s : u"深色"_s;
}

QList<Finding> check(const ThemePack& pack)
{
    QList<Finding> found;
    for (Appearance mode : {Appearance::Light, Appearance::Dark}) {
        // Without a dark palette the light one serves both, and is checked once.
        if (mode == Appearance::Dark && pack.dark.isEmpty())
            continue;
        const Palette& palette = pack.palette(mode);
        checkValues(palette, mode, found);
        if (!WebNames::stylesPage(palette))
            found.append(
                {mode,
                 u"no-page-variable"_s,
                 QString(),
                 u"没有设置晨册页面的 --bg、--ink、--blue、--line 中的任何一个，预览和晨册都会显示默认配色"_s,
                 {},
                 {}});
        // Each pass reports names that this mode has and the other lacks; the two passes together
        // cover both directions.
        if (!pack.dark.isEmpty()) {
            const Palette& other = mode == Appearance::Light ? pack.dark : pack.light;
            for (const QString& name : palette.keys()) {
                if (!other.contains(name))
                    found.append({mode,
                                  u"one-mode-only"_s,
                                  name,
                                  u"%1 只在%2中定义"_s.arg(name, modeName(mode)),
                                  {},
                                  {}});
            }
        }
        if (mode == Appearance::Dark) {
            // References are followed first, so a --bg that is var(--background) is compared by
            // the colour it stands for. If either value does not read as a colour, nothing is
            // reported; equal luminance passes as well.
            const std::optional<CssColour> ground =
                CssColour::parse(PaletteReferences::value(palette, u"--bg"_s));
            const std::optional<CssColour> ink =
                CssColour::parse(PaletteReferences::value(palette, u"--ink"_s));
            if (ground && ink && luminance(*ground) > luminance(*ink))
                found.append(
                    {mode, u"dark-too-light"_s, u"--bg"_s, u"深色配色的 --bg 比 --ink 还亮"_s, {}, {}});
        }
        // One index serves the pairs, the targets and variableOf, so all three must keep the same
        // order.
        const QList<ContrastCheck::Pair> pairs = ContrastCheck::previewPairs(palette);
        for (qsizetype pair : ContrastFix::failing(palette)) {
            const double target = ContrastFix::targets[pair];
            found.append(
                {mode, u"contrast"_s, ContrastFix::variableOf(pair),
                 u"%1 %2，低于 %3:1"_s.arg(pairs.at(pair).label, ContrastCheck::ratioText(pairs.at(pair)),
                                           QString::number(target)),
                 pairs.at(pair).ratio, target});
        }
        // Secondary text as body text is held to: a web theme's --muted may be a ground instead.
        constexpr double secondaryTarget = 4.5;
        // This pair is checked apart from the indexed ones, but is reported under the same code,
        // against --muted.
        const ContrastCheck::Pair secondary = ContrastCheck::secondaryText(palette);
        if (!ContrastCheck::reaches(secondary, secondaryTarget))
            found.append({mode, u"contrast"_s, u"--muted"_s,
                          u"%1 %2，低于 %3:1"_s.arg(secondary.label, ContrastCheck::ratioText(secondary),
                                                    QString::number(secondaryTarget)),
                          secondary.ratio, secondaryTarget});
    }
    return found;
}

} // namespace ThemeCheck

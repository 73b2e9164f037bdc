#include "ThemeGenerator.h"

#include "ContrastCheck.h"
#include "ContrastFix.h"
#include "TargetSearch.h"
#include "ThemeCheck.h"
#include "core/colour/ColourSpace.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using ColourSpace::Lch;

// Where each surface sits in OKLCH lightness, and how much of the seed's chroma tints it.
struct Surface {
    const char16_t* name;
    double lightness;
    double tint; // share of the neutral tint
};

constexpr Surface lightSurfaces[] = {
    {u"--bg", 0.97, 1},     {u"--card", 0.995, 0.5}, {u"--field", 0.985, 0.6},
    {u"--soft2", 0.935, 2}, {u"--line", 0.9, 1},
};
constexpr Surface darkSurfaces[] = {
    {u"--bg", 0.19, 1},    {u"--card", 0.235, 1}, {u"--field", 0.215, 1},
    {u"--soft2", 0.29, 2}, {u"--line", 0.34, 1},
};

// Text colours start here and move only as far as their targets ask.
struct Texts {
    double ink;
    double muted;
};
constexpr Texts lightTexts{0.24, 0.52};
constexpr Texts darkTexts{0.93, 0.72};

QString hexAt(double lightness, double chroma, double hue)
{
    return ThemeGenerator::seedText(
        ColourSpace::toCss(ColourSpace::reduceChroma(Lch{lightness, chroma, hue})));
}

QString hexOf(const Lch& colour)
{
    return hexAt(colour.L, colour.C, colour.h);
}

CssColour colourOf(const Palette& palette, const QString& name)
{
    return CssColour::parse(palette.value(name)).value_or(CssColour{});
}

Palette palette(Appearance mode, const CssColour& seedColour, bool keepSeed)
{
    const Lch seed = ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(seedColour)));
    const bool light = mode == Appearance::Light;
    // Near-greys have no hue to speak of; their chroma is too small for it to show.
    const double tint = std::min(seed.C, 0.12) * 0.08;
    Palette result;
    for (const Surface& surface : light ? lightSurfaces : darkSurfaces)
        result.insert(QString::fromUtf16(surface.name),
                      hexAt(surface.lightness, tint * surface.tint, seed.h));

    const Texts texts = light ? lightTexts : darkTexts;
    const auto trial = [&result](const QString& name, const QString& value) {
        return TargetSearch::with(result, name, value);
    };
    const double inkChroma = std::min(seed.C * 0.15, 0.02);
    result.insert(u"--ink"_s,
                  TargetSearch::nearest({texts.ink, inkChroma, seed.h}, hexOf, [&](const QString& value) {
                      return TargetSearch::pairsMeetForAll(trial(u"--ink"_s, value), {{0, 7}, {1, 7}});
                  }).value_or(hexAt(texts.ink, inkChroma, seed.h)));

    const CssColour bg = colourOf(result, u"--bg"_s);
    const CssColour card = colourOf(result, u"--card"_s);
    const double mutedChroma = std::min(seed.C * 0.2, 0.03);
    result.insert(u"--muted"_s,
                  TargetSearch::nearest({texts.muted, mutedChroma, seed.h}, hexOf, [&](const QString& value) {
                      const CssColour muted = *CssColour::parse(value);
                      return ContrastCheck::ratio(muted, bg) >= TargetSearch::mutedTarget &&
                             ContrastCheck::ratio(muted, card) >= TargetSearch::mutedTarget;
                  }).value_or(hexAt(texts.muted, mutedChroma, seed.h)));

    if (keepSeed) {
        // Exactly the seed, not its trip through OKLCH.
        result.insert(u"--blue"_s, ThemeGenerator::seedText(seedColour));
        return result;
    }
    // Headings at 4.5:1 where white chip text still reads on the same colour; on a dark card the
    // two pull apart, and the large-text 3:1 is what both allow. For every reader where a
    // lightness does it, giving up some chroma if it must (the deficiencies move a strong
    // colour's luminance most), else as most see it.
    const auto blueFor = [&](const auto& meet, double heading, double chroma) {
        return TargetSearch::nearest({seed.L, chroma, seed.h}, hexOf, [&](const QString& value) {
            return meet(trial(u"--blue"_s, value), {{2, heading}, {3, ContrastFix::targets[3]}});
        });
    };
    for (double heading : {4.5, ContrastFix::targets[2]}) {
        for (double share : {1.0, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1}) {
            if (const std::optional<QString> blue =
                    blueFor(TargetSearch::pairsMeetForAll, heading, seed.C * share)) {
                result.insert(u"--blue"_s, *blue);
                return result;
            }
        }
    }
    for (double heading : {4.5, ContrastFix::targets[2]}) {
        if (const std::optional<QString> blue = blueFor(TargetSearch::pairsMeet, heading, seed.C)) {
            result.insert(u"--blue"_s, *blue);
            return result;
        }
    }
    result.insert(u"--blue"_s, hexAt(seed.L, seed.C, seed.h));
    return result;
}

} // namespace

namespace ThemeGenerator {

QString seedText(const CssColour& seed)
{
    return seed.hex().first(7);
}

std::optional<double> lightnessOf(Appearance mode, QStringView name)
{
    const bool light = mode == Appearance::Light;
    for (const Surface& surface : light ? lightSurfaces : darkSurfaces) {
        if (name == surface.name)
            return surface.lightness;
    }
    const Texts texts = light ? lightTexts : darkTexts;
    if (name == u"--ink")
        return texts.ink;
    if (name == u"--muted")
        return texts.muted;
    return std::nullopt;
}

QStringList unmet(Appearance mode, const Palette& palette)
{
    QStringList unmet;
    const QList<ContrastCheck::Pair> pairs = ContrastCheck::previewPairs(palette);
    for (qsizetype pair : ContrastFix::failing(palette)) {
        unmet.append(u"%1：%2 %3，低于 %4:1"_s
                         .arg(ThemeCheck::modeName(mode), pairs.at(pair).label,
                              ContrastCheck::ratioText(pairs.at(pair)))
                         .arg(ContrastFix::targets[pair]));
    }
    return unmet;
}

CssColour variationSeed(const CssColour& seed, int k)
{
    // Steps of the golden angle: each new hue falls in the widest gap the ones before it left,
    // so however many are asked for, no two share a hue (steps of 47° met again after 23).
    // The nearest in hue are 13 and 21 steps apart, an odd number: even steps keep the seed's
    // chroma (as far as sRGB allows at that lightness), odd ones give some up, which sRGB
    // always allows, so that neighbours in hue differ in chroma too.
    const ColourSpace::Lch base = ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(seed)));
    constexpr double goldenAngle = 137.50776405003785;
    const double turn = goldenAngle * k;
    const double chroma = base.C * (k % 2 == 0 ? 1.0 : k % 4 == 1 ? 0.6 : 0.8);
    const double hue = std::fmod(base.h + turn + 360.0 * (1 + k), 360.0);
    return ColourSpace::toCss(ColourSpace::reduceChroma({base.L, std::max(chroma, 0.02), hue}));
}

Result generate(const CssColour& seed, bool keepSeed)
{
    CssColour opaque = seed;
    opaque.alpha = 1;
    Result result{
        palette(Appearance::Light, opaque, keepSeed), palette(Appearance::Dark, opaque, keepSeed), {}};
    result.unmet = unmet(Appearance::Light, result.light) + unmet(Appearance::Dark, result.dark);
    return result;
}

} // namespace ThemeGenerator

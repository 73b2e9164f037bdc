#include "ThemeGenerator.h"

#include "ContrastCheck.h"
#include "ContrastFix.h"
#include "TargetSearch.h"
#include "ThemeCheck.h"
#include "core/colour/ColourSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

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

QList<CssColour> variationSeeds(const CssColour& seed, int count)
{
    // Each in turn is the colour, of those this seed allows, farthest in OKLab from the seed and
    // every variation before it, until any is far enough to tell apart at a glance; then the one
    // that keeps the seed's lightness, then the farthest. So the first ones are other hues at the
    // seed's chroma, later ones give some of it up, and a seed too light or too dark for its
    // slice of sRGB to hold them all apart moves in lightness only as far as it must.
    constexpr double apart = 0.06;
    constexpr double hueStep = 3;
    constexpr double chromaStep = 0.01;
    const Lch base = ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(seed)));
    // A grey seed's variations are faintly coloured: room for two dozen of them apart.
    const double most = std::max(base.C, 0.16);
    struct Candidate {
        ColourSpace::Lab lab;
        double lightnessMoved;
        double chromaMoved;
    };
    std::vector<Candidate> candidates;
    for (const double moved : {0.0, -0.06, 0.06, -0.12, 0.12, -0.18, 0.18, -0.24, 0.24}) {
        const double lightness = base.L + moved;
        if (moved != 0 && (lightness < 0.2 || lightness > 0.95))
            continue;
        for (double hue = 0; hue < 360; hue += hueStep) {
            for (double chroma = most; chroma >= std::max(0.35 * most, 0.02) - 1e-9; chroma -= chromaStep) {
                const Lch colour{lightness, chroma, hue};
                if (!ColourSpace::inGamut(ColourSpace::srgb(ColourSpace::oklab(colour))))
                    continue;
                candidates.push_back(
                    {ColourSpace::oklab(colour), std::abs(moved), std::abs(chroma - base.C)});
            }
        }
    }
    std::vector<ColourSpace::Lab> chosen{ColourSpace::oklab(base)};
    std::vector<double> nearest(candidates.size(), std::numeric_limits<double>::max());
    QList<CssColour> seeds;
    for (int k = 0; k < count && !candidates.empty(); ++k) {
        qsizetype best = -1;
        const auto key = [&](qsizetype at) {
            return std::tuple{std::min(nearest[at], apart), -candidates[at].lightnessMoved, nearest[at],
                              -candidates[at].chromaMoved};
        };
        for (qsizetype at = 0; at < qsizetype(candidates.size()); ++at) {
            nearest[at] = std::min(nearest[at], ColourSpace::deltaE(candidates[at].lab, chosen.back()));
            if (best < 0 || key(at) > key(best))
                best = at;
        }
        chosen.push_back(candidates[best].lab);
        seeds.append(ColourSpace::toCss(ColourSpace::srgb(candidates[best].lab)));
    }
    return seeds;
}

CssColour variationSeed(const CssColour& seed, int k)
{
    return variationSeeds(seed, k).value(k - 1, seed);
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

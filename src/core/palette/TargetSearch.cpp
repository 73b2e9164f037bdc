/*
 * Tests whether a palette's preview pairs reach given contrast ratios, and searches for a
 * lightness that passes a caller's test. A caller can join the two by having `fits` put each
 * written value into a copy of the palette and check the pairs there.
 */
#include "TargetSearch.h"

#include "ColourVision.h"
#include "ContrastCheck.h"

namespace TargetSearch {

bool pairsMeet(const Palette& palette, Targets targets)
{
    const QList<ContrastCheck::Pair> pairs = ContrastCheck::previewPairs(palette);
    // Each index must lie within the list previewPairs returns, since at() requires it.
    for (const auto& [pair, target] : targets) {
        if (!ContrastCheck::reaches(pairs.at(pair), target))
            return false;
    }
    return true;
}

bool pairsMeetForAll(const Palette& palette, Targets targets)
{
    return std::all_of(std::begin(ColourVision::all), std::end(ColourVision::all),
                       [&](ColourSpace::Vision vision) {
                           return pairsMeet(ColourVision::simulated(palette, vision), targets);
                       });
}

std::optional<QString> nearest(const ColourSpace::Lch& preferred, const Writer& write,
                               const std::function<bool(const QString&)>& fits)
{
    constexpr double step = 0.002;
    const auto at = [&](double lightness) { return write({lightness, preferred.C, preferred.h}); };
    // The text itself is tested, not the exact colour, because writing a colour may round it.
    if (const QString value = at(preferred.L); fits(value))
        return value;
    // From 0.3 the order is 0.298, 0.302, 0.296, 0.304 and so on. The limit of 1 plus a step
    // leaves room for rounding that builds up in `distance`; once one side leaves 0 to 1, the
    // other goes on alone.
    for (double distance = step; distance <= 1 + step; distance += step) {
        for (double lightness : {preferred.L - distance, preferred.L + distance}) {
            if (lightness < 0 || lightness > 1)
                continue;
            if (const QString value = at(lightness); fits(value))
                return value;
        }
    }
    return std::nullopt;
}

Palette with(const Palette& palette, const QString& name, const QString& value)
{
    Palette candidate = palette;
    candidate.insert(name, value);
    return candidate;
}

} // namespace TargetSearch

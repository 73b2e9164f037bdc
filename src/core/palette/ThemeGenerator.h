#pragma once

#include "core/colour/CssColour.h"
#include "core/model/ThemePack.h"

#include <QStringList>

#include <optional>

// A light and a dark palette made from one colour: its hue in --blue and --soft2, the neutrals
// tinted by it, and each of the preview's text pairs at its target in both modes.
namespace ThemeGenerator {

struct Result {
    Palette light;
    Palette dark;
    // With the seed kept as --blue, the pairs that stay below target, e.g.
    // "浅色：标签 白字 / --blue 1.07:1，低于 4.5:1". Empty otherwise.
    QStringList unmet;
};

// The same seed always gives the same palettes; its alpha is not used. With `keepSeed`, --blue
// is the seed itself in both modes and only the other variables move.
Result generate(const CssColour& seed, bool keepSeed = false);

// "Another one like this": the seeds of the first `count` variations of a theme made from
// `seed`, each another hue or chroma, at least 0.06 apart in OKLab from the seed and each other
// where sRGB allows it at the seed's lightness, which moves only where it does not. The first
// `k` are the same however many are asked for. Made into palettes by `generate`, every one
// meets the same targets.
QList<CssColour> variationSeeds(const CssColour& seed, int count);
// The `k`-th of them (from 1).
CssColour variationSeed(const CssColour& seed, int k);

// The preview's pairs below their targets in one mode's palette, said as in Result::unmet.
QStringList unmet(Appearance mode, const Palette& palette);

// The seed as the palettes write it: "#RRGGBB".
QString seedText(const CssColour& seed);

// Where the palettes put each of the page's surfaces (--bg, --card, --field, --soft2, --line)
// and its texts (--ink, --muted), in OKLCH lightness; none for other variables.
std::optional<double> lightnessOf(Appearance mode, QStringView name);

} // namespace ThemeGenerator

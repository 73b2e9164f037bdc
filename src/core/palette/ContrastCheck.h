#pragma once

#include "core/colour/CssColour.h"
#include "core/model/ThemePack.h"

#include <array>
#include <optional>

// WCAG 2.x contrast of the colour pairs the preview page puts text on.
namespace ContrastCheck {

// Both colours opaque; from 1 to 21.
double ratio(const CssColour& a, const CssColour& b);
// `top` painted over an opaque `ground`, as a browser blends it.
CssColour over(const CssColour& top, const CssColour& ground);

struct Pair {
    QString label;               // e.g. "正文 --ink / --bg"
    std::optional<double> ratio; // none where a variable is missing or not a colour
    bool largeText = false;      // headings: the lower thresholds for large text apply
};

// The variables the preview's pairs are made of, and their colours as a palette gives them
// (references followed, see PaletteReferences::value): none where unset or not a colour.
inline const std::array<QString, 4> previewVariables = {QStringLiteral("--ink"), QStringLiteral("--blue"),
                                                        QStringLiteral("--bg"), QStringLiteral("--card")};
using PreviewColours = std::array<std::optional<CssColour>, 4>;
PreviewColours previewColours(const Palette& palette);

// Text on the page, text on a card, headings on a card, white on the chips. Translucent
// colours are blended over what lies beneath them, down to the white page.
QList<Pair> previewPairs(const Palette& palette);
// The same of the colours alone, for trying many values of one variable without a palette each.
QList<Pair> previewPairs(const PreviewColours& colours);

// Whether a pair reaches `target`. One that cannot be measured (a variable missing, or not a
// colour) does not count against it: the generator, the completion of a mode, the fix and check
// all judge by this one rule.
inline bool reaches(const Pair& pair, double target)
{
    return !pair.ratio || *pair.ratio >= target;
}

// The page's secondary text (--muted) on its ground, which no preview pair shows: a web theme's
// --muted may be meant for something else.
Pair secondaryText(const Palette& palette);

// "AAA", "AA" or "未达标"; "—" without a ratio.
QString verdict(const Pair& pair);
// "4.48:1", or "—" without a ratio.
QString ratioText(const Pair& pair);

} // namespace ContrastCheck

#pragma once

#include "core/colour/CssColour.h"
#include "core/model/ThemePack.h"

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

// Text on the page, text on a card, headings on a card, white on the chips. Translucent
// colours are blended over what lies beneath them, down to the white page.
QList<Pair> previewPairs(const Palette& palette);

// "AAA", "AA" or "未达标"; "—" without a ratio.
QString verdict(const Pair& pair);
// "4.48:1", or "—" without a ratio.
QString ratioText(const Pair& pair);

} // namespace ContrastCheck

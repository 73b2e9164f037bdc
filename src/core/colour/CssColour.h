#pragma once

#include "ColourSpace.h"

#include <QString>

#include <optional>

// A colour as CSS states it in a theme: sRGB channels from 0 to 255 (not rounded: percentages
// and hsl() give fractions) and an alpha from 0 to 1.
struct CssColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // The forms themes use: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb()/rgba() with commas or spaces,
    // hsl()/hsla(), "transparent" and the named colours, in any letter case; and those of CSS
    // Color 4 in their space form: hwb(), lab(), lch(), oklab(), oklch() and color() in each
    // predefined space, with "none" for a missing component (read as zero) and numbers clamped
    // where CSS clamps them. A colour beyond sRGB is mapped into it as CSS maps colours for
    // display (`ColourSpace::toGamut`). Anything else, such as gradients, var() or lengths, is
    // not a colour.
    static std::optional<CssColour> parse(QStringView text);

    // "#RRGGBBAA", channels rounded.
    QString hex() const;
    bool operator==(const CssColour&) const = default;
};

// A CssColour in the terms of ColourSpace.
namespace ColourSpace {

Rgb fromCss(const CssColour& colour);
// Channels clipped to the gamut; alpha as given.
CssColour toCss(const Rgb& colour, double alpha = 1);
CssColour simulate(const CssColour& colour, Vision vision);

} // namespace ColourSpace

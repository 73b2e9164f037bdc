#pragma once

#include "core/colour/ColourSpace.h"
#include "core/colour/CssColour.h"

#include <QString>

#include <cmath>

// How tests measure colours: a CSS colour's OKLCH, and how far apart two hues are.
inline ColourSpace::Lch lchOf(const QString& css)
{
    return ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(css))));
}

// In degrees, the short way round.
inline double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

#pragma once

#include <array>

// Colour science for palettes: sRGB, linear light, OKLab and OKLCH (Björn Ottosson, 2020),
// gamut mapping as CSS maps, ΔE in OKLab, and how colours look to readers with colour-vision
// deficiencies (Machado, Oliveira and Fernandes, 2009, full severity). Pure functions.
namespace ColourSpace {

// sRGB channels from 0 to 1, gamma-encoded; outside that range when out of gamut.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

struct Lab {
    double L = 0; // 0 black to 1 white
    double a = 0;
    double b = 0;
};

struct Lch {
    double L = 0;
    double C = 0;
    double h = 0; // degrees, from 0 to 360
};

// 0 to 1; used where a channel leaves the gamut.
double clip(double channel);
double toLinear(double channel);
double toGamma(double linear);

Lab oklab(const Rgb& srgb);
Rgb srgb(const Lab& lab);
Lch oklch(const Lab& lab);
Lab oklab(const Lch& lch);

bool inGamut(const Rgb& colour);
// The colour in sRGB, mapped as CSS Color 4 maps colours for display: lightness and hue kept,
// chroma reduced by a binary search in OKLCH until clipping the rest moves the colour by less
// than a just noticeable difference (0.02 in OKLab), then clipped.
Rgb toGamut(const Lch& colour);
Rgb toGamut(const Rgb& colour);
// For making colours rather than showing them: chroma alone gives way, to the largest that fits
// at exactly this lightness and hue; a hair of rounding beyond the gamut is then clipped.
Rgb reduceChroma(const Lch& colour);

// Euclidean distance in OKLab; about 0.02 is a just noticeable difference.
double deltaE(const Lab& a, const Lab& b);

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };
// The matrix applied in linear light; achromatopsia keeps only the luminance.
using Matrix = std::array<std::array<double, 3>, 3>;
const Matrix& machado(Vision vision);
// How `colour` looks with `vision`, in gamut.
Rgb simulate(const Rgb& colour, Vision vision);
// Of a CssColour, see CssColour.h.

} // namespace ColourSpace

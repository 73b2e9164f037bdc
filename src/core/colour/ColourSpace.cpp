/*
 * Converts colours between sRGB, OKLab and OKLCH, brings them into the sRGB gamut and simulates
 * colour vision deficiencies. Conversions pass through linear light and do not clip, so channels
 * below 0 or above 1 survive until a gamut function deals with them. Two ways lead into the gamut:
 * `toGamut` accepts a small clipping error to keep more chroma, `reduceChroma` lowers chroma until
 * the colour itself fits.
 */
#include "ColourSpace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ColourSpace {

namespace {

Rgb times(const Matrix& m, const Rgb& c)
{
    return {m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b, m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b,
            m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b};
}

Rgb linear(const Rgb& c)
{
    return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

Rgb gamma(const Rgb& c)
{
    return {toGamma(c.r), toGamma(c.g), toGamma(c.b)};
}

// A hair beyond the gamut is rounding, not colour.
constexpr double gamutSlack = 1e-7;

} // namespace

double clip(double channel)
{
    return std::clamp(channel, 0.0, 1.0);
}

// The curve is mirrored for negative channels, since `pow` of a negative base with exponent 2.4 is
// not a number: 0.5 gives about 0.214 and -0.5 about -0.214.
double toLinear(double channel)
{
    const double magnitude = std::abs(channel);
    const double value =
        magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(value, channel);
}

// The inverse of `toLinear`; the thresholds match, as 0.0031308 * 12.92 is about 0.04045.
double toGamma(double linear)
{
    const double magnitude = std::abs(linear);
    const double value =
        magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(value, linear);
}

// The weights in each of the first three rows add up to 1, so a grey gets equal l, m and s, and
// its a and b come out at practically 0. `cbrt` also takes the negative values that colours
// outside the gamut can give.
Lab oklab(const Rgb& srgb)
{
    const Rgb c = linear(srgb);
    const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
    const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
    const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Rgb srgb(const Lab& lab)
{
    const double l = std::pow(lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    return gamma({+4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
                  -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
                  -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s});
}

// `atan2` gives -180 to 180 degrees, shifted here to 0 to 360: a = 0, b = -0.1 gives -90, hence
// 270.
Lch oklch(const Lab& lab)
{
    double hue = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    return {lab.L, std::hypot(lab.a, lab.b), hue};
}

Lab oklab(const Lch& lch)
{
    const double radians = lch.h * std::numbers::pi / 180;
    return {lch.L, lch.C * std::cos(radians), lch.C * std::sin(radians)};
}

bool inGamut(const Rgb& c)
{
    const auto fits = [](double channel) { return channel >= -gamutSlack && channel <= 1 + gamutSlack; };
    return fits(c.r) && fits(c.g) && fits(c.b);
}

Rgb toGamut(const Lch& origin)
{
    // CSS Color 4's binary search in OKLCH: chroma is halved towards the gamut until clipping
    // what is left moves the colour by less than a just noticeable difference.
    constexpr double jnd = 0.02;
    constexpr double epsilon = 0.0001;
    const auto clipped = [](const Rgb& c) { return Rgb{clip(c.r), clip(c.g), clip(c.b)}; };
    if (origin.L >= 1)
        return {1, 1, 1};
    if (origin.L <= 0)
        return {0, 0, 0};
    // Only the chroma of `current` changes in the search; lightness and hue stay those of
    // `origin`.
    Lch current = origin;
    Rgb rgb = srgb(oklab(current));
    if (inGamut(rgb))
        return clipped(rgb);
    Rgb nearest = clipped(rgb);
    if (deltaE(oklab(nearest), oklab(current)) < jnd)
        return nearest;
    double low = 0;
    double high = origin.C;
    bool lowInGamut = true;
    while (high - low > epsilon) {
        current.C = (low + high) / 2;
        rgb = srgb(oklab(current));
        // As long as `low` is known to fit, a fitting middle just raises it. Once a middle lies
        // outside but clips to within `jnd`, the gamut test is skipped and only the clipping
        // distance steers the search.
        if (lowInGamut && inGamut(rgb)) {
            low = current.C;
            continue;
        }
        nearest = clipped(rgb);
        const double moved = deltaE(oklab(nearest), oklab(current));
        if (moved < jnd) {
            // Just under the limit is close enough: a distance of 0.01995 leaves 0.00005, less
            // than `epsilon`, and ends the search.
            if (jnd - moved < epsilon)
                return nearest;
            lowInGamut = false;
            low = current.C;
        } else {
            high = current.C;
        }
    }
    return nearest;
}

Rgb reduceChroma(const Lch& colour)
{
    const auto clipped = [](const Rgb& c) { return Rgb{clip(c.r), clip(c.g), clip(c.b)}; };
    if (colour.L >= 1)
        return {1, 1, 1};
    if (colour.L <= 0)
        return {0, 0, 0};
    const Rgb asGiven = srgb(oklab(colour));
    if (inGamut(asGiven))
        return clipped(asGiven);
    // The largest chroma that fits, found by halving.
    double low = 0;
    double high = colour.C;
    // Forty halvings shrink a range of 0.4 to less than 1e-12. `low` is either 0, a grey, or a
    // chroma that passed the test, so the last clip removes no more than the slack.
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2;
        if (inGamut(srgb(oklab(Lch{colour.L, middle, colour.h}))))
            low = middle;
        else
            high = middle;
    }
    return clipped(srgb(oklab(Lch{colour.L, low, colour.h})));
}

// A colour that already fits skips the trip through OKLCH and its rounding.
Rgb toGamut(const Rgb& colour)
{
    return inGamut(colour) ? Rgb{clip(colour.r), clip(colour.g), clip(colour.b)}
                           : toGamut(oklch(oklab(colour)));
}

// Plain distance in OKLab, on the scale of `jnd`: a difference of 0.02 in L alone gives 0.02.
double deltaE(const Lab& a, const Lab& b)
{
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

// These matrices apply to linear channels, not gamma-coded ones. Each row adds up to 1 within
// rounding, so greys stay as they are.
const Matrix& machado(Vision vision)
{
    static const Matrix typical{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static const Matrix protanopia{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deuteranopia{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritanopia{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    // Only the luminance is left: each row the weights of relative luminance.
    static const Matrix achromatopsia{
        {{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}};
    switch (vision) {
    case Vision::Protanopia:
        return protanopia;
    case Vision::Deuteranopia:
        return deuteranopia;
    case Vision::Tritanopia:
        return tritanopia;
    case Vision::Achromatopsia:
        return achromatopsia;
    case Vision::Typical:
        break;
    }
    return typical;
}

// The matrices can leave the gamut: pure red under protanopia gives a linear blue of -0.003882,
// which is clipped to 0 before the gamma curve.
Rgb simulate(const Rgb& colour, Vision vision)
{
    const Rgb seen = times(machado(vision), linear(colour));
    return gamma({clip(seen.r), clip(seen.g), clip(seen.b)});
}

} // namespace ColourSpace

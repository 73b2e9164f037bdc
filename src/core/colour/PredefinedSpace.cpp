/*
 * Converts colours between the spaces CSS names and gamma-encoded sRGB, with D65 XYZ as the hub.
 * Inwards, a channel triple is decoded to linear light, multiplied into XYZ, then multiplied and
 * encoded as sRGB; outwards the same steps run in reverse. CIE Lab takes the same road, entering
 * and leaving at the D50 form of XYZ. Nothing is clipped on the way, so callers must expect
 * channels below 0 or above 1. The only shared state is the constant matrices.
 */
#include "PredefinedSpace.h"

#include "AsciiCase.h"

#include <QString>

#include <cmath>

using namespace Qt::StringLiterals;

namespace PredefinedSpace {

namespace {

using ColourSpace::Matrix;
using ColourSpace::Rgb;

// Matrix times column vector, so in nested calls the inner matrix acts first. Rgb serves as a
// plain triple here: for an XYZ colour, r, g and b hold X, Y and Z.
Rgb times(const Matrix& m, const Rgb& c)
{
    return {m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b, m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b,
            m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b};
}

// Each curve is odd: a negative channel mirrors a positive one.
template <typename Curve> Rgb each(const Rgb& c, Curve curve)
{
    // The curve sees only magnitudes, since std::pow of a negative base with a fractional exponent
    // is NaN. The sign goes back on afterwards: -0.5 through the a98 curve gives about -0.218.
    const auto mirrored = [&](double v) { return std::copysign(curve(std::abs(v)), v); };
    return {mirrored(c.r), mirrored(c.g), mirrored(c.b)};
}

Rgb a98Linear(const Rgb& c)
{
    return each(c, [](double v) { return std::pow(v, 563.0 / 256); });
}

Rgb prophotoLinear(const Rgb& c)
{
    // The two pieces meet at 16/512: 0.03125 / 16 and 0.03125 to the power 1.8 both give 1/512,
    // which is where prophotoGamma switches back.
    return each(c, [](double v) { return v <= 16.0 / 512 ? v / 16 : std::pow(v, 1.8); });
}

// A pure 2.4 gamma, as the CSS working group resolved in 2025 (the display's curve, not the
// camera's), and as colour.js 0.7 reads it.
Rgb rec2020Linear(const Rgb& c)
{
    return each(c, [](double v) { return std::pow(v, 2.4); });
}

Rgb srgbLinear(const Rgb& c)
{
    return each(c, ColourSpace::toLinear);
}

// Rows give X, Y and Z. The middle row sums to 1, so linear white (1, 1, 1) has Y = 1.
const Matrix srgbToXyz{{{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
                        {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
                        {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}}};
// Inverse of srgbToXyz. Each such pair has to change together, or a colour sent through fromSrgb
// and toSrgb no longer returns to itself.
const Matrix xyzToSrgb{{{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
                        {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                        {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}}};
const Matrix p3ToXyz{{{608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
                      {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
                      {0, 32229.0 / 714400, 5220557.0 / 5000800}}};
const Matrix a98ToXyz{{{573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
                       {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
                       {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835}}};
const Matrix rec2020ToXyz{{{63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
                           {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
                           {0, 19567812.0 / 697040785, 295819943.0 / 278816314}}};
// To D50 XYZ.
const Matrix prophotoToXyz{{{0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
                            {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
                            {0, 0, 0.82510460251046020}}};
// Moves XYZ from the D50 white to the D65 one; it has to follow prophotoToXyz, whose result is
// still relative to D50.
const Matrix d50ToD65{{{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                       {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                       {0.012314014864481998, -0.020507649298898964, 1.330365926242124}}};

const Matrix xyzToP3{{{446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
                      {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
                      {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415}}};
// The middle row equals that of xyzToSrgb because the two spaces share their red and blue
// primaries and white; it is not a copying slip.
const Matrix xyzToA98{{{1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150},
                       {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                       {16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040}}};
const Matrix xyzToRec2020{{{30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100},
                           {-19765991.0 / 29648200, 47925759.0 / 29648200, 467509.0 / 29648200},
                           {792561.0 / 44930125, -1921689.0 / 44930125, 42328811.0 / 44930125}}};
// From D50 XYZ.
const Matrix xyzToProphoto{{{1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
                            {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
                            {0, 0, 1.21196754563894520}}};
const Matrix d65ToD50{{{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
                       {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
                       {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}}};

Rgb a98Gamma(const Rgb& c)
{
    return each(c, [](double v) { return std::pow(v, 256.0 / 563); });
}

Rgb prophotoGamma(const Rgb& c)
{
    // The threshold is the linear value, 1/512, not the encoded 16/512 that prophotoLinear tests.
    return each(c, [](double v) { return v >= 1.0 / 512 ? std::pow(v, 1 / 1.8) : 16 * v; });
}

Rgb rec2020Gamma(const Rgb& c)
{
    return each(c, [](double v) { return std::pow(v, 1 / 2.4); });
}

// The channels in the named space of a D65 XYZ colour.
std::optional<Rgb> fromXyz(QStringView space, const Rgb& xyz)
{
    // The names compared here and in toXyz must stay in step, so that a space can be both read and
    // written.
    const auto is = [&](QLatin1StringView name) { return AsciiCase::same(space, name); };
    if (is("srgb"_L1))
        return each(times(xyzToSrgb, xyz), ColourSpace::toGamma);
    if (is("srgb-linear"_L1))
        return times(xyzToSrgb, xyz);
    if (is("display-p3"_L1))
        return each(times(xyzToP3, xyz), ColourSpace::toGamma);
    if (is("display-p3-linear"_L1))
        return times(xyzToP3, xyz);
    if (is("a98-rgb"_L1))
        return a98Gamma(times(xyzToA98, xyz));
    // Adaptation to D50 comes first, as xyzToProphoto expects D50 input; the curve comes last, on
    // linear channels.
    if (is("prophoto-rgb"_L1))
        return prophotoGamma(times(xyzToProphoto, times(d65ToD50, xyz)));
    if (is("rec2020"_L1))
        return rec2020Gamma(times(xyzToRec2020, xyz));
    if (is("xyz"_L1) || is("xyz-d65"_L1))
        return xyz;
    if (is("xyz-d50"_L1))
        return times(d65ToD50, xyz);
    return std::nullopt;
}

// D65 XYZ of the channels in the named space.
std::optional<Rgb> toXyz(QStringView space, const Rgb& c)
{
    const auto is = [&](QLatin1StringView name) { return AsciiCase::same(space, name); };
    if (is("srgb"_L1))
        return times(srgbToXyz, srgbLinear(c));
    if (is("srgb-linear"_L1))
        return times(srgbToXyz, c);
    // Display P3 uses the sRGB transfer curve and differs only in its primaries, hence srgbLinear
    // with p3ToXyz.
    if (is("display-p3"_L1))
        return times(p3ToXyz, srgbLinear(c));
    if (is("display-p3-linear"_L1))
        return times(p3ToXyz, c);
    if (is("a98-rgb"_L1))
        return times(a98ToXyz, a98Linear(c));
    if (is("prophoto-rgb"_L1))
        return times(d50ToD65, times(prophotoToXyz, prophotoLinear(c)));
    if (is("rec2020"_L1))
        return times(rec2020ToXyz, rec2020Linear(c));
    if (is("xyz"_L1) || is("xyz-d65"_L1))
        return c;
    if (is("xyz-d50"_L1))
        return times(d50ToD65, c);
    return std::nullopt;
}

} // namespace

std::optional<Rgb> toSrgb(QStringView space, const std::array<double, 3>& channels)
{
    const Rgb given{channels[0], channels[1], channels[2]};
    if (AsciiCase::same(space, "srgb"_L1))
        return given; // exactly as written, with no round trip through XYZ
    const std::optional<Rgb> xyz = toXyz(space, given);
    if (!xyz)
        return std::nullopt;
    // Channels outside 0 to 1 survive the encoding, negative ones by mirroring, which leaves the
    // caller free to choose the gamut mapping.
    return each(times(xyzToSrgb, *xyz), ColourSpace::toGamma);
}

std::optional<std::array<double, 3>> fromSrgb(QStringView space, const ColourSpace::Rgb& srgb)
{
    std::optional<Rgb> channels;
    // Returned untouched, so sRGB values gain no rounding error from the matrices.
    if (AsciiCase::same(space, "srgb"_L1))
        channels = srgb;
    else
        channels = fromXyz(space, times(srgbToXyz, srgbLinear(srgb)));
    if (!channels)
        return std::nullopt;
    return std::array<double, 3>{channels->r, channels->g, channels->b};
}

ColourSpace::Rgb fromCieLab(const ColourSpace::Lab& lab)
{
    // CSS Color 4: Lab to XYZ (D50), then as color(xyz-d50) is read.
    constexpr double kappa = 24389.0 / 27;
    // kappa * epsilon is exactly 8, the lightness where the cube and the straight line meet: at L
    // = 8 both give Y of about 0.008856.
    constexpr double epsilon = 216.0 / 24389;
    // With a and b zero, all three values agree and the result is neutral: L = 50 gives 66 / 116,
    // about 0.569, whose cube 0.184 scales each coordinate of the white.
    const double fy = (lab.L + 16) / 116;
    const double fx = lab.a / 500 + fy;
    const double fz = fy - lab.b / 200;
    // The factors on X and Z are the D50 white, about 0.9643 and 0.8251 with Y = 1, derived from
    // its chromaticity 0.3457, 0.3585. A negative fx or fz has a cube below epsilon and so takes
    // the linear branch.
    const std::array<double, 3> d50{(std::pow(fx, 3) > epsilon ? std::pow(fx, 3) : (116 * fx - 16) / kappa) *
                                        0.3457 / 0.3585,
                                    lab.L > kappa * epsilon ? std::pow(fy, 3) : lab.L / kappa,
                                    (std::pow(fz, 3) > epsilon ? std::pow(fz, 3) : (116 * fz - 16) / kappa) *
                                        (1 - 0.3457 - 0.3585) / 0.3585};
    // Dereferenced unchecked because toXyz knows this name; dropping it there would make this
    // undefined behaviour.
    return *toSrgb(u"xyz-d50", d50);
}

ColourSpace::Lab toCieLab(const ColourSpace::Rgb& srgb)
{
    // The way back: D50 XYZ, as color(xyz-d50) holds it, to Lab.
    constexpr double kappa = 24389.0 / 27;
    constexpr double epsilon = 216.0 / 24389;
    // Relies on fromXyz knowing the name, just as fromCieLab relies on toXyz.
    const std::array<double, 3> d50 = *fromSrgb(u"xyz-d50", srgb);
    const auto f = [](double value) {
        // The linear piece also takes zero and negative values. Black gives 16 / 116 for all
        // three, hence L, a and b of 0.
        return value > epsilon ? std::cbrt(value) : (kappa * value + 16) / 116;
    };
    const double fx = f(d50[0] / (0.3457 / 0.3585));
    // No division here, since the white's Y is 1.
    const double fy = f(d50[1]);
    const double fz = f(d50[2] / ((1 - 0.3457 - 0.3585) / 0.3585));
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

} // namespace PredefinedSpace

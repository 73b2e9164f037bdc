#include "CssColour.h"

#include "AsciiCase.h"

#include "CssNamedColours.h"
#include "PredefinedSpace.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpace(text.back()))
        text.chop(1);
    return text;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A CSS number followed by a unit or "%", read whole: "50%", "-.5", "1e2", "90deg".
struct Dimension {
    double value = 0;
    QString unit; // lower case; "%" for percentages, empty for plain numbers
};

std::optional<Dimension> readDimension(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    bool anyDigits = i > digitsStart;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fraction = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fraction)
            return std::nullopt; // "1." is not a CSS number
        anyDigits = true;
    }
    if (!anyDigits)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype exponent = j;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > exponent)
            i = j;
    }
    const QByteArray number = text.first(i).toLatin1();
    const char* from = number.constData() + (number.startsWith('+') ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(from, number.constData() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // CSS takes a number too large for a double as the largest there is, and one too small
        // as zero.
        const qsizetype e = number.toLower().indexOf('e'); // a byte array's case is ASCII's
        const bool tiny = e >= 0 && number.sliced(e + 1).startsWith('-');
        value =
            tiny ? 0.0 : std::copysign(std::numeric_limits<double>::max(), number.startsWith('-') ? -1 : 1);
    } else if (error != std::errc() || end != number.constData() + number.size()) {
        return std::nullopt;
    }
    const QString unit = AsciiCase::lower(text.sliced(i));
    for (QChar c : unit)
        if (!(c.isLetter() || c == u'%'))
            return std::nullopt;
    if (unit.contains(u'%') && unit != u"%"_s)
        return std::nullopt;
    return Dimension{value, unit};
}

// The arguments of a colour function: either all separated by commas, or by spaces with an
// optional "/ alpha" at the end. Returns the channel arguments and the alpha, if any.
struct Arguments {
    QList<QStringView> channels;
    std::optional<QStringView> alpha;
    bool legacy = false; // comma-separated
};

std::optional<Arguments> splitArguments(QStringView inside)
{
    Arguments arguments;
    if (inside.contains(u',')) {
        arguments.legacy = true;
        if (inside.contains(u'/'))
            return std::nullopt;
        for (QStringView part : inside.split(u',')) {
            part = trimmed(part);
            if (part.isEmpty())
                return std::nullopt;
            for (QChar c : part)
                if (isSpace(c))
                    return std::nullopt;
            arguments.channels.append(part);
        }
        if (arguments.channels.size() == 4)
            arguments.alpha = arguments.channels.takeLast();
        return arguments;
    }
    QStringView channels = inside;
    const qsizetype slash = inside.indexOf(u'/');
    if (slash >= 0) {
        const QStringView alpha = trimmed(inside.sliced(slash + 1));
        if (alpha.isEmpty() || alpha.contains(u'/'))
            return std::nullopt;
        for (QChar c : alpha)
            if (isSpace(c))
                return std::nullopt;
        arguments.alpha = alpha;
        channels = inside.first(slash);
    }
    qsizetype start = -1;
    for (qsizetype i = 0; i <= channels.size(); ++i) {
        const bool space = i == channels.size() || isSpace(channels[i]);
        if (!space && start < 0)
            start = i;
        if (space && start >= 0) {
            arguments.channels.append(channels.sliced(start, i - start));
            start = -1;
        }
    }
    return arguments;
}

// "none", a missing component, which counts as zero when the colour is shown. The comma form
// does not take it.
bool isNone(QStringView text)
{
    return AsciiCase::same(text, "none"_L1);
}

// Channel `at` read by `read`, or zero for "none" where the form allows it.
template <typename Read> std::optional<double> component(const Arguments& arguments, qsizetype at, Read read)
{
    const QStringView text = arguments.channels[at];
    if (isNone(text))
        return arguments.legacy ? std::nullopt : std::optional(0.0);
    return read(text);
}

std::optional<double> readAlpha(const Arguments& arguments)
{
    if (!arguments.alpha)
        return 1.0;
    if (isNone(*arguments.alpha))
        return arguments.legacy ? std::nullopt : std::optional(0.0);
    const std::optional<Dimension> alpha = readDimension(*arguments.alpha);
    if (!alpha || (!alpha->unit.isEmpty() && alpha->unit != u"%"_s))
        return std::nullopt;
    return std::clamp(alpha->unit.isEmpty() ? alpha->value : alpha->value / 100, 0.0, 1.0);
}

std::optional<CssColour> readRgb(const Arguments& arguments)
{
    if (arguments.channels.size() != 3)
        return std::nullopt;
    CssColour colour;
    double* channels[] = {&colour.red, &colour.green, &colour.blue};
    std::optional<bool> percentages;
    for (int i = 0; i < 3; ++i) {
        if (!arguments.legacy && isNone(arguments.channels[i])) {
            *channels[i] = 0;
            continue;
        }
        const std::optional<Dimension> channel = readDimension(arguments.channels[i]);
        if (!channel || (!channel->unit.isEmpty() && channel->unit != u"%"_s))
            return std::nullopt;
        const bool percentage = channel->unit == u"%"_s;
        // The comma form wants all three alike; the space form lets them mix.
        if (arguments.legacy && percentages && *percentages != percentage)
            return std::nullopt;
        percentages = percentage;
        *channels[i] = std::clamp(percentage ? channel->value * 255 / 100 : channel->value, 0.0, 255.0);
    }
    const std::optional<double> alpha = readAlpha(arguments);
    if (!alpha)
        return std::nullopt;
    colour.alpha = *alpha;
    return colour;
}

std::optional<double> readHue(QStringView text)
{
    const std::optional<Dimension> hue = readDimension(text);
    if (!hue)
        return std::nullopt;
    double degrees = 0;
    if (hue->unit.isEmpty() || hue->unit == u"deg"_s)
        degrees = hue->value;
    else if (hue->unit == u"rad"_s)
        degrees = hue->value * 180 / std::numbers::pi;
    else if (hue->unit == u"grad"_s)
        degrees = hue->value * 0.9;
    else if (hue->unit == u"turn"_s)
        degrees = hue->value * 360;
    else
        return std::nullopt;
    if (!std::isfinite(degrees)) // a turn count beyond any double, as CSS clamps it
        degrees = std::copysign(std::numeric_limits<double>::max(), degrees);
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

std::optional<CssColour> readHsl(const Arguments& arguments)
{
    if (arguments.channels.size() != 3)
        return std::nullopt;
    const std::optional<double> hue = component(arguments, 0, readHue);
    if (!hue)
        return std::nullopt;
    double fractions[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> part =
            component(arguments, i + 1, [&](QStringView text) -> std::optional<double> {
                const std::optional<Dimension> read = readDimension(text);
                // Percentages, as the comma form demands; the space form also takes plain numbers.
                if (!read || !(read->unit == u"%"_s || (read->unit.isEmpty() && !arguments.legacy)))
                    return std::nullopt;
                return read->value;
            });
        if (!part)
            return std::nullopt;
        fractions[i] = std::clamp(*part / 100, 0.0, 1.0);
    }
    const std::optional<double> alpha = readAlpha(arguments);
    if (!alpha)
        return std::nullopt;

    // The conversion CSS Color 4 gives.
    const double saturation = fractions[0];
    const double lightness = fractions[1];
    auto channel = [&](double n) {
        const double k = std::fmod(n + *hue / 30, 12);
        const double a = saturation * std::min(lightness, 1 - lightness);
        return 255 * (lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0})));
    };
    return CssColour{channel(0), channel(8), channel(4), *alpha};
}

// A number, or a percentage of `hundredPercent`, as the modern colour functions take them.
std::optional<double> readScaled(QStringView text, double hundredPercent)
{
    const std::optional<Dimension> part = readDimension(text);
    if (!part || !(part->unit.isEmpty() || part->unit == u"%"_s))
        return std::nullopt;
    return part->unit.isEmpty() ? part->value : part->value / 100 * hundredPercent;
}

// The functions of CSS Color 4 take the space form only, with three channels.
bool modernThree(const Arguments& arguments)
{
    return !arguments.legacy && arguments.channels.size() == 3;
}

constexpr double channelLimit = 1e6;

// Reads a number or a percentage of `hundredPercent`, for `component`.
auto scaled(double hundredPercent)
{
    return [hundredPercent](QStringView text) { return readScaled(text, hundredPercent); };
}

bool finite(const ColourSpace::Rgb& c)
{
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b);
}

// A colour already mapped into sRGB, with the alpha of `arguments`.
std::optional<CssColour> shown(const ColourSpace::Rgb& mapped, const Arguments& arguments)
{
    const std::optional<double> alpha = readAlpha(arguments);
    if (!alpha || !finite(mapped))
        return std::nullopt;
    return ColourSpace::toCss(mapped, *alpha);
}

std::optional<CssColour> fromRgb(const ColourSpace::Rgb& colour, const Arguments& arguments)
{
    if (!finite(colour))
        return std::nullopt;
    // Far beyond the gamut every colour maps alike; held there, the arithmetic cannot overflow.
    const auto held = [](double channel) { return std::clamp(channel, -channelLimit, channelLimit); };
    return shown(ColourSpace::toGamut(ColourSpace::Rgb{held(colour.r), held(colour.g), held(colour.b)}),
                 arguments);
}

std::optional<CssColour> readHwb(const Arguments& arguments)
{
    if (!modernThree(arguments))
        return std::nullopt;
    const std::optional<double> hue = component(arguments, 0, readHue);
    const std::optional<double> white = component(arguments, 1, scaled(100));
    const std::optional<double> black = component(arguments, 2, scaled(100));
    if (!hue || !white || !black)
        return std::nullopt;
    // CSS Color 4's conversion as it stands: whiteness and blackness are not clamped, and what
    // falls beyond sRGB is mapped as any other colour.
    const double w = *white / 100;
    const double b = *black / 100;
    if (w + b >= 1) {
        const double grey = w / (w + b);
        return fromRgb({grey, grey, grey}, arguments);
    }
    // The pure hue, then white and black mixed in.
    const auto channel = [&](double n) {
        const double k = std::fmod(n + *hue / 30, 12);
        const double pure = 0.5 - 0.5 * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
        return pure * (1 - w - b) + w;
    };
    return fromRgb({channel(0), channel(8), channel(4)}, arguments);
}

// Beyond this chroma no colour is any nearer the gamut, and the arithmetic would overflow.
constexpr double okChromaLimit = 100;
constexpr double cieChromaLimit = 10000;

std::optional<CssColour> readLab(const Arguments& arguments, bool ok, bool polar)
{
    if (!modernThree(arguments))
        return std::nullopt;
    // CIE Lab: L 0 to 100, a and b 100% = 125, chroma 100% = 150. OKLab: L 0 to 1, 100% = 0.4.
    const std::optional<double> lightness = component(arguments, 0, scaled(ok ? 1 : 100));
    const std::optional<double> first = component(arguments, 1, scaled(ok ? 0.4 : (polar ? 150 : 125)));
    const std::optional<double> second =
        polar ? component(arguments, 2, readHue) : component(arguments, 2, scaled(ok ? 0.4 : 125));
    if (!lightness || !first || !second)
        return std::nullopt;
    // Lightness and chroma are clamped where CSS clamps them; a and b are not.
    const double L = std::clamp(*lightness, 0.0, ok ? 1.0 : 100.0);
    const double limit = ok ? okChromaLimit : cieChromaLimit;
    // The polar arithmetic of OKLCH serves CIE LCH too.
    ColourSpace::Lab lab{L, *first, *second};
    if (polar) {
        lab = ColourSpace::oklab(ColourSpace::Lch{L, std::clamp(*first, 0.0, limit), *second});
    } else if (std::hypot(*first, *second) > limit) {
        const double hue = std::atan2(*second, *first);
        lab = {L, limit * std::cos(hue), limit * std::sin(hue)};
    }
    if (ok) // mapped from OKLCH itself, as CSS maps: no round trip to blur lightness 1 or 0
        return shown(ColourSpace::toGamut(ColourSpace::oklch(lab)), arguments);
    return fromRgb(PredefinedSpace::fromCieLab(lab), arguments);
}

// color(space c1 c2 c3 / a), in any of CSS's predefined spaces.
std::optional<CssColour> readColourFunction(QStringView inside)
{
    inside = trimmed(inside);
    qsizetype nameEnd = 0;
    while (nameEnd < inside.size() && !isSpace(inside[nameEnd]))
        ++nameEnd;
    const QStringView space = inside.first(nameEnd);
    const std::optional<Arguments> arguments = splitArguments(trimmed(inside.sliced(nameEnd)));
    if (space.isEmpty() || !arguments || !modernThree(*arguments))
        return std::nullopt;
    std::array<double, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> channel = component(*arguments, i, scaled(1));
        if (!channel)
            return std::nullopt;
        channels[std::size_t(i)] = std::clamp(*channel, -channelLimit, channelLimit);
    }
    const std::optional<ColourSpace::Rgb> srgb = PredefinedSpace::toSrgb(space, channels);
    if (!srgb)
        return std::nullopt;
    return fromRgb(*srgb, *arguments);
}

int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    const char16_t lower = c.unicode() | 0x20;
    return c.unicode() < 0x80 && lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

std::optional<CssColour> readHex(QStringView digits)
{
    QList<int> values;
    for (QChar c : digits) {
        const int value = hexDigit(c);
        if (value < 0)
            return std::nullopt;
        values.append(value);
    }
    QList<double> channels;
    if (digits.size() == 3 || digits.size() == 4) {
        for (int value : values)
            channels.append(value * 17);
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (qsizetype i = 0; i < values.size(); i += 2)
            channels.append(values[i] * 16 + values[i + 1]);
    } else {
        return std::nullopt;
    }
    return CssColour{channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] / 255 : 1.0};
}

} // namespace

std::optional<CssColour> CssColour::parse(QStringView text)
{
    // A comment is a space to CSS, inside a value too ("rgb(1 /* g */ 2 3)"); one left open runs
    // to the end.
    QString uncommented;
    if (text.contains(u"/*"_s)) {
        for (qsizetype at = 0; at < text.size();) {
            if (text.sliced(at).startsWith(u"/*"_s)) {
                const qsizetype end = text.indexOf(u"*/"_s, at + 2);
                uncommented += u' ';
                at = end < 0 ? text.size() : end + 2;
            } else {
                uncommented += text[at++];
            }
        }
        text = uncommented;
    }
    text = trimmed(text);
    if (text.startsWith(u'#'))
        return readHex(text.sliced(1));

    const qsizetype open = text.indexOf(u'(');
    if (open < 0) {
        const QString name = AsciiCase::lower(text);
        if (name == u"transparent"_s)
            return CssColour{0, 0, 0, 0};
        const std::optional<quint32> rgb = CssNamedColours::find(name);
        if (!rgb)
            return std::nullopt;
        return CssColour{double((*rgb >> 16) & 0xFF), double((*rgb >> 8) & 0xFF), double(*rgb & 0xFF), 1};
    }
    if (!text.endsWith(u')'))
        return std::nullopt;
    const QString function = AsciiCase::lower(text.first(open));
    if (function == u"color"_s)
        return readColourFunction(text.sliced(open + 1).chopped(1));
    const std::optional<Arguments> arguments = splitArguments(trimmed(text.sliced(open + 1).chopped(1)));
    if (!arguments)
        return std::nullopt;
    if (function == u"rgb"_s || function == u"rgba"_s)
        return readRgb(*arguments);
    if (function == u"hsl"_s || function == u"hsla"_s)
        return readHsl(*arguments);
    if (function == u"hwb"_s)
        return readHwb(*arguments);
    if (function == u"lab"_s || function == u"lch"_s || function == u"oklab"_s || function == u"oklch"_s)
        return readLab(*arguments, function.startsWith(u"ok"_s), function.endsWith(u"ch"_s));
    return std::nullopt;
}

QString CssColour::hex() const
{
    auto byte = [](double value) {
        return QString::number(qRound(value), 16).rightJustified(2, u'0').toUpper();
    };
    return u'#' + byte(red) + byte(green) + byte(blue) + byte(alpha * 255);
}

namespace ColourSpace {

Rgb fromCss(const CssColour& colour)
{
    return {colour.red / 255, colour.green / 255, colour.blue / 255};
}

CssColour toCss(const Rgb& colour, double alpha)
{
    return {ColourSpace::clip(colour.r) * 255, ColourSpace::clip(colour.g) * 255,
            ColourSpace::clip(colour.b) * 255, alpha};
}

CssColour simulate(const CssColour& colour, Vision vision)
{
    return toCss(simulate(fromCss(colour), vision), colour.alpha);
}

} // namespace ColourSpace

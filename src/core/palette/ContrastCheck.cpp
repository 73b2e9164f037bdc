/*
 * Computes the contrast of a palette's text pairs as they appear on the page. Variables are
 * resolved to colours, translucent layers are blended from the page upwards, and the luminances of
 * text and ground give the ratio. A colour that is missing or does not parse travels through as
 * nothing, and ends as a pair without a ratio, shown as a dash.
 */
#include "ContrastCheck.h"

#include "PaletteReferences.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double linear(double channel)
{
    const double c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored: blend the colour first.
double luminance(const CssColour& colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

std::optional<CssColour> colourOf(const Palette& palette, const QString& name)
{
    const QString value = PaletteReferences::value(palette, name);
    return value.isEmpty() ? std::nullopt : CssColour::parse(value);
}

// A layer over a ground that may be missing: needed only when the layer lets it show through.
std::optional<CssColour> layered(const std::optional<CssColour>& layer,
                                 const std::optional<CssColour>& ground)
{
    if (!layer)
        return std::nullopt;
    if (layer->alpha >= 1)
        return layer;
    if (!ground)
        return std::nullopt;
    return ContrastCheck::over(*layer, *ground);
}

std::optional<double> textRatio(const std::optional<CssColour>& text, const std::optional<CssColour>& ground)
{
    const std::optional<CssColour> seen = layered(text, ground);
    // Opaque text comes back from layered() even without a ground, so the ground is checked here
    // too.
    if (!seen || !ground)
        return std::nullopt;
    return ContrastCheck::ratio(*seen, *ground);
}

} // namespace

namespace ContrastCheck {

// The order of the arguments does not matter. It runs from 1 for equal luminances to 1.05 / 0.05 =
// 21 for black and white.
double ratio(const CssColour& a, const CssColour& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Takes the ground as opaque, whatever its alpha. Channels stay fractions: black at alpha 0.5 over
// white gives 127.5.
CssColour over(const CssColour& top, const CssColour& ground)
{
    const double a = top.alpha;
    return {top.red * a + ground.red * (1 - a), top.green * a + ground.green * (1 - a),
            top.blue * a + ground.blue * (1 - a), 1};
}

PreviewColours previewColours(const Palette& palette)
{
    PreviewColours colours;
    for (size_t at = 0; at < colours.size(); ++at)
        colours[at] = colourOf(palette, previewVariables[at]);
    return colours;
}

QList<Pair> previewPairs(const Palette& palette)
{
    return previewPairs(previewColours(palette));
}

QList<Pair> previewPairs(const PreviewColours& colours)
{
    const CssColour white{255, 255, 255, 1};
    // Binds by position, so these names have to follow the order of previewVariables.
    const auto& [ink, blue, bg, cardColour] = colours;
    // Each layer rests on the one before: page on white, card on page, chip on card. A missing
    // --bg still leaves an opaque card usable.
    const std::optional<CssColour> page = layered(bg, white);
    const std::optional<CssColour> card = layered(cardColour, page);
    const std::optional<CssColour> chip = layered(blue, card);
    // Callers match these pairs to ContrastFix::targets by index, so their order matters.
    return {
        {u"正文 --ink / --bg"_s, textRatio(ink, page), false},
        {u"卡片正文 --ink / --card"_s, textRatio(ink, card), false},
        {u"标题 --blue / --card"_s, textRatio(blue, card), true},
        {u"标签 白字 / --blue"_s, textRatio(white, chip), false},
    };
}

Pair secondaryText(const Palette& palette)
{
    const CssColour white{255, 255, 255, 1};
    const auto colour = [&palette](const QString& name) {
        return CssColour::parse(PaletteReferences::value(palette, name));
    };
    const std::optional<CssColour> page = layered(colour(u"--bg"_s), white);
    return {u"次要文字 --muted / --bg"_s, textRatio(colour(u"--muted"_s), page), false};
}

QString verdict(const Pair& pair)
{
    if (!pair.ratio)
        return u"—"_s;
    // Large text needs 3 and 4.5; other text 4.5 and 7. Compared before rounding for display.
    const double aa = pair.largeText ? 3 : 4.5;
    const double aaa = pair.largeText ? 4.5 : 7;
    return *pair.ratio >= aaa ? u"AAA"_s : *pair.ratio >= aa ? u"AA"_s : u"未达标"_s;
}

// A ratio of 4.499 shows as 4.49:1, in keeping with verdict(), which holds it below 4.5.
QString ratioText(const Pair& pair)
{
    if (!pair.ratio)
        return u"—"_s;
    // Rounded down, so that a ratio just short of a threshold never reads as reaching it.
    return QString::number(std::floor(*pair.ratio * 100) / 100, 'f', 2) + u":1"_s;
}

} // namespace ContrastCheck

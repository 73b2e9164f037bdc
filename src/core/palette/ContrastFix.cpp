/*
 * Finds a colour value, in the syntax the variable already uses, that lifts the preview's text
 * pairs to their contrast targets, and puts it into a palette or a palette text. The search
 * resolves a name to the variable holding its colour, walks outward in OKLCH lightness and
 * measures each candidate after writing and parsing it. Repairing a palette runs that search per
 * variable; explaining a pair without a fix reruns it under easier conditions. Text editing stands
 * apart: it finds the value's span by line and replaces only those characters.
 */
#include "ContrastFix.h"

#include "ContrastCheck.h"
#include "PaletteReferences.h"
#include "core/colour/ColourSpace.h"
#include "core/colour/CssNamedColours.h"
#include "core/colour/PredefinedSpace.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Takes in no-break and ideographic spaces as well as the plain one, but no line breaks.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The places of the pairs a variable is in.
QList<qsizetype> pairsOf(const QString& name)
{
    // Any other name leaves this empty, and fixedFor then gives no value.
    QList<qsizetype> pairs;
    for (qsizetype pair = 0; pair < qsizetype(std::size(ContrastFix::targets)); ++pair) {
        // --ink is the text of the first two; --blue is in the last two, as text and as ground.
        if ((name == u"--ink"_s && pair < 2) || (name == u"--blue"_s && pair >= 2))
            pairs.append(pair);
    }
    return pairs;
}

// A place indexes both the ratios and the targets, so the two must stay in the same order.
bool meets(const ContrastCheck::PreviewColours& colours, const QList<qsizetype>& pairs)
{
    const QList<ContrastCheck::Pair> ratios = ContrastCheck::previewPairs(colours);
    for (qsizetype pair : pairs) {
        if (!ContrastCheck::reaches(ratios.at(pair), ContrastFix::targets[pair]))
            return false;
    }
    return true;
}

// Zeros are cut only behind a decimal point: 0.500 becomes 0.5 and 62.00 becomes 62, while 100
// without decimals stays whole. A tiny negative such as -0.00 shrinks to -0 and is written as 0.
QString number(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == u"-0"_s ? u"0"_s : text;
}

QString hexOf(const CssColour& colour, bool withAlpha, bool lower)
{
    QString hex = colour.hex(); // "#RRGGBBAA"
    if (!withAlpha)
        hex.chop(2);
    return lower ? hex.toLower() : hex;
}

// Hue, saturation and lightness of an opaque colour, as hsl() takes them.
std::array<double, 3> hslOf(const CssColour& colour)
{
    const double r = colour.red / 255, g = colour.green / 255, b = colour.blue / 255;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double delta = high - low;
    // Greys leave before the divisions: the hue would divide by a zero delta, and for black and
    // white the saturation's divisor is zero too.
    if (delta == 0)
        return {0, 0, lightness * 100};
    const double saturation = delta / (1 - std::abs(2 * lightness - 1));
    double hue = high == r   ? std::fmod((g - b) / delta, 6.0)
                 : high == g ? (b - r) / delta + 2
                             : (r - g) / delta + 4;
    hue *= 60;
    // With red highest and blue above green the hue is negative: rgb(255, 0, 128) gives about -30
    // degrees, which wraps to 330.
    if (hue < 0)
        hue += 360;
    return {hue, saturation * 100, lightness * 100};
}

// The arguments of a colour function as written: channels (for color(), the space first),
// and the alpha after "/" or a fourth comma.
struct Arguments {
    QStringList channels;
    // Empty when none was written; in the slash syntax this decides whether an opaque colour still
    // shows its alpha.
    QString alpha;
    bool commas = false;
};

Arguments argumentsOf(QStringView inside)
{
    Arguments arguments;
    arguments.commas = inside.contains(u',');
    QStringView channels = inside;
    // The slash is cut off first, or it and the alpha would be split up as channels.
    if (const qsizetype slash = inside.indexOf(u'/'); slash >= 0) {
        arguments.alpha = inside.sliced(slash + 1).trimmed().toString();
        channels = inside.first(slash);
    }
    static const QRegularExpression separators(u"[\\s,]+"_s);
    arguments.channels = channels.toString().split(separators, Qt::SkipEmptyParts);
    // rgba(1, 2, 3, 0.5) splits into four parts and the last is the alpha; without commas four
    // parts stay channels, as in color(srgb 1 0 0).
    if (arguments.commas && arguments.channels.size() == 4)
        arguments.alpha = arguments.channels.takeLast();
    return arguments;
}

} // namespace

namespace ContrastFix {

// The value that brings `pairs` to target, as fixedValue does for all of a variable's pairs.
std::optional<QString> fixedFor(const Palette& palette, const QString& name, const QList<qsizetype>& pairs);

QString variableOf(qsizetype pair)
{
    return pair < 2 ? u"--ink"_s : u"--blue"_s;
}

QList<qsizetype> failing(const Palette& palette)
{
    QList<qsizetype> below;
    const QList<ContrastCheck::Pair> ratios = ContrastCheck::previewPairs(palette);
    for (qsizetype pair = 0; pair < ratios.size(); ++pair) {
        if (!ContrastCheck::reaches(ratios.at(pair), targets[pair]))
            below.append(pair);
    }
    return below;
}

std::optional<QString> fixedValue(const Palette& palette, const QString& name)
{
    return fixedFor(palette, name, pairsOf(name));
}

// Holds hue and alpha, tries one lightness after another and returns the first text that meets
// every pair. The result belongs to the holder, so a caller must store it there and not under
// `name`.
std::optional<QString> fixedFor(const Palette& palette, const QString& name, const QList<qsizetype>& pairs)
{
    // A mapped name (--ink: var(--foreground)) is fixed where its colour is set.
    const QString holder = PaletteReferences::holder(palette, name);
    const QString original = palette.value(holder);
    const std::optional<CssColour> current = CssColour::parse(original);
    if (pairs.isEmpty() || !current)
        return std::nullopt;
    const ContrastCheck::PreviewColours colours = ContrastCheck::previewColours(palette);
    // Having a value does not mean that something changed: pairs already met give the present text
    // back, which is why `fixed` compares the two.
    if (meets(colours, pairs))
        return original;
    // A candidate changes every preview variable whose colour `holder` holds, and nothing else:
    // tried on the preview's colours alone, not on a copy of a palette of thousands.
    QList<size_t> following;
    // If --ink and --blue both lead to --foreground, both slots take each candidate; leaving one
    // behind would measure colours the palette can never have.
    for (size_t at = 0; at < colours.size(); ++at) {
        if (PaletteReferences::holder(palette, ContrastCheck::previewVariables[at]) == holder)
            following.append(at);
    }
    const ColourSpace::Lch start = ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(*current)));
    // Each candidate is judged as it will be written, rounding and all.
    const auto attempt = [&](double lightness) -> std::optional<QString> {
        // Chroma is reduced from the original each time, so what is lost at one lightness does not
        // carry over to the next.
        const CssColour colour = ColourSpace::toCss(
            ColourSpace::reduceChroma(ColourSpace::Lch{lightness, start.C, start.h}), current->alpha);
        const QString value = written(colour, original);
        ContrastCheck::PreviewColours trial = colours;
        for (const size_t at : std::as_const(following))
            trial[at] = CssColour::parse(value);
        return meets(trial, pairs) ? std::optional(value) : std::nullopt;
    };
    // Outward from where it is, a step at a time, the darker side first at each distance.
    constexpr double step = 0.002;
    // From 0.6 the order is 0.598, 0.602, 0.596, 0.604 and so on. A distance of 1 spans the whole
    // range from either end; the extra step in the bound absorbs the rounding that repeated
    // addition gathers.
    for (double distance = step; distance <= 1 + step; distance += step) {
        for (double lightness : {start.L - distance, start.L + distance}) {
            // One side can run out while the other still has room, so this skips the value and
            // does not end the search.
            if (lightness < 0 || lightness > 1)
                continue;
            if (std::optional<QString> value = attempt(lightness))
                return value;
        }
    }
    return std::nullopt;
}

// Returns the first cause that holds. The order matters: the closing message is true only once
// each pair has proved reachable alone.
QString whyNotFixable(const Palette& palette, qsizetype pair)
{
    const QString name = variableOf(pair);
    if (!failing(palette).contains(pair) || fixedValue(palette, name))
        return {};
    const QString holder = PaletteReferences::holder(palette, name);
    const QString original = palette.value(holder);
    const std::optional<CssColour> colour = CssColour::parse(original);
    if (!colour)
        return u"%1 的值不是颜色"_s.arg(holder);
    const auto labelled = [](qsizetype at) {
        return u"%1 %2:1"_s.arg(ContrastCheck::previewPairs(Palette()).at(at).label,
                                QString::number(targets[at]));
    };
    if (colour->alpha < 1) {
        // Transparency is blamed only if the same colour made opaque can be fixed; otherwise the
        // checks below give the reason.
        Palette opaque = palette;
        opaque.insert(holder, written(CssColour{colour->red, colour->green, colour->blue, 1}, original));
        if (fixedValue(opaque, name))
            return u"%1 半透明（不透明度 %2%），叠在底色上任何明度都达不到 %3:1；改为不透明后才能修正"_s.arg(
                holder, QString::number(qRound(colour->alpha * 100)), QString::number(targets[pair]));
    }
    for (const qsizetype alone : pairsOf(name)) {
        if (!fixedFor(palette, name, {alone}))
            return u"%1 取任何明度都达不到 %2；要改的是底色"_s.arg(holder, labelled(alone));
    }
    // For example, on a card of luminance 0.05 an opaque --blue needs at least 0.25 for 3:1, since
    // 0.30 / 0.10 = 3, while white text on it at 4.5:1 needs about 0.183 or less.
    QStringList together;
    for (const qsizetype each : pairsOf(name))
        together.append(labelled(each));
    return u"没有一种 %1 的明度能同时满足 %2"_s.arg(holder, together.join(u"、"_s));
}

// Takes only the syntax from `original`; the numbers come from `colour`. As fixedFor parses this
// text back, the decimals chosen here decide the colour it measures.
QString written(const CssColour& colour, QStringView original)
{
    const QString text = original.trimmed().toString();
    const bool translucent = colour.alpha < 1;
    // One lower-case letter is enough. A hex of digits alone, such as #123456, counts as upper
    // case, so letters new to it come out as capitals.
    const bool lowerCase = text != text.toUpper();
    if (text.startsWith(u'#')) {
        // Five characters are #RGBA and nine are #RRGGBBAA. Short forms are not kept: white in the
        // style of #fff becomes #ffffff.
        const bool hadAlpha = text.size() == 5 || text.size() == 9;
        return hexOf(colour, hadAlpha || translucent, lowerCase);
    }
    const qsizetype open = text.indexOf(u'(');
    if (open < 0 || !text.endsWith(u')')) {
        // A name stays a name where one names the colour exactly; a hex is the nearest plain form.
        const QString name =
            CssNamedColours::nameOf(quint32(qRound(colour.red)) << 16 | quint32(qRound(colour.green)) << 8 |
                                    quint32(qRound(colour.blue)));
        // The case follows the original: all capitals, all small, or one capital in front for a
        // mixed form. A translucent colour skips the names, which cannot carry its alpha.
        if (!translucent && !name.isEmpty() && !lowerCase)
            return name.toUpper();
        if (!translucent && !name.isEmpty())
            return text == text.toLower() ? name : name.left(1).toUpper() + name.sliced(1);
        return hexOf(colour, translucent, lowerCase);
    }
    // The function goes back out in its own letter case; the lower-cased copy serves for
    // comparing.
    const QString function = text.first(open);
    const QString name = function.toLower();
    const Arguments arguments = argumentsOf(QStringView(text).sliced(open + 1).chopped(1));
    const bool commas = arguments.commas;
    const auto percent = [&](qsizetype at) {
        return at < arguments.channels.size() && arguments.channels.at(at).endsWith(u'%');
    };
    // Half opacity becomes 50% or 0.5, whichever kind the original had.
    const QString alpha =
        arguments.alpha.endsWith(u'%') ? number(colour.alpha * 100, 1) + u'%' : number(colour.alpha, 3);
    // A translucent colour always gets its alpha. An opaque one shows it only where the comma
    // form's function ends in "a", as in rgba(), or the space form already had one.
    const auto join = [&](const QStringList& channels) {
        if (commas)
            return function + u'(' + channels.join(u", "_s) +
                   (translucent || name.endsWith(u'a') ? u", "_s + alpha : QString()) + u')';
        return function + u'(' + channels.join(u' ') +
               (translucent || !arguments.alpha.isEmpty() ? u" / "_s + alpha : QString()) + u')';
    };
    // Lightness as it was written: a percentage or a number on the function's own scale.
    const auto lightness = [&](double value, double hundredPercent) {
        // On the scale of 1 a lightness of 0.62 becomes 62% or 0.62. That scale gets four
        // decimals, which is as fine as two on the scale of 100.
        return percent(0) ? number(value / hundredPercent * 100, 2) + u'%'
                          : number(value, hundredPercent > 1 ? 2 : 4);
    };
    if (name == u"rgb"_s || name == u"rgba"_s) {
        QStringList channels;
        qsizetype at = 0;
        for (double channel : {colour.red, colour.green, colour.blue}) {
            // Each channel decides for itself: 51 becomes 20% where a percentage stood and stays
            // 51 elsewhere.
            channels.append(percent(at) ? number(channel / 255 * 100, 2) + u'%' : number(channel, 0));
            ++at;
        }
        return join(channels);
    }
    if (name == u"hsl"_s || name == u"hsla"_s) {
        const std::array<double, 3> hsl = hslOf(colour);
        return join({number(hsl[0], 1), number(hsl[1], 1) + u'%', number(hsl[2], 1) + u'%'});
    }
    // This function and those below have no comma form, so an original with commas ends as the hex
    // at the bottom.
    if (!commas && name == u"hwb"_s) {
        const double r = colour.red / 255, g = colour.green / 255, b = colour.blue / 255;
        // White is the smallest channel and black what the largest lacks: rgb(51, 102, 204) gives
        // hwb(220 20% 20%).
        const double white = std::min({r, g, b});
        const double black = 1 - std::max({r, g, b});
        return join(
            {number(hslOf(colour)[0], 1), number(white * 100, 1) + u'%', number(black * 100, 1) + u'%'});
    }
    if (!commas && (name == u"lab"_s || name == u"lch"_s)) {
        // Only the lightness can stay a percentage, here and for oklab() and oklch(); the other
        // channels become plain numbers.
        const ColourSpace::Lab lab = PredefinedSpace::toCieLab(ColourSpace::fromCss(colour));
        if (name == u"lab"_s)
            return join({lightness(lab.L, 100), number(lab.a, 2), number(lab.b, 2)});
        const ColourSpace::Lch lch = ColourSpace::oklch(lab); // the same polar arithmetic
        return join({lightness(lab.L, 100), number(lch.C, 2), number(lch.h, 2)});
    }
    if (!commas && (name == u"oklch"_s || name == u"oklab"_s)) {
        const ColourSpace::Lab lab = ColourSpace::oklab(ColourSpace::fromCss(colour));
        if (name == u"oklab"_s)
            return join({lightness(lab.L, 1), number(lab.a, 4), number(lab.b, 4)});
        const ColourSpace::Lch lch = ColourSpace::oklch(lab);
        return join({lightness(lab.L, 1), number(lch.C, 4), number(lch.h, 2)});
    }
    if (!commas && name == u"color"_s && !arguments.channels.isEmpty()) {
        // The space stays as named; its channels are written as plain numbers.
        const QString space = arguments.channels.constFirst();
        // When no channels come back for the space, the value falls through to the hex below.
        if (const std::optional<std::array<double, 3>> channels =
                PredefinedSpace::fromSrgb(space, ColourSpace::fromCss(colour))) {
            return function + u'(' + space + u' ' +
                   QStringList{number((*channels)[0], 5), number((*channels)[1], 5),
                               number((*channels)[2], 5)}
                       .join(u' ') +
                   (translucent || !arguments.alpha.isEmpty() ? u" / "_s + alpha : QString()) + u')';
        }
    }
    return hexOf(colour, translucent, false);
}

// Works on a copy and tries each variable once, whether or not a fix is found. That bounds the
// loop, as variableOf gives only two names.
Palette fixed(const Palette& palette, QStringList* changed)
{
    Palette result = palette;
    QStringList tried;
    // A fix of one pair may mend another that shares its variable: look again after each.
    for (QList<qsizetype> below = failing(result); !below.isEmpty(); below = failing(result)) {
        const auto next = std::find_if(below.cbegin(), below.cend(), [&tried](qsizetype pair) {
            return !tried.contains(variableOf(pair));
        });
        if (next == below.cend())
            break;
        const QString name = variableOf(*next);
        tried.append(name);
        const QString holder = PaletteReferences::holder(result, name);
        if (const std::optional<QString> value = fixedValue(result, name);
            value && *value != result.value(holder)) {
            result.insert(holder, *value);
            if (changed)
                changed->append(holder);
        }
    }
    return result;
}

// Each later match overwrites the span, and offsets count from the start of the whole text. In
// "--ink: #111" the colon is at 5 and the span runs from 7 to 11.
std::optional<std::pair<qsizetype, qsizetype>> valueSpan(const QString& text, const QString& name)
{
    // Lines as the parser reads them; the last that sets the name wins, so it is the one changed.
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    qsizetype valueStart = -1;
    qsizetype valueEnd = -1;
    qsizetype lineStart = 0;
    // The bound includes the text's size so that an empty last line is visited too; the missing
    // break then ends the loop.
    while (lineStart <= text.size()) {
        const QRegularExpressionMatch end = lineBreak.match(text, lineStart);
        const qsizetype lineEnd = end.hasMatch() ? end.capturedStart() : text.size();
        const QStringView line = QStringView(text).sliced(lineStart, lineEnd - lineStart);
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 0) {
            QStringView key = line.first(colon);
            while (!key.isEmpty() && isBlank(key.front()))
                key = key.sliced(1);
            while (!key.isEmpty() && isBlank(key.back()))
                key.chop(1);
            qsizetype from = colon + 1;
            qsizetype to = line.size();
            while (from < to && isBlank(line[from]))
                ++from;
            while (to > from && isBlank(line[to - 1]))
                --to;
            // A line with nothing after its colon is passed over, so an earlier line that has a
            // value still counts.
            if (key == name && to > from) {
                valueStart = lineStart + from;
                valueEnd = lineStart + to;
            }
        }
        if (!end.hasMatch())
            break;
        lineStart = end.capturedEnd();
    }
    if (valueStart < 0)
        return std::nullopt;
    return std::pair(valueStart, valueEnd);
}

QString withValue(const QString& text, const QString& name, const QString& value)
{
    const std::optional<std::pair<qsizetype, qsizetype>> span = valueSpan(text, name);
    return span ? text.first(span->first) + value + text.sliced(span->second) : text;
}

QString withValues(const QString& text, const Palette& values)
{
    QString result = text;
    QStringList added;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        // The span is looked up afresh in the growing result, since a replacement of another
        // length shifts everything after it.
        if (valueSpan(result, entry.key()))
            result = withValue(result, entry.key(), entry.value());
        else
            added.append(entry.key() + u": "_s + entry.value());
    }
    if (added.isEmpty())
        return result;
    // Without a break the first added line would run on from the last value. The one added is a
    // line feed, whatever breaks the text uses.
    if (!result.isEmpty() && !result.endsWith(u'\n') && !result.endsWith(u'\r'))
        result += u'\n';
    return result + added.join(u'\n');
}

} // namespace ContrastFix

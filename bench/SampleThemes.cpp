/*
 * Builds made-up theme packs from one seeded random stream and a running serial number. next()
 * fills a pack field by field, taking its palettes from palette(), which asks colour() for most
 * values, and its stylesheet from extraCSS(); make() calls next() repeatedly. They all draw from
 * the same m_random, so the order and number of draws decide the output: one draw added, dropped
 * or moved changes what follows it for the same seed.
 */
#include "SampleThemes.h"

using namespace Qt::StringLiterals;

namespace {

// The order matters: a palette of n entries takes the first n names. The first five must stay
// plain colours, because palette() points its var() references at them. --font-body and --radius
// sit at indexes 41 and 42, so only palettes of at least 42 and 43 entries hold them.
const QStringList variableNames = {
    u"--bg"_s,           u"--ink"_s,          u"--card"_s,      u"--blue"_s,       u"--muted"_s,
    u"--line"_s,         u"--accent"_s,       u"--accent-2"_s,  u"--border"_s,     u"--shadow"_s,
    u"--link"_s,         u"--link-hover"_s,   u"--quote-bg"_s,  u"--quote-ink"_s,  u"--code-bg"_s,
    u"--code-ink"_s,     u"--selection"_s,    u"--highlight"_s, u"--toolbar-bg"_s, u"--toolbar-ink"_s,
    u"--chip-bg"_s,      u"--chip-ink"_s,     u"--divider"_s,   u"--heading"_s,    u"--subheading"_s,
    u"--caption"_s,      u"--footnote"_s,     u"--button-bg"_s, u"--button-ink"_s, u"--badge"_s,
    u"--warning"_s,      u"--danger"_s,       u"--success"_s,   u"--overlay"_s,    u"--scrollbar"_s,
    u"--focus-ring"_s,   u"--page-edge"_s,    u"--ruby"_s,      u"--annotation"_s, u"--progress"_s,
    u"--cover-tint"_s,   u"--font-body"_s,    u"--radius"_s,    u"--menu-bg"_s,    u"--menu-ink"_s,
    u"--tab-active"_s,   u"--tab-idle"_s,     u"--note-bg"_s,   u"--note-ink"_s,   u"--mark"_s,
    u"--table-head"_s,   u"--table-stripe"_s, u"--input-bg"_s,  u"--input-ink"_s,  u"--placeholder"_s,
    u"--tooltip-bg"_s,   u"--tooltip-ink"_s,  u"--bookmark"_s,  u"--search-hit"_s, u"--page-number"_s,
    u"--reading-line"_s, u"--gutter"_s,
};

const QStringList nameWords = {u"晨雾"_s,  u"夜读"_s, u"青瓷"_s,   u"松烟"_s, u"Mist"_s,  u"Paper"_s,
                               u"琥珀"_s,  u"霜降"_s, u"Harbor"_s, u"墨竹"_s, u"Dune"_s,  u"雨巷"_s,
                               u"Ember"_s, u"竹影"_s, u"Slate"_s,  u"桃夭"_s, u"Fjord"_s, u"秋水"_s};

const QStringList namedColours = {u"white"_s,     u"black"_s,     u"ivory"_s,      u"linen"_s,
                                  u"slategray"_s, u"steelblue"_s, u"darkorange"_s, u"seashell"_s,
                                  u"gainsboro"_s, u"indianred"_s, u"teal"_s,       u"transparent"_s};

// Selectors and properties are drawn independently of each other, so one rule may repeat a
// property and one sheet may repeat a selector.
const QStringList selectors = {u".chapter h1"_s, u".chapter h2"_s,   u".chapter p"_s,  u"blockquote"_s,
                               u".toolbar"_s,    u".footnote"_s,     u"ruby rt"_s,     u"pre code"_s,
                               u"table th"_s,    u".note"_s,         u"::selection"_s, u".bookmark"_s,
                               u"a:hover"_s,     u".progress-bar"_s, u"hr"_s,          u".cover img"_s};

const QStringList properties = {u"color"_s,          u"background"_s,    u"border-left"_s,
                                u"letter-spacing"_s, u"line-height"_s,   u"text-indent"_s,
                                u"box-shadow"_s,     u"border-radius"_s, u"font-weight"_s,
                                u"opacity"_s,        u"padding"_s,       u"text-decoration-color"_s};

} // namespace

SampleThemes::SampleThemes(quint32 seed)
    : m_random(seed)
{
}

ThemePack SampleThemes::next()
{
    // Raised before anything else, so the first theme is number 1. The id, the name and extraCSS()
    // below all read this value.
    ++m_serial;
    ThemePack pack;
    // Eight random hex digits, then the serial in twelve decimal digits: theme 7 ends in
    // 000000000007. The serial keeps ids apart within one generator even if the random part
    // repeats.
    pack.id = QStringLiteral("%1-bench-4000-8000-%2")
                  .arg(m_random.generate(), 8, 16, QLatin1Char('0'))
                  .arg(m_serial, 12, 10, QLatin1Char('0'));
    // The two words are drawn separately and may be the same; the serial still makes the name
    // unique.
    pack.name = nameWords[m_random.bounded(nameWords.size())] + u' ' +
                nameWords[m_random.bounded(nameWords.size())] + u' ' + QString::number(m_serial);
    pack.author = m_random.bounded(3) == 0 ? u"Reader %1"_s.arg(m_random.bounded(3000))
                                           : u"读者 %1"_s.arg(m_random.bounded(3000));
    pack.packDescription =
        m_random.bounded(2) ? u"适合长时间阅读的配色，低对比度，护眼。第 %1 版。"_s.arg(m_serial) : QString();
    pack.version = 1 + m_random.bounded(5);
    // Days stop at 28, so the date exists in whichever month is drawn. Each field is padded to two
    // digits.
    pack.createdAt = u"2026-%1-%2T%3:%4:00Z"_s.arg(1 + m_random.bounded(12), 2, 10, QLatin1Char('0'))
                         .arg(1 + m_random.bounded(28), 2, 10, QLatin1Char('0'))
                         .arg(m_random.bounded(24), 2, 10, QLatin1Char('0'))
                         .arg(m_random.bounded(60), 2, 10, QLatin1Char('0'));
    // bounded(31) gives 0 to 30, hence 30 to 60 entries.
    pack.light = palette(30 + m_random.bounded(31));
    // One theme in ten keeps an empty dark palette. Those themes also skip the draws a dark
    // palette would have used.
    if (m_random.bounded(10) != 0)
        pack.dark = palette(30 + m_random.bounded(31));
    pack.extraCSS = extraCSS();
    // Padding to 16 digits before repeating keeps the length at 64 even when the random number has
    // leading zeros.
    pack.signature = QString::number(m_random.generate64(), 16).rightJustified(16, u'0').repeated(4);
    return pack;
}

// Continues from where the generator stands: make(2) followed by make(3) gives serials 1 to 2,
// then 3 to 5.
QList<ThemePack> SampleThemes::make(int count)
{
    QList<ThemePack> packs;
    packs.reserve(count);
    for (int i = 0; i < count; ++i)
        packs.append(next());
    return packs;
}

Palette SampleThemes::palette(int entries)
{
    Palette palette;
    // The second condition caps the palette at the size of the name table, whatever count is asked
    // for.
    for (int i = 0; i < entries && i < variableNames.size(); ++i) {
        const QString& name = variableNames[i];
        if (name == u"--font-body"_s)
            palette.insert(name, u"\"Noto Serif SC\", serif"_s);
        else if (name == u"--radius"_s)
            palette.insert(name, u"%1px"_s.arg(2 + m_random.bounded(14)));
        else if (i > 4 && m_random.bounded(8) == 0)
            palette.insert(name, u"var(%1)"_s.arg(variableNames[m_random.bounded(5)]));
        else
            palette.insert(name, colour());
    }
    return palette;
}

QString SampleThemes::colour()
{
    // Each call draws anew, so the three channels of a colour are independent.
    const auto channel = [this] { return m_random.bounded(256); };
    // Cases 0 to 4 take a tenth of the colours each; the default takes the other half, as hex.
    switch (m_random.bounded(10)) {
    case 0:
        return u"rgba(%1, %2, %3, 0.%4)"_s.arg(channel()).arg(channel()).arg(channel()).arg(
            m_random.bounded(1, 10));
    case 1:
        return u"rgb(%1 %2 %3)"_s.arg(channel()).arg(channel()).arg(channel());
    case 2:
        return u"hsl(%1 %2% %3%)"_s.arg(m_random.bounded(360))
            .arg(m_random.bounded(101))
            .arg(m_random.bounded(101));
    case 3:
        // Lightness runs from 20 to 97 percent, chroma from 0 to 0.29 and hue from 0 to 359.
        return u"oklch(%1% %2 %3)"_s.arg(m_random.bounded(20, 98))
            .arg(double(m_random.bounded(0, 30)) / 100.0)
            .arg(m_random.bounded(360));
    case 4:
        return namedColours[m_random.bounded(namedColours.size())];
    default:
        // Padded to six digits, so a small number is still a full colour: 255 becomes #0000FF.
        return u"#%1"_s.arg(m_random.bounded(0x1000000), 6, 16, QLatin1Char('0')).toUpper();
    }
}

QString SampleThemes::extraCSS()
{
    // A third have none; the others write a few rules of their own, up to about 2 KB.
    if (m_random.bounded(3) == 0)
        return {};
    // The serial in this comment makes each sheet that isn't empty differ from the others of the
    // same generator.
    QString css = u"/* %1 */\n"_s.arg(m_serial);
    const int rules = 1 + m_random.bounded(40);
    for (int rule = 0; rule < rules; ++rule) {
        css += selectors[m_random.bounded(selectors.size())] + u" { "_s;
        const int declarations = 1 + m_random.bounded(3);
        for (int d = 0; d < declarations; ++d) {
            css += properties[m_random.bounded(properties.size())] + u": "_s;
            // Half the values are references, drawn from the whole name table and not from the
            // theme's own palette, so one may name a variable the theme doesn't define. The rest
            // are lengths from 0.0em to 2.99em; draws of 1 and 5 give 1.5em. Neither is matched to
            // the property it follows.
            css += m_random.bounded(2)
                       ? u"var(%1)"_s.arg(variableNames[m_random.bounded(variableNames.size())])
                       : u"%1.%2em"_s.arg(m_random.bounded(3)).arg(m_random.bounded(100));
            css += u"; "_s;
        }
        css += u"}\n"_s;
    }
    return css;
}

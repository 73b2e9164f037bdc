/*
 * Makes theme packs for benchmarks from a seed, each numbered by a serial that next() raises.
 * next() draws the pack's details and has palette() fill one or two palettes with values from
 * colour(), while make() collects a run of such packs. The random stream is shared by all of these
 * steps, so changing the order or number of draws gives different themes for the same seed.
 */
#include "ThemeGenerator.h"

using namespace Qt::StringLiterals;

namespace {

// Palettes take names from the front of this list, so moving a name changes how often it appears.
// The first eight, up to --border, are in every palette next() makes.
const QStringList variableNames = {
    u"--bg"_s,         u"--ink"_s,       u"--card"_s,       u"--blue"_s,        u"--muted"_s,
    u"--accent"_s,     u"--accent-2"_s,  u"--border"_s,     u"--shadow"_s,      u"--link"_s,
    u"--link-hover"_s, u"--quote-bg"_s,  u"--quote-ink"_s,  u"--code-bg"_s,     u"--code-ink"_s,
    u"--selection"_s,  u"--highlight"_s, u"--toolbar-bg"_s, u"--toolbar-ink"_s, u"--chip-bg"_s,
    u"--chip-ink"_s,   u"--divider"_s,   u"--heading"_s,    u"--subheading"_s,  u"--caption"_s,
    u"--footnote"_s,   u"--button-bg"_s, u"--button-ink"_s, u"--badge"_s,       u"--warning"_s,
    u"--danger"_s,     u"--success"_s,   u"--overlay"_s,    u"--scrollbar"_s,   u"--focus-ring"_s,
    u"--page-edge"_s,  u"--ruby"_s,      u"--annotation"_s, u"--progress"_s,    u"--cover-tint"_s,
    u"--font-body"_s,  u"--radius"_s,
};

const QStringList nameWords = {u"晨雾"_s,  u"夜读"_s, u"青瓷"_s, u"松烟"_s,   u"Mist"_s,
                               u"Paper"_s, u"琥珀"_s, u"霜降"_s, u"Harbor"_s, u"墨竹"_s};

// Ends in a newline so that repeated copies join cleanly. Its var() names are fixed while palettes
// vary in length: --heading is the 23rd name, so a palette of 22 entries or fewer doesn't define
// it.
const QString cssBlock = uR"(.chapter h1 { color: var(--heading); letter-spacing: .02em; }
.chapter p { line-height: 1.75; text-indent: 2em; }
blockquote { background: var(--quote-bg); border-left: 3px solid var(--accent); }
/* reader chrome */
.toolbar { backdrop-filter: blur(12px); background: var(--toolbar-bg); }
)"_s;

} // namespace

ThemeGenerator::ThemeGenerator(quint32 seed)
    : m_random(seed)
{
}

ThemePack ThemeGenerator::next()
{
    ++m_serial;
    ThemePack pack;
    // The serial, padded to twelve digits, keeps ids distinct within one generator whatever the
    // random half is.
    pack.id = QStringLiteral("%1-bench-4000-8000-%2")
                  .arg(m_random.generate(), 8, 16, QLatin1Char('0'))
                  .arg(m_serial, 12, 10, QLatin1Char('0'));
    pack.name = nameWords[m_random.bounded(nameWords.size())] + u' ' + QString::number(m_serial);
    // A third of the packs share one fixed author; the others are spread over 500 numbered ones.
    pack.author = m_random.bounded(3) == 0 ? u"绘匣"_s : u"读者 %1"_s.arg(m_random.bounded(500));
    pack.packDescription = m_random.bounded(2) ? u"适合长时间阅读的配色，低对比度，护眼。"_s : QString();
    pack.version = 1 + m_random.bounded(5);
    pack.createdAt = u"2026-%1-%2T08:30:00Z"_s.arg(1 + m_random.bounded(12), 2, 10, QLatin1Char('0'))
                         .arg(1 + m_random.bounded(28), 2, 10, QLatin1Char('0'));
    // bounded(33) gives 0 to 32, hence 8 to 40 entries.
    pack.light = palette(8 + m_random.bounded(33));
    // A quarter of the themes keep an empty dark palette and make no draws for it.
    if (m_random.bounded(4) != 0)
        pack.dark = palette(8 + m_random.bounded(33));
    // A third of the themes carry one to three copies of the same block, so their sheets differ
    // only in length.
    if (m_random.bounded(3) == 0)
        pack.extraCSS = cssBlock.repeated(1 + m_random.bounded(3));
    pack.signature = QString::number(m_random.generate64(), 16).repeated(4).left(64);
    return pack;
}

// Doesn't restart the stream or the serial, so a second call gives new themes.
QList<ThemePack> ThemeGenerator::make(int count)
{
    QList<ThemePack> packs;
    packs.reserve(count);
    for (int i = 0; i < count; ++i)
        packs.append(next());
    return packs;
}

Palette ThemeGenerator::palette(int entries)
{
    Palette palette;
    for (int i = 0; i < entries && i < variableNames.size(); ++i) {
        const QString& name = variableNames[i];
        if (name == u"--font-body"_s)
            palette.insert(name, u"\"Noto Serif SC\", serif"_s);
        else if (name == u"--radius"_s)
            palette.insert(name, u"12px"_s);
        else
            palette.insert(name, colour());
    }
    return palette;
}

QString ThemeGenerator::colour()
{
    // One colour in five is rgba() with an alpha of 0.1 to 0.9, since the upper bound of
    // bounded(1, 10) is left out.
    if (m_random.bounded(5) == 0)
        return u"rgba(%1, %2, %3, 0.%4)"_s.arg(m_random.bounded(256))
            .arg(m_random.bounded(256))
            .arg(m_random.bounded(256))
            .arg(m_random.bounded(1, 10));
    // The bound is one above FFFFFF and the padding is six digits, so the result is always a full
    // hex colour: 4660 becomes #001234.
    return u"#%1"_s.arg(m_random.bounded(0x1000000), 6, 16, QLatin1Char('0')).toUpper();
}

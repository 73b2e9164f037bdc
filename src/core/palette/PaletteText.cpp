/*
 * Turns a palette into editor text or CSS declarations, and reads editor text back. Both writers
 * take their order from orderedPaletteEntries, so equal palettes are written alike. Reading splits
 * the text into lines and hands each to entryOf, which either yields one entry or leaves the line
 * out. The starting palettes for light and dark are kept here too.
 */
#include "PaletteText.h"

#include "core/model/PaletteOrder.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Tabs and space separators (Unicode Zs); line breaks are not whitespace here.
bool isBlank(QChar c)
{
    // A tab is a control character in Unicode, not a space separator, so it needs its own test.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Returns a view into the caller's text, which must outlive it.
QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

namespace PaletteText {

QString paletteText(const Palette& palette)
{
    QStringList lines;
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette))
        lines.append(entry.key() + u": "_s + entry.value());
    return lines.join(u'\n');
}

std::optional<Palette::Entry> entryOf(QStringView raw)
{
    const QStringView line = trimmed(raw);
    // The first colon ends the key and later ones belong to the value: " --a : x:y " gives "--a"
    // and "x:y".
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView key = trimmed(line.first(colon));
    const QStringView value = trimmed(line.sliced(colon + 1));
    if (!key.startsWith(u"--") || value.isEmpty())
        return std::nullopt;
    return Palette::Entry{key.toString(), value.toString()};
}

Palette parsePalette(const QString& text)
{
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    // Repeated keys are kept in the order of the text, which the rule that a later line wins
    // depends on.
    QList<Palette::Entry> entries;
    for (QStringView raw : QStringView(text).split(lineBreak, Qt::SkipEmptyParts)) {
        if (std::optional<Palette::Entry> entry = entryOf(raw))
            entries.append(std::move(*entry));
    }
    return Palette::fromEntries(std::move(entries));
}

// Values go in exactly as stored, with no escaping; previewPage escapes the result before it
// enters a page.
QString cssDeclarations(const Palette& palette)
{
    QString css;
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette))
        css += entry.key() + u':' + entry.value() + u';';
    return css;
}

// Built on the first call and shared by later callers through the reference.
const Palette& defaultLight()
{
    static const Palette palette = {
        {u"--bg"_s, u"#F2F3F5"_s},    {u"--blue"_s, u"#3A6FE0"_s},  {u"--card"_s, u"#FFFFFF"_s},
        {u"--field"_s, u"#FAFBFC"_s}, {u"--ink"_s, u"#1C1F24"_s},   {u"--line"_s, u"#E2E5E9"_s},
        {u"--muted"_s, u"#8C929C"_s}, {u"--soft2"_s, u"#E9ECF0"_s},
    };
    return palette;
}

const Palette& defaultDark()
{
    static const Palette palette = {
        {u"--bg"_s, u"#13151A"_s},    {u"--blue"_s, u"#7FA8F5"_s},  {u"--card"_s, u"#1E2128"_s},
        {u"--field"_s, u"#181B21"_s}, {u"--ink"_s, u"#ECF0F5"_s},   {u"--line"_s, u"#333842"_s},
        {u"--muted"_s, u"#929AA6"_s}, {u"--soft2"_s, u"#282D36"_s},
    };
    return palette;
}

} // namespace PaletteText

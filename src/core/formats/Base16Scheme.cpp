/*
 * Converts Base16 and Base24 YAML to a ThemePack and back. Reading splits the bytes at `---`
 * lines, hands each document to SchemeYaml and fills one mode's palette per scheme; two schemes of
 * opposite modes are merged into one pack. Writing resolves each mapped variable to a colour,
 * derives the slots that have no variable, and emits the YAML. Both directions walk the same
 * `mapping` table, so a change there alters what is read as well as what is written.
 */
#include "Base16Scheme.h"

#include "core/colour/ColourSpace.h"
#include "core/colour/CssColour.h"
#include "core/model/OutsideText.h"
#include "core/model/ThemeLimits.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/PaletteReferences.h"
#include "core/palette/PaletteText.h"

#include "SchemeYaml.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using Map = QHash<QString, QString>;

// A key that is present with an empty value gives an empty string, not none, so the value_or()
// fallbacks in readOne() apply only to absent keys.
std::optional<QString> text(const Map& map, const QString& key)
{
    const auto found = map.constFind(key);
    return found == map.cend() ? std::nullopt : std::optional(*found);
}

// "2b303b" or "#2b303b" as "#2B303B"; none for anything else.
std::optional<QString> colour(const Map& map, const QString& key)
{
    // Exactly six digits: "#fff" and an eight-digit colour with alpha both fail, and readOne()
    // then lists the slot as missing.
    static const QRegularExpression hex(u"^#?([0-9A-Fa-f]{6})$"_s);
    const std::optional<QString> value = text(map, key);
    if (!value)
        return std::nullopt;
    const QRegularExpressionMatch match = hex.match(value->trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return u'#' + match.captured(1).toUpper();
}

// A YAML double-quoted scalar: the escapes our reader and YAML's take.
QString quoted(const QString& text)
{
    QString out = u"\""_s;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            out += u'\\' + QString(c);
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 || u == 0xFEFF)
            out += u"\\u%1"_s.arg(int(u), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out + u'"';
}

QString hexOf(const ColourSpace::Rgb& rgb)
{
    // Cuts to '#' and six digits, the only length colour() accepts when the scheme is read back.
    return ColourSpace::toCss(rgb).hex().first(7).toLower();
}

// `amount` of the way from a to b, in sRGB.
ColourSpace::Rgb blend(const ColourSpace::Rgb& a, const ColourSpace::Rgb& b, double amount)
{
    return {a.r + (b.r - a.r) * amount, a.g + (b.g - a.g) * amount, a.b + (b.b - a.b) * amount};
}

} // namespace

namespace Base16Scheme {

// One scheme: the text of one document.
static std::optional<Read> readOne(const QByteArray& yaml);

std::optional<Read> read(const QByteArray& yaml)
{
    // A stream of two schemes, a light and a dark one, is one theme of both modes.
    QList<QByteArray> documents;
    // Whether the current document has a line other than blanks, `#` comments and `---`. A marker
    // splits only after such a line: "# note", "---", "scheme: x", "---", "scheme: y" makes two
    // documents, since the first marker comes before any content.
    bool content = false;
    for (const QByteArray& line : yaml.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed == "---" && content) {
            documents.append(QByteArray());
            content = false;
            continue;
        }
        if (documents.isEmpty())
            documents.append(QByteArray());
        documents.last() += line + '\n';
        content = content || (!trimmed.isEmpty() && !trimmed.startsWith('#') && trimmed != "---");
    }
    if (documents.size() == 2) {
        std::optional<Read> first = readOne(documents[0]);
        std::optional<Read> second = readOne(documents[1]);
        // readOne() fills a single mode, so equal emptiness of `light` means that both schemes are
        // light or both are dark, and one would have to overwrite the other.
        if (!first || !second || first->pack.light.isEmpty() == second->pack.light.isEmpty())
            return std::nullopt;
        static const QRegularExpression modeWord(u"\\s+(?:light|dark)$"_s,
                                                 QRegularExpression::CaseInsensitiveOption);
        // Undoes the suffix write() adds for a theme of both modes, so the two must change
        // together: "Mist Light" and "Mist Dark" both reduce to "Mist". When the remainders
        // differ, the first scheme's full name stays.
        const QString name = QString(first->pack.name).remove(modeWord);
        if (name == QString(second->pack.name).remove(modeWord) && !name.isEmpty())
            first->pack.name = name;
        (first->pack.light.isEmpty() ? first->pack.light : first->pack.dark) =
            first->pack.light.isEmpty() ? second->pack.light : second->pack.dark;
        // The first scheme now carries both palettes; its author is the one kept, while the notes
        // of both are shown.
        first->notes += second->notes;
        return first;
    }
    return documents.size() > 2 ? std::nullopt : readOne(yaml);
}

std::optional<Read> readOne(const QByteArray& yaml)
{
    const std::optional<SchemeYaml::Document> document = SchemeYaml::read(yaml);
    if (!document)
        return std::nullopt;
    const Map& root = document->top;
    // The newer layout keeps the slots under palette:, the classic one at the top.
    const Map& palette = document->mappings.contains(u"palette"_s) ? document->mappings[u"palette"_s] : root;
    // The ground and the text colour are the least a scheme must have. The lightness test further
    // down dereferences base00 without checking, so this test has to come before it.
    if (!colour(palette, u"base00"_s) || !colour(palette, u"base05"_s))
        return std::nullopt;

    Read result;
    const QString name =
        text(root, u"name"_s).value_or(text(root, u"scheme"_s).value_or(QString())).trimmed();
    result.pack.name = OutsideText::cut(OutsideText::wellFormed(name.isEmpty() ? u"Base16 配色"_s : name),
                                        ThemeLimits::nameLength);
    result.pack.author =
        OutsideText::cut(OutsideText::wellFormed(text(root, u"author"_s).value_or(QString()).trimmed()),
                         ThemeLimits::nameLength);

    QList<Palette::Entry> entries;
    QStringList missing;
    // Counts by variable, not by slot: a valid base01 adds both --card and --field, while an
    // invalid one is named only once in `missing`.
    for (const Slot& slot : mapping) {
        if (const std::optional<QString> value = colour(palette, QString::fromLatin1(slot.slot)))
            entries.append({QString::fromLatin1(slot.variable), *value});
        else if (!missing.contains(QString::fromLatin1(slot.slot)))
            missing.append(QString::fromLatin1(slot.slot));
    }
    QStringList unused;
    for (auto it = palette.cbegin(); it != palette.cend(); ++it) {
        const QString& slot = it.key();
        const bool mapped = std::any_of(mapping.begin(), mapping.end(),
                                        [&slot](const Slot& s) { return slot == QLatin1String(s.slot); });
        // In the classic layout `palette` is the whole top level, so the prefix keeps keys such as
        // `scheme` and `author` out of the note. base06 and base07 land here whenever they are
        // present.
        if (slot.startsWith(u"base"_s) && !mapped)
            unused.append(slot);
    }
    // The hash has no order of its own; the notes name the slots in the scheme's.
    unused.sort();

    // A given variant decides alone, and anything but "light" means dark. Without one the ground
    // decides: #2B303B has an OKLab lightness of roughly 0.3, below 0.5, so it goes to dark.
    const std::optional<QString> variant = text(root, u"variant"_s);
    const bool light =
        variant
            ? variant->trimmed().toLower() == u"light"_s
            : ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(*colour(palette, u"base00"_s)))).L >
                  0.5;
    (light ? result.pack.light : result.pack.dark) = Palette::fromEntries(entries);
    // Only a label for the note on unused slots. When the scheme names no system, the presence of
    // base10 marks it as base24.
    const QString system =
        text(root, u"system"_s).value_or(unused.contains(u"base10"_s) ? u"base24"_s : u"base16"_s);
    result.notes.append(u"%1 个变量放进%2配色（%3）"_s.arg(entries.size())
                            .arg(light ? u"浅色"_s : u"深色"_s)
                            .arg(variant ? u"variant: %1"_s.arg(variant->trimmed()) : u"按 base00 的明暗"_s));
    if (!missing.isEmpty())
        result.notes.append(u"缺少或无效：%1"_s.arg(missing.join(u"、"_s)));
    if (!unused.isEmpty())
        result.notes.append(u"%1 未用：%2"_s.arg(system, unused.join(u"、"_s)));
    return result;
}

QByteArray write(const ThemePack& pack, Appearance mode, System system)
{
    const bool light = mode == Appearance::Light;
    const Palette& palette = light ? pack.light : pack.dark;
    const Palette& fallback = light ? PaletteText::defaultLight() : PaletteText::defaultDark();
    // A slot's colour: the theme's, else the page's default; none when neither is a colour.
    const auto colourOf = [&](const QString& variable) -> std::optional<CssColour> {
        for (const Palette* from : {&palette, &fallback}) {
            if (const std::optional<CssColour> colour =
                    CssColour::parse(PaletteReferences::value(*from, variable)))
                return colour;
        }
        return std::nullopt;
    };
    // Resolved before the slots because each one is laid over it; the written hex has no alpha, so
    // translucency must be flattened here.
    const CssColour groundColour = colourOf(u"--bg"_s).value_or(CssColour{});
    const ColourSpace::Rgb ground = ColourSpace::fromCss(groundColour);
    QHash<QString, ColourSpace::Rgb> slots;
    for (const Slot& slot : mapping) {
        const QString name = QString::fromLatin1(slot.slot);
        if (slots.contains(name))
            continue; // base01 is --card; --field comes back from it
        const std::optional<CssColour> colour = colourOf(QString::fromLatin1(slot.variable));
        // With no colour from either palette the slot is left out of the output rather than
        // written as a made-up value.
        if (!colour)
            continue;
        slots.insert(name, ColourSpace::fromCss(ContrastCheck::over(*colour, groundColour)));
    }
    // Slots the page has no variable for, in the roles the scheme gives them.
    const ColourSpace::Rgb extreme = light ? ColourSpace::Rgb{0, 0, 0} : ColourSpace::Rgb{1, 1, 1};
    // Must follow the mapping loop, which puts base05 in place. The text moves away from the
    // ground: in dark mode a channel of 0.5 becomes 0.7 in base06 and 0.9 in base07; in light mode
    // it becomes 0.3 and 0.1.
    const ColourSpace::Rgb ink = slots.value(u"base05"_s);
    slots.insert(u"base06"_s, blend(ink, extreme, 0.4));
    slots.insert(u"base07"_s, blend(ink, extreme, 0.8));
    if (system == System::Base24) {
        // The opposite end from `extreme`: the ground moves further from the text. In dark mode a
        // channel of 0.1 becomes 0.07 in base10 and 0.04 in base11.
        const ColourSpace::Rgb deep = light ? ColourSpace::Rgb{1, 1, 1} : ColourSpace::Rgb{0, 0, 0};
        slots.insert(u"base10"_s, blend(ground, deep, 0.3));
        slots.insert(u"base11"_s, blend(ground, deep, 0.6));
        // Bright accents: further from the ground, hue and chroma kept as the gamut allows.
        const std::pair<const char*, const char*> bright[] = {{"base12", "base08"}, {"base13", "base0A"},
                                                              {"base14", "base0B"}, {"base15", "base0C"},
                                                              {"base16", "base0D"}, {"base17", "base0E"}};
        for (const auto& [to, from] : bright) {
            ColourSpace::Lch lch =
                ColourSpace::oklch(ColourSpace::oklab(slots.value(QString::fromLatin1(from))));
            // Light mode darkens and dark mode lightens. The clamp holds the result in range: 0.95
            // in dark mode would reach 1.03 and stops at 1.0.
            lch.L = std::clamp(lch.L + (light ? -0.08 : 0.08), 0.0, 1.0);
            slots.insert(QString::fromLatin1(to), ColourSpace::reduceChroma(lch));
        }
    }
    const bool both = !pack.light.isEmpty() && !pack.dark.isEmpty();
    // The suffix appears only when both palettes are filled, since each call writes a single mode
    // and the two results need distinct names.
    const QString name = pack.name + (both ? (light ? u" Light"_s : u" Dark"_s) : QString());
    // One arg() call with all four strings replaces the markers in a single pass, so a pack name
    // containing "%3" is written as it is.
    QString out = u"system: %1\nname: %2\nauthor: %3\nvariant: %4\npalette:\n"_s.arg(
        quoted(system == System::Base24 ? u"base24"_s : u"base16"_s), quoted(name), quoted(pack.author),
        quoted(light ? u"light"_s : u"dark"_s));
    // Hash keys come in no fixed order; sorting makes the output repeatable and gives base00 to
    // base09, base0A to base0F, then base10 onwards.
    QStringList names = slots.keys();
    names.sort();
    for (const QString& slot : std::as_const(names))
        out += u"  %1: \"%2\"\n"_s.arg(slot, hexOf(slots.value(slot)));
    return out.toUtf8();
}

} // namespace Base16Scheme

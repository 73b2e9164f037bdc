#include "Base16Scheme.h"

#include "core/colour/ColourSpace.h"
#include "core/colour/CssColour.h"
#include "core/model/OutsideText.h"
#include "core/model/ThemeLimits.h"

#include "SchemeYaml.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using Map = QHash<QString, QString>;

std::optional<QString> text(const Map& map, const QString& key)
{
    const auto found = map.constFind(key);
    return found == map.cend() ? std::nullopt : std::optional(*found);
}

// "2b303b" or "#2b303b" as "#2B303B"; none for anything else.
std::optional<QString> colour(const Map& map, const QString& key)
{
    static const QRegularExpression hex(u"^#?([0-9A-Fa-f]{6})$"_s);
    const std::optional<QString> value = text(map, key);
    if (!value)
        return std::nullopt;
    const QRegularExpressionMatch match = hex.match(value->trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return u'#' + match.captured(1).toUpper();
}

} // namespace

namespace Base16Scheme {

std::optional<Read> read(const QByteArray& yaml)
{
    const std::optional<SchemeYaml::Document> document = SchemeYaml::read(yaml);
    if (!document)
        return std::nullopt;
    const Map& root = document->top;
    // The newer layout keeps the slots under palette:, the classic one at the top.
    const Map& palette = document->mappings.contains(u"palette"_s) ? document->mappings[u"palette"_s] : root;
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
        if (slot.startsWith(u"base"_s) && !mapped)
            unused.append(slot);
    }
    // The hash has no order of its own; the notes name the slots in the scheme's.
    unused.sort();

    const std::optional<QString> variant = text(root, u"variant"_s);
    const bool light =
        variant
            ? variant->trimmed().toLower() == u"light"_s
            : ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(*colour(palette, u"base00"_s)))).L >
                  0.5;
    (light ? result.pack.light : result.pack.dark) = Palette::fromEntries(entries);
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

} // namespace Base16Scheme

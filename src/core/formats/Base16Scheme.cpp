#include "Base16Scheme.h"

#include "model/ColourSpace.h"
#include "model/TextLimits.h"
#include "model/ThemeLimits.h"

#include <QRegularExpression>

#include <yaml-cpp/yaml.h>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> text(const YAML::Node& node)
{
    if (!node || !node.IsScalar())
        return std::nullopt;
    return QString::fromStdString(node.Scalar());
}

// "2b303b" or "#2b303b" as "#2B303B"; none for anything else.
std::optional<QString> colour(const YAML::Node& node)
{
    static const QRegularExpression hex(u"^#?([0-9A-Fa-f]{6})$"_s);
    const std::optional<QString> value = text(node);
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
    YAML::Node root;
    try {
        root = YAML::Load(yaml.toStdString());
    } catch (const YAML::Exception&) {
        return std::nullopt;
    }
    if (!root.IsMap())
        return std::nullopt;
    // The newer layout keeps the slots under palette:, the classic one at the top.
    const YAML::Node palette = root["palette"] && root["palette"].IsMap() ? root["palette"] : root;
    if (!colour(palette["base00"]) || !colour(palette["base05"]))
        return std::nullopt;

    Read result;
    const QString name = text(root["name"]).value_or(text(root["scheme"]).value_or(QString())).trimmed();
    result.pack.name = TextLimits::cut(TextLimits::wellFormed(name.isEmpty() ? u"Base16 配色"_s : name),
                                       ThemeLimits::nameLength);
    result.pack.author = TextLimits::cut(
        TextLimits::wellFormed(text(root["author"]).value_or(QString()).trimmed()), ThemeLimits::nameLength);

    QList<Palette::Entry> entries;
    QStringList missing;
    for (const Slot& slot : mapping) {
        if (const std::optional<QString> value = colour(palette[slot.slot]))
            entries.append({QString::fromLatin1(slot.variable), *value});
        else if (!missing.contains(QString::fromLatin1(slot.slot)))
            missing.append(QString::fromLatin1(slot.slot));
    }
    QStringList unused;
    for (const auto& entry : palette) {
        const QString slot = QString::fromStdString(entry.first.as<std::string>(""));
        const bool mapped = std::any_of(mapping.begin(), mapping.end(),
                                        [&slot](const Slot& s) { return slot == QLatin1String(s.slot); });
        if (slot.startsWith(u"base"_s) && !mapped)
            unused.append(slot);
    }

    const std::optional<QString> variant = text(root["variant"]);
    const bool light =
        variant
            ? variant->trimmed().toLower() == u"light"_s
            : ColourSpace::oklab(ColourSpace::fromCss(*CssColor::parse(*colour(palette["base00"])))).L > 0.5;
    (light ? result.pack.light : result.pack.dark) = Palette::fromEntries(entries);
    const QString system =
        text(root["system"]).value_or(unused.contains(u"base10"_s) ? u"base24"_s : u"base16"_s);
    result.notes.append(u"%1 个变量放进%2配色（%3）"_s.arg(entries.size())
                            .arg(light ? u"浅色"_s : u"深色"_s)
                            .arg(variant ? u"variant: %1"_s.arg(variant->trimmed()) : u"按 base00 的明暗"_s));
    result.notes.append(light ? u"深色沿用浅色"_s : u"没有浅色配色"_s);
    if (!missing.isEmpty())
        result.notes.append(u"缺少或无效：%1"_s.arg(missing.join(u"、"_s)));
    if (!unused.isEmpty())
        result.notes.append(u"%1 未用：%2"_s.arg(system, unused.join(u"、"_s)));
    return result;
}

} // namespace Base16Scheme

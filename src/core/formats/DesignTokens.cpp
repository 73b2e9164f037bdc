#include "DesignTokens.h"

#include "core/colour/ColourSpace.h"
#include "core/colour/CssColour.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonValues.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"
#include "core/palette/PaletteReferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString extension = QString::fromUtf16(DesignTokens::extensionKey);

// Six decimals still tell all 256 channel steps apart: 128 / 255 = 0.50196078… is written as
// 0.501961.
QJsonValue rounded(double value)
{
    return std::round(value * 1e6) / 1e6;
}

// The module's colour object for an sRGB colour.
QJsonObject colourValue(const CssColour& colour)
{
    // Components run from 0 to 1, hence the division by 255. Seven characters of hex are the "#"
    // and six digits that cssOfColour() accepts; transparency goes in "alpha" instead.
    QJsonObject value{
        {u"colorSpace"_s, u"srgb"_s},
        {u"components"_s,
         QJsonArray{rounded(colour.red / 255), rounded(colour.green / 255), rounded(colour.blue / 255)}},
        {u"hex"_s, colour.hex().first(7).toLower()},
    };
    if (colour.alpha < 1)
        value.insert(u"alpha"_s, rounded(colour.alpha));
    return value;
}

// A token name the module allows: no "{", "}" or ".", not starting with "$".
QString tokenName(const QString& variable)
{
    // Dots and braces would be taken for path separators and alias marks in "{light.x}". "--a.b"
    // becomes "a_b", so two variables can end on one name; modeGroup() tells those apart.
    QString name = variable.startsWith(u"--"_s) ? variable.mid(2) : variable;
    name.replace(u'{', u'_').replace(u'}', u'_').replace(u'.', u'_');
    // Catches "--", which leaves nothing, and "--$x", which becomes "_$x"; the readers skip
    // members that start with "$".
    if (name.isEmpty() || name.startsWith(u'$'))
        name.prepend(u'_');
    return name;
}

// Gives the variable when the value is one var() and nothing more: "var(--a)" gives "--a".
// "var(--a, red)" gives nothing, because an alias could not express the fallback.
std::optional<QString> referenced(const QString& value)
{
    static const QRegularExpression whole(u"^\\s*var\\(\\s*(--[^,\\s)]+)\\s*\\)\\s*$"_s);
    const QRegularExpressionMatch match = whole.match(value);
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

QJsonObject modeGroup(const Palette& palette, const QString& set)
{
    QJsonObject group;
    QJsonObject other;
    QHash<QString, QString> names; // variable → token name, unique
    QSet<QString> taken;
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        QString name = tokenName(entry.key());
        for (int n = 2; taken.contains(name); ++n)
            name = tokenName(entry.key()) + u'_' + QString::number(n);
        taken.insert(name);
        names.insert(entry.key(), name);
    }
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        const QString value = entry.value();
        QJsonObject ours{{u"css"_s, value}};
        if (names.value(entry.key()) != entry.key().mid(2))
            ours.insert(u"name"_s, entry.key());
        // An alias of an alias is one too, as long as the chain ends in a colour.
        const std::optional<QString> target = referenced(value);
        const bool colourTarget = target && palette.contains(*target) && *target != entry.key() &&
                                  CssColour::parse(PaletteReferences::value(palette, *target));
        if (const std::optional<CssColour> colour = CssColour::parse(value)) {
            group.insert(names.value(entry.key()),
                         QJsonObject{{u"$type"_s, u"color"_s},
                                     {u"$value"_s, colourValue(*colour)},
                                     {u"$extensions"_s, QJsonObject{{extension, ours}}}});
        } else if (colourTarget) {
            group.insert(names.value(entry.key()),
                         QJsonObject{{u"$type"_s, u"color"_s},
                                     {u"$value"_s, u"{%1.%2}"_s.arg(set, names.value(*target))},
                                     {u"$extensions"_s, QJsonObject{{extension, ours}}}});
        } else {
            other.insert(entry.key(), value);
        }
    }
    if (!other.isEmpty())
        group.insert(u"$extensions"_s, QJsonObject{{extension, QJsonObject{{u"other"_s, other}}}});
    return group;
}

// The record's fields and the extra CSS, which tokens have no place for.
QJsonObject recordOf(const ThemePack& pack)
{
    // The palettes are emptied in a copy, as modeGroup() writes them already, and the removals
    // below drop the members themselves. ourTheme() puts both back as empty objects before
    // decoding.
    ThemePack fields = pack;
    fields.light = {};
    fields.dark = {};
    QJsonObject record = QJsonDocument::fromJson(ThemePackCodec::encode(fields, false)).object();
    record.remove(u"light"_s);
    record.remove(u"dark"_s);
    return record;
}

QJsonObject themeGroup(const ThemePack& pack)
{
    QJsonObject theme;
    QString title = pack.name;
    if (!pack.author.isEmpty())
        title += u" · "_s + pack.author;
    theme.insert(u"$description"_s, title);
    theme.insert(u"$extensions"_s, QJsonObject{{extension, QJsonObject{{u"theme"_s, recordOf(pack)}}}});
    theme.insert(u"light"_s, modeGroup(pack.light, u"light"_s));
    if (!pack.dark.isEmpty())
        theme.insert(u"dark"_s, modeGroup(pack.dark, u"dark"_s));
    return theme;
}

// ---- reading ----

QString number(double value)
{
    QString text = QString::number(value, 'g', 10);
    return text;
}

// Keeps the CSS keyword "none"; anything else that is not a number counts as 0. With scale 255 a
// component of 0.2 gives "51", and with unit "%" a 50 gives "50%".
QString component(const QJsonValue& value, double scale = 1, const QString& unit = {})
{
    if (value.isString() && value.toString() == u"none"_s)
        return u"none"_s;
    return number(value.toDouble() * scale) + unit;
}

// The CSS text of the module's colour object; none when it is not one.
std::optional<QString> cssOfColour(const QJsonObject& colour)
{
    const QString space = colour.value(u"colorSpace"_s).toString();
    const QJsonArray c = colour.value(u"components"_s).toArray();
    if (c.size() != 3)
        return std::nullopt;
    const double alphaValue = colour.value(u"alpha"_s).toDouble(1);
    const QString alpha = alphaValue < 1 ? u" / "_s + number(alphaValue) : QString();
    const QString hex = colour.value(u"hex"_s).toString();
    static const QRegularExpression hexForm(u"^#[0-9A-Fa-f]{6}$"_s);
    if (space == u"srgb"_s) {
        // Hex is preferred for an opaque colour because rounded components do not scale back
        // exactly: 0.501961 × 255 gives 128.000055. Six digits have no room for alpha, so a
        // translucent colour goes through rgb().
        if (hexForm.match(hex).hasMatch() && alphaValue >= 1)
            return hex;
        return u"rgb(%1 %2 %3%4)"_s.arg(component(c[0], 255), component(c[1], 255), component(c[2], 255),
                                        alpha);
    }
    if (space == u"hsl"_s || space == u"hwb"_s)
        return u"%1(%2 %3 %4%5)"_s.arg(space, component(c[0]), component(c[1], 1, u"%"_s),
                                       component(c[2], 1, u"%"_s), alpha);
    if (space == u"lab"_s || space == u"lch"_s || space == u"oklab"_s || space == u"oklch"_s)
        return u"%1(%2 %3 %4%5)"_s.arg(space, component(c[0]), component(c[1]), component(c[2]), alpha);
    static const QStringList predefined = {u"srgb-linear"_s, u"display-p3"_s, u"a98-rgb"_s, u"prophoto-rgb"_s,
                                           u"rec2020"_s,     u"xyz-d65"_s,    u"xyz-d50"_s, u"xyz"_s};
    if (predefined.contains(space))
        return u"color(%1 %2 %3 %4%5)"_s.arg(space, component(c[0]), component(c[1]), component(c[2]), alpha);
    return std::nullopt;
}

// The same colour as far as the module's object keeps it: its hex (what an opaque colour is
// read from), or its components to a millionth of one, so that a fractional channel (10.5, read
// back as 10.49988) is the same on either side of a byte.
bool sameColour(const QString& a, const QString& b)
{
    const std::optional<CssColour> x = CssColour::parse(a);
    const std::optional<CssColour> y = CssColour::parse(b);
    if (!x || !y)
        return false;
    if (x->hex() == y->hex())
        return true;
    constexpr double channel = 0.01; // of 255
    constexpr double alpha = 1e-5;
    return std::abs(x->red - y->red) < channel && std::abs(x->green - y->green) < channel &&
           std::abs(x->blue - y->blue) < channel && std::abs(x->alpha - y->alpha) < alpha;
}

struct Reading {
    QList<Palette::Entry> light;
    QList<Palette::Entry> dark;
    QList<Palette::Entry> both;
    int tokens = 0;
    QStringList leftOut; // types with no CSS value
    // Tokens past what a palette may hold stop the walk: the file is refused for it, before any
    // of them is mapped or completed.
    QSet<QString> names[3]; // light, dark, both
    QString refused;
    // Tokens Studio's own format, before the module's: "value" and "type" without the "$".
    bool legacy = false;
};

// A file of tokens as Tokens Studio writes them by default: no "$value" anywhere, and tokens
// that hold both a "value" and a "type".
bool legacyKeys(const QJsonObject& group)
{
    bool legacyToken = false;
    const std::function<bool(const QJsonObject&, int)> modern = [&](const QJsonObject& at, int level) {
        if (at.contains(u"$value"_s))
            return true;
        if (at.contains(u"value"_s) && at.contains(u"type"_s))
            legacyToken = true;
        for (auto member = at.constBegin(); level < 64 && member != at.constEnd(); ++member) {
            if (member->isObject() && modern(member->toObject(), level + 1))
                return true;
        }
        return false;
    };
    return !modern(group, 0) && legacyToken;
}

std::optional<Appearance> modeSegment(const QString& segment)
{
    const QString lower = segment.toLower();
    if (lower == u"light"_s)
        return Appearance::Light;
    if (lower == u"dark"_s)
        return Appearance::Dark;
    return std::nullopt;
}

// "--color-background" for the path color.background, the mode segments left out.
QString variableOf(const QStringList& path)
{
    // Tokens and the aliases to them both get their names here, so they match: color.Light.text
    // main gives "--color-text-main", with the letter case kept.
    QStringList kept;
    for (const QString& segment : path) {
        if (!modeSegment(segment))
            kept.append(segment);
    }
    return u"--"_s + kept.join(u'-').replace(u' ', u'-');
}

std::optional<QString> aliasOf(const QString& text)
{
    static const QRegularExpression alias(u"^\\{([^{}]+)\\}$"_s);
    const QRegularExpressionMatch match = alias.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return u"var(%1)"_s.arg(variableOf(match.captured(1).split(u'.')));
}

// The CSS value of a token, by its type; none for composite types.
std::optional<QString> cssOfToken(const QJsonValue& value, const QString& type)
{
    if (value.isString()) {
        if (const std::optional<QString> alias = aliasOf(value.toString()))
            return alias;
        // References inside a longer value ("inset 0 0 0 {borderWidth.thin}"), as token tools
        // resolve them: braces mean nothing to CSS, and would end the declaration.
        static const QRegularExpression embedded(u"\\{([^{}\\s]+)\\}"_s);
        QString text = value.toString();
        QRegularExpressionMatch match;
        qsizetype from = 0;
        while ((match = embedded.match(text, from)).hasMatch()) {
            const QString reference = u"var(%1)"_s.arg(variableOf(match.captured(1).split(u'.')));
            text.replace(match.capturedStart(), match.capturedLength(), reference);
            from = match.capturedStart() + reference.size();
        }
        return text;
    }
    if (type == u"color"_s || (value.isObject() && value.toObject().contains(u"colorSpace"_s)))
        return value.isObject() ? cssOfColour(value.toObject()) : std::nullopt;
    if (type == u"dimension"_s || type == u"duration"_s) {
        const QJsonObject dimension = value.toObject();
        if (!dimension.contains(u"value"_s))
            return std::nullopt;
        return number(dimension.value(u"value"_s).toDouble()) + dimension.value(u"unit"_s).toString();
    }
    if (value.isDouble())
        return number(value.toDouble());
    if (type == u"fontFamily"_s && value.isArray()) {
        QStringList families;
        for (const QJsonValue& family : value.toArray()) {
            const QString name = family.toString();
            families.append(name.contains(u' ') ? u"\"%1\""_s.arg(name) : name);
        }
        return families.join(u", "_s);
    }
    return std::nullopt;
}

void walkTokens(const QJsonObject& group, QStringList path, QString inherited, Reading& into, int depth)
{
    if (depth > 64)
        return;
    const QString valueKey = into.legacy ? u"value"_s : u"$value"_s;
    const QString typeKey = into.legacy ? u"type"_s : u"$type"_s;
    if (group.contains(typeKey) && !into.legacy)
        inherited = group.value(typeKey).toString();
    for (auto member = group.constBegin(); member != group.constEnd() && into.refused.isEmpty(); ++member) {
        if (member.key().startsWith(u'$') || !member->isObject())
            continue;
        const QJsonObject node = member->toObject();
        QStringList at = path;
        at.append(member.key());
        if (!node.contains(valueKey) || (into.legacy && !node.contains(typeKey))) {
            walkTokens(node, at, inherited, into, depth + 1);
            continue;
        }
        const QString type = node.value(typeKey).toString(inherited);
        const std::optional<QString> css = cssOfToken(node.value(valueKey), type);
        if (!css) {
            const QString kind = type.isEmpty() ? u"?"_s : type;
            if (!into.leftOut.contains(kind))
                into.leftOut.append(kind);
            continue;
        }
        ++into.tokens;
        std::optional<Appearance> mode;
        for (const QString& segment : at) {
            if (const std::optional<Appearance> named = modeSegment(segment))
                mode = named;
        }
        const Palette::Entry entry{variableOf(at), *css};
        (mode ? (*mode == Appearance::Light ? into.light : into.dark) : into.both).append(entry);
        QSet<QString>& names = into.names[mode ? (*mode == Appearance::Light ? 0 : 1) : 2];
        names.insert(entry.first);
        if (names.size() > ThemeLimits::paletteEntries)
            into.refused = u"设计令牌超过 %1 个变量"_s.arg(ThemeLimits::paletteEntries);
    }
}

// Tokens a file may hold: a palette holds 2,000 variables in each mode, and tokens without a CSS
// value (typography, shadows, motion) are many in real sets; eight times the palette is room
// for those, and a bound for files made to exhaust the memory.
constexpr qsizetype maxTokens = 8 * ThemeLimits::paletteEntries;

// How many members named "$value" the JSON holds, or "value" where that is more (Tokens
// Studio's own keys), read past; past maxTokens it stops counting.
// Not JSON counts none, for the strict read to refuse.
qsizetype valueMembers(QByteArrayView json)
{
    JsonReader reader(json);
    qsizetype dollar = 0;
    qsizetype plain = 0;
    qsizetype count = 0; // the larger
    std::vector<JsonReader::Type> open;
    const std::function<bool()> value = [&]() -> bool {
        switch (reader.peek()) {
        case JsonReader::Type::Object: {
            if (!reader.beginObject() || open.size() > 256)
                return false;
            open.push_back(JsonReader::Type::Object);
            QLatin1StringView plainKey;
            QString key;
            while (count <= maxTokens && reader.nextMember(plainKey, key)) {
                if (plainKey.data() ? plainKey == "$value"_L1 : key == u"$value"_s)
                    ++dollar;
                else if (plainKey.data() ? plainKey == "value"_L1 : key == u"value"_s)
                    ++plain;
                count = std::max(dollar, plain);
                if (!value())
                    return false;
            }
            open.pop_back();
            return !reader.failed();
        }
        case JsonReader::Type::Array: {
            if (!reader.beginArray() || open.size() > 256)
                return false;
            open.push_back(JsonReader::Type::Array);
            while (count <= maxTokens && reader.nextElement()) {
                if (!value())
                    return false;
            }
            open.pop_back();
            return !reader.failed();
        }
        default:
            return reader.skipValue();
        }
    };
    return value() ? count : 0;
}

// A mode group that write() made: its tokens by their original names and values.
Palette ourMode(const QJsonObject& group)
{
    QList<Palette::Entry> entries;
    for (auto member = group.constBegin(); member != group.constEnd(); ++member) {
        if (member.key().startsWith(u'$') || !member->isObject())
            continue;
        const QJsonObject token = member->toObject();
        const QJsonObject ours = token.value(u"$extensions"_s).toObject().value(extension).toObject();
        // modeGroup() stores a name only where the key is not enough, so the key is the fallback.
        // It also names a token that another tool added.
        const QString name = ours.value(u"name"_s).toString(u"--"_s + member.key());
        const QString written = ours.value(u"css"_s).toString();
        const std::optional<QString> fromValue = cssOfToken(token.value(u"$value"_s), u"color"_s);
        // A token tool may have changed the value since: the written text only while it still says the same.
        const bool stillSo =
            !written.isEmpty() &&
            (!fromValue || *fromValue == written || sameColour(*fromValue, written) ||
             (token.value(u"$value"_s).isString() && aliasOf(token.value(u"$value"_s).toString())));
        // The text "#FF0000" survives beside the value #ff0000; once the value is #00ff00, that
        // value is taken instead. A token with neither a kept text nor a readable value is
        // dropped.
        if (stillSo)
            entries.append({name, written});
        else if (fromValue)
            entries.append({name, *fromValue});
    }
    const QJsonObject other =
        group.value(u"$extensions"_s).toObject().value(extension).toObject().value(u"other"_s).toObject();
    for (auto member = other.constBegin(); member != other.constEnd(); ++member)
        entries.append({member.key(), member->toString()});
    return Palette::fromEntries(entries);
}

std::optional<ThemePack> ourTheme(const QJsonObject& theme)
{
    const QJsonObject record =
        theme.value(u"$extensions"_s).toObject().value(extension).toObject().value(u"theme"_s).toObject();
    if (record.isEmpty())
        return std::nullopt;
    // The decoder gets both palettes as empty objects, since recordOf() removed them; the real
    // ones are set afterwards from the tokens.
    QJsonObject full = record;
    full.insert(u"light"_s, QJsonObject());
    full.insert(u"dark"_s, QJsonObject());
    std::optional<ThemePack> pack =
        ThemePackCodec::decode(QJsonDocument(full).toJson(QJsonDocument::Compact));
    if (!pack)
        return std::nullopt;
    pack->light = ourMode(theme.value(u"light"_s).toObject());
    pack->dark = ourMode(theme.value(u"dark"_s).toObject());
    return pack;
}

} // namespace

namespace DesignTokens {

Result<Read> readModes(const QJsonObject& light, const QJsonObject& dark, const QString& name)
{
    Read result;
    ThemePack pack;
    pack.name = name;
    pack.author = QString();
    for (const auto& [tree, palette] : {std::pair{&light, &pack.light}, {&dark, &pack.dark}}) {
        Reading found;
        found.legacy = legacyKeys(*tree);
        walkTokens(*tree, {}, {}, found, 0);
        if (!found.refused.isEmpty())
            return Outcome::refused(found.refused);
        // The tree is of one mode already: a "light" or "dark" group inside it is that mode's too.
        *palette = Palette::fromEntries(found.both + found.light + found.dark);
        for (const QString& kind : std::as_const(found.leftOut)) {
            if (!result.notes.contains(kind))
                result.notes.append(kind);
        }
    }
    if (pack.light.isEmpty() && pack.dark.isEmpty())
        return Outcome::refused(u"没有找到设计令牌（带 $value 的条目）"_s);
    const QStringList leftOut = std::exchange(result.notes, {});
    result.notes.append(
        u"设计令牌：浅色 %1 个、深色 %2 个变量"_s.arg(pack.light.size()).arg(pack.dark.size()));
    if (!leftOut.isEmpty())
        result.notes.append(u"略过没有 CSS 值的令牌类型：%1"_s.arg(leftOut.join(u"、"_s)));
    result.themes.append(pack);
    return result;
}

QByteArray write(const ThemePack& pack)
{
    return QJsonDocument(themeGroup(pack)).toJson(QJsonDocument::Indented);
}

QByteArray writeBundle(const QString& bundleName, const QList<ThemePack>& packs)
{
    // The "bundle" member marks the file for read(), which tests only that it exists, so an empty
    // name still works.
    QJsonObject root{{u"$description"_s, bundleName},
                     {u"$extensions"_s, QJsonObject{{extension, QJsonObject{{u"bundle"_s, bundleName}}}}}};
    for (qsizetype i = 0; i < packs.size(); ++i)
        root.insert(u"theme-%1"_s.arg(i + 1), themeGroup(packs.at(i)));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Names namesOf(const QJsonObject& root)
{
    Reading found;
    found.legacy = legacyKeys(root);
    walkTokens(root, {}, {}, found, 0);
    static const QRegularExpression reference(u"var\\(\\s*(--[^,\\s)]+)"_s);
    Names names;
    for (const QList<Palette::Entry>* entries : {&found.light, &found.dark, &found.both}) {
        for (const auto& [name, value] : *entries) {
            names.set.insert(name);
            names.colours = names.colours || CssColour::parse(value).has_value();
            for (auto match = reference.globalMatch(value); match.hasNext();)
                names.pointedAt.insert(match.next().captured(1));
        }
    }
    return names;
}

std::optional<Appearance> modeOfFileName(const QString& fileName)
{
    static const QRegularExpression split(u"[.\\-_\\s]+"_s);
    const QStringList words = fileName.toLower().split(split, Qt::SkipEmptyParts);
    const bool dark = words.contains(u"dark"_s);
    if (dark == words.contains(u"light"_s))
        return std::nullopt;
    return dark ? Appearance::Dark : Appearance::Light;
}

Result<QJsonObject> objectOf(const QByteArray& json)
{
    // Refused before a value is made: a file of a million tokens would take a gigabyte as Qt's
    // values only to be refused for the palette's limit.
    if (const qsizetype tokens = valueMembers(json); tokens > maxTokens)
        return Outcome::refused(u"设计令牌超过 %1 个"_s.arg(maxTokens));
    const std::optional<QJsonValue> document = JsonValues::fromText(json);
    if (!document || !document->isObject())
        return Outcome::refused(u"不是 JSON 对象"_s);
    return document->toObject();
}

Result<Read> read(const QByteArray& json, const QString& fileName)
{
    const Result<QJsonObject> root = objectOf(json);
    if (!root)
        return Outcome(root);
    return read(*root, fileName);
}

Result<Read> read(const QJsonObject& root, const QString& fileName)
{
    Read result;
    if (const std::optional<ThemePack> theme = ourTheme(root)) {
        result.themes.append(*theme);
    } else if (root.value(u"$extensions"_s).toObject().value(extension).toObject().contains(u"bundle"_s)) {
        for (auto member = root.constBegin(); member != root.constEnd(); ++member) {
            if (const std::optional<ThemePack> theme = ourTheme(member->toObject()))
                result.themes.append(*theme);
        }
    }
    if (!result.themes.isEmpty()) {
        result.ours = true;
        result.notes.append(u"绘匣导出的设计令牌：%1 个主题按原样取回"_s.arg(result.themes.size()));
        return result;
    }

    Reading found;
    found.legacy = legacyKeys(root);
    walkTokens(root, {}, {}, found, 0);
    if (!found.refused.isEmpty())
        return Outcome::refused(found.refused);
    // Tokens of composite types only (shadows, easings) hold no palette, and are not "none".
    if (found.tokens == 0 && !found.leftOut.isEmpty())
        return Outcome::refused(
            u"设计令牌里没有能写成 CSS 值的令牌（只有 %1）"_s.arg(found.leftOut.join(u"、"_s)));
    if (found.tokens == 0)
        return Outcome::refused(u"没有找到设计令牌（带 $value 的条目）"_s);
    ThemePack pack;
    pack.name = root.value(u"$description"_s).toString();
    pack.author = QString();
    // A file named for its mode (dark.json, fgColor.dark.tokens.json) holds that mode, where no
    // group inside it names one.
    const std::optional<Appearance> named = modeOfFileName(fileName);
    if (named == Appearance::Dark && found.light.isEmpty() && found.dark.isEmpty()) {
        pack.dark = Palette::fromEntries(found.both);
        result.notes.append(u"文件名表明是深色：令牌放进深色配色"_s);
    } else {
        pack.light = Palette::fromEntries(found.both + found.light);
        if (!found.dark.isEmpty())
            pack.dark = Palette::fromEntries(found.both + found.dark);
    }
    result.themes.append(pack);
    result.notes.append(
        u"设计令牌：浅色 %1 个、深色 %2 个变量"_s.arg(pack.light.size()).arg(pack.dark.size()));
    if (!found.leftOut.isEmpty())
        result.notes.append(u"略过没有 CSS 值的令牌类型：%1"_s.arg(found.leftOut.join(u"、"_s)));
    return result;
}

} // namespace DesignTokens

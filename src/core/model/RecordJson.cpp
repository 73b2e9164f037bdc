#include "RecordJson.h"

#include "JsonReader.h"
#include "JsonWriter.h"
#include "PaletteOrder.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <vector>

namespace {

using Type = JsonReader::Type;

bool skipMismatch(JsonReader& reader)
{
    reader.skipValue();
    return false;
}

// Each take* reads the next value into `out` when it has the right type, and otherwise reads
// past it; false means it did not (or the text is not JSON, which the reader remembers). A
// member read twice keeps its last value, as in any JSON object.
bool takeString(JsonReader& reader, QString& out)
{
    if (reader.peek() != Type::String)
        return skipMismatch(reader);
    return reader.readString(out);
}

bool takeInteger(JsonReader& reader, qint64& out)
{
    if (reader.peek() != Type::Number)
        return skipMismatch(reader);
    std::optional<qint64> integer;
    if (!reader.readNumber(integer) || !integer)
        return false;
    out = *integer;
    return true;
}

bool takePalette(JsonReader& reader, Palette& out)
{
    if (reader.peek() != Type::Object)
        return skipMismatch(reader);
    // Nearly every palette has names of printable ASCII and values of Latin-1, most of them
    // plain: read where they stand, without a string for each name and value, until an entry of
    // another kind turns the rest into strings.
    std::vector<Palette::PlainEntry> plain;
    std::deque<QByteArray> decoded; // values with escapes, in Latin-1, for the views in `plain`
    QList<Palette::Entry> entries;
    bool allPlain = true;
    bool complete = reader.beginObject();
    QLatin1StringView plainKey;
    QLatin1StringView plainValue;
    QString key;
    QString value;
    for (;;) {
        if (allPlain && reader.nextPlainMember(plainKey, plainValue)) {
            plain.emplace_back(plainKey, plainValue);
            continue;
        }
        if (!reader.nextMember(plainKey, key))
            break;
        bool read = false; // the value is in `value`
        if (allPlain && plainKey.data()) {
            if (reader.readPlain(plainValue)) {
                plain.emplace_back(plainKey, plainValue);
                continue;
            }
            if (!takeString(reader, value)) {
                complete = false;
                continue;
            }
            read = true;
            if (std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() <= 0xFF; })) {
                plain.emplace_back(plainKey, QLatin1StringView(decoded.emplace_back(value.toLatin1())));
                continue;
            }
        }
        if (allPlain) {
            allPlain = false;
            entries.reserve(qsizetype(plain.size()) + 1);
            for (const auto& [name, text] : plain)
                entries.append({QString(name), QString(text)});
        }
        if (plainKey.data())
            key = QString(plainKey);
        if (read || takeString(reader, value))
            entries.append({key, value});
        else
            complete = false;
    }
    if (!complete || reader.failed())
        return false;
    out = allPlain ? Palette::fromPlainEntries(plain) : Palette::fromEntries(std::move(entries));
    return true;
}

template <typename Record>
std::optional<QList<Record>> takeList(JsonReader& reader, std::optional<Record> (*read)(JsonReader&))
{
    if (reader.peek() != Type::Array) {
        reader.skipValue();
        return std::nullopt;
    }
    QList<Record> records;
    bool complete = reader.beginArray();
    while (reader.nextElement()) {
        std::optional<Record> record = read(reader);
        if (record && complete)
            records.append(std::move(*record));
        else
            complete = false;
    }
    if (!complete || reader.failed())
        return std::nullopt;
    return records;
}

template <typename Result>
std::optional<Result> wholeText(QByteArrayView json, std::optional<Result> (*read)(JsonReader&))
{
    JsonReader reader(json);
    std::optional<Result> result = read(reader);
    if (!reader.finish())
        return std::nullopt;
    return result;
}

void writePalette(JsonWriter& writer, const Palette& palette)
{
    writer.beginObject();
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette)) {
        writer.key(entry.key());
        writer.string(entry.value());
    }
    writer.endObject();
}

enum class PackMember { Id, Name, Author, Version, CreatedAt, Light, Dark, ExtraCSS, Description, Sig };
// The members' names in the JSON, in the order of PackMember.
const QLatin1StringView packMemberNames[] = {QLatin1StringView("id"),          QLatin1StringView("name"),
                                             QLatin1StringView("author"),      QLatin1StringView("version"),
                                             QLatin1StringView("createdAt"),   QLatin1StringView("light"),
                                             QLatin1StringView("dark"),        QLatin1StringView("extraCSS"),
                                             QLatin1StringView("description"), QLatin1StringView("sig")};

void writePackMember(JsonWriter& writer, const ThemePack& pack, PackMember member)
{
    const auto text = [&writer](const char16_t* name, const QString& value) {
        writer.key(QStringView(name));
        writer.string(value);
    };
    const auto palette = [&writer](const char16_t* name, const Palette& value) {
        writer.key(QStringView(name));
        writePalette(writer, value);
    };
    switch (member) {
    case PackMember::Id:
        return text(u"id", pack.id);
    case PackMember::Name:
        return text(u"name", pack.name);
    case PackMember::Author:
        return text(u"author", pack.author);
    case PackMember::Version:
        writer.key(u"version");
        writer.integer(pack.version);
        return;
    case PackMember::CreatedAt:
        return text(u"createdAt", pack.createdAt);
    case PackMember::Light:
        return palette(u"light", pack.light);
    case PackMember::Dark:
        return palette(u"dark", pack.dark);
    case PackMember::ExtraCSS:
        return text(u"extraCSS", pack.extraCSS);
    case PackMember::Description:
        return text(u"description", pack.packDescription);
    case PackMember::Sig:
        return text(u"sig", pack.signature);
    }
}

} // namespace

namespace RecordJson {

std::optional<ThemePack> readPack(JsonReader& reader)
{
    if (reader.peek() != Type::Object) {
        reader.skipValue();
        return std::nullopt;
    }
    const auto& names = packMemberNames;
    ThemePack pack;
    std::bitset<std::size(names)> present;
    reader.beginObject();
    QString key;
    while (reader.nextMember(key)) {
        const auto found = std::find(std::begin(names), std::end(names), key);
        const std::size_t member = std::size_t(found - std::begin(names));
        if (member == std::size(names)) {
            reader.skipValue();
            continue;
        }
        // `names` lists the members in the order of PackMember.
        bool taken = false;
        switch (PackMember(member)) {
        case PackMember::Id:
            taken = takeString(reader, pack.id);
            break;
        case PackMember::Name:
            taken = takeString(reader, pack.name);
            break;
        case PackMember::Author:
            taken = takeString(reader, pack.author);
            break;
        case PackMember::Version:
            taken = takeInteger(reader, pack.version);
            break;
        case PackMember::CreatedAt:
            taken = takeString(reader, pack.createdAt);
            break;
        case PackMember::Light:
            taken = takePalette(reader, pack.light);
            break;
        case PackMember::Dark:
            taken = takePalette(reader, pack.dark);
            break;
        case PackMember::ExtraCSS:
            taken = takeString(reader, pack.extraCSS);
            break;
        case PackMember::Description:
            taken = takeString(reader, pack.packDescription);
            break;
        case PackMember::Sig:
            taken = takeString(reader, pack.signature);
            break;
        }
        present[member] = taken;
    }
    if (reader.failed() || !present.all())
        return std::nullopt;
    return pack;
}

namespace {

// Whether `b` comes after `a` in byte order. Names of one palette share their first bytes and
// differ soon after, where a loop finds it sooner than a call to compare them.
bool follows(QLatin1StringView a, QLatin1StringView b)
{
    for (qsizetype i = 0;; ++i) {
        if (i == b.size())
            return false;
        if (i == a.size())
            return true;
        if (a[i] != b[i])
            return uchar(a[i].toLatin1()) < uchar(b[i].toLatin1());
    }
}

// Reads past a palette as takePalette reads it, counting its entries. The count is that of the
// palette read only when no name can have come twice: names of plain ASCII in ascending order,
// as this library writes them. `sure` says whether it is.
bool checkPalette(JsonReader& reader, quint32& count, bool& sure)
{
    if (reader.peek() != Type::Object)
        return skipMismatch(reader);
    bool complete = reader.beginObject();
    count = 0;
    sure = true;
    QLatin1StringView plainKey;
    QLatin1StringView plainValue;
    QLatin1StringView previous;
    QString key;
    for (;;) {
        // Nearly every entry is read by the first call, which needs no more checking.
        if (reader.nextPlainMember(plainKey, plainValue)) {
            if (count > 0 && !follows(previous, plainKey))
                sure = false;
            previous = plainKey;
            ++count;
            continue;
        }
        if (!reader.nextMember(plainKey, key))
            break;
        if (!plainKey.data() || (count > 0 && !follows(previous, plainKey)))
            sure = false;
        previous = plainKey;
        ++count;
        if (reader.peek() != Type::String) {
            reader.skipValue();
            complete = false;
        } else if (!reader.skipString()) {
            complete = false;
        }
    }
    return complete && !reader.failed();
}

bool checkString(JsonReader& reader)
{
    if (reader.peek() != Type::String)
        return skipMismatch(reader);
    return reader.skipString();
}

} // namespace

std::optional<PackPlaces> checkPack(JsonReader& reader)
{
    if (reader.peek() != Type::Object) {
        reader.skipValue();
        return std::nullopt;
    }
    const auto& names = packMemberNames;
    const qsizetype start = reader.position();
    const auto here = [&reader, start] { return quint32(reader.position() - start); };
    reader.restartWrittenForm();
    PackPlaces places;
    std::bitset<std::size(names)> present;
    // Whether the members come once each in record order, as writePack writes them.
    std::size_t inOrder = 0;
    bool lightSure = true;
    bool darkSure = true;
    quint32 lightAt = 0;
    quint32 darkAt = 0;
    reader.beginObject();
    QLatin1StringView plainKey;
    QString key;
    while (reader.nextMember(plainKey, key)) {
        const auto found = plainKey.data() ? std::find(std::begin(names), std::end(names), plainKey)
                                           : std::find(std::begin(names), std::end(names), key);
        const std::size_t member = std::size_t(found - std::begin(names));
        inOrder = member == inOrder ? inOrder + 1 : std::size(names) + 1;
        if (member == std::size(names)) {
            reader.skipValue();
            continue;
        }
        bool taken = false;
        reader.peek();
        switch (PackMember(member)) {
        case PackMember::Id:
            places.id = here();
            taken = checkString(reader);
            break;
        case PackMember::Name:
            places.name = here();
            taken = checkString(reader);
            break;
        case PackMember::Author:
            places.author = here();
            taken = checkString(reader);
            break;
        case PackMember::Version:
            // "-0" is the one other way to write an integer that JSON allows.
            if (reader.text().sliced(reader.position()).startsWith("-0"))
                inOrder = std::size(names) + 1;
            taken = takeInteger(reader, places.version);
            break;
        case PackMember::CreatedAt:
        case PackMember::ExtraCSS:
        case PackMember::Sig:
            taken = checkString(reader);
            break;
        case PackMember::Light:
            lightAt = here();
            taken = checkPalette(reader, places.lightSize, lightSure);
            break;
        case PackMember::Dark:
            darkAt = here();
            taken = checkPalette(reader, places.darkSize, darkSure);
            break;
        case PackMember::Description:
            places.description = here();
            taken = checkString(reader);
            break;
        }
        present[member] = taken;
    }
    if (reader.failed() || !present.all())
        return std::nullopt;
    places.size = here();
    places.writtenForm = reader.mayBeWrittenForm() && inOrder == std::size(names) && lightSure && darkSure;
    // A name given twice counts once: read the palette itself, which is rare.
    const QByteArrayView json = reader.text().sliced(start, places.size);
    const auto sizeOf = [json](quint32 at) {
        JsonReader again(json.sliced(at));
        Palette palette;
        return takePalette(again, palette) ? quint32(palette.size()) : 0;
    };
    if (!lightSure)
        places.lightSize = sizeOf(lightAt);
    if (!darkSure)
        places.darkSize = sizeOf(darkAt);
    return places;
}

std::optional<PackPlaces> checkPack(QByteArrayView json)
{
    JsonReader reader(json);
    std::optional<PackPlaces> places = checkPack(reader);
    if (!reader.finish())
        return std::nullopt;
    return places;
}

QString stringAt(QByteArrayView json, quint32 at)
{
    JsonReader reader(json.sliced(at));
    QString text;
    return reader.readString(text) ? text : QString();
}

std::optional<Folder> readFolder(JsonReader& reader)
{
    if (reader.peek() != Type::Object) {
        reader.skipValue();
        return std::nullopt;
    }
    Folder folder;
    bool hasId = false;
    bool hasName = false;
    reader.beginObject();
    QString key;
    while (reader.nextMember(key)) {
        if (key == u"id")
            hasId = takeString(reader, folder.id);
        else if (key == u"name")
            hasName = takeString(reader, folder.name);
        else
            reader.skipValue();
    }
    if (reader.failed() || !hasId || !hasName)
        return std::nullopt;
    return folder;
}

std::optional<QList<ThemePack>> readPacks(JsonReader& reader)
{
    return takeList<ThemePack>(reader, readPack);
}

std::optional<QList<Folder>> readFolders(JsonReader& reader)
{
    return takeList<Folder>(reader, readFolder);
}

std::optional<ThemePack> packFromJson(QByteArrayView json)
{
    return wholeText<ThemePack>(json, readPack);
}

std::optional<QList<ThemePack>> packsFromJson(QByteArrayView json)
{
    return wholeText<QList<ThemePack>>(json, readPacks);
}

std::optional<Folder> folderFromJson(QByteArrayView json)
{
    return wholeText<Folder>(json, readFolder);
}

std::optional<QList<Folder>> foldersFromJson(QByteArrayView json)
{
    return wholeText<QList<Folder>>(json, readFolders);
}

namespace {

std::optional<QMap<QString, QString>> readStringMap(JsonReader& reader)
{
    if (reader.peek() != Type::Object) {
        reader.skipValue();
        return std::nullopt;
    }
    QMap<QString, QString> map;
    bool complete = reader.beginObject();
    QString key;
    QString value;
    while (reader.nextMember(key)) {
        if (takeString(reader, value))
            map.insert(key, value);
        else
            complete = false;
    }
    if (!complete || reader.failed())
        return std::nullopt;
    return map;
}

} // namespace

std::optional<QMap<QString, QString>> stringMapFromJson(QByteArrayView json)
{
    return wholeText<QMap<QString, QString>>(json, readStringMap);
}

void writePack(JsonWriter& writer, const ThemePack& pack, MemberOrder order)
{
    using enum PackMember;
    static constexpr PackMember recordOrder[] = {Id,    Name, Author,   Version,     CreatedAt,
                                                 Light, Dark, ExtraCSS, Description, Sig};
    static constexpr PackMember sortedOrder[] = {Author, CreatedAt, Dark, Description, ExtraCSS,
                                                 Id,     Light,     Name, Sig,         Version};
    writer.beginObject();
    for (PackMember member : order == MemberOrder::Sorted ? sortedOrder : recordOrder)
        writePackMember(writer, pack, member);
    writer.endObject();
}

void writeFolder(JsonWriter& writer, const Folder& folder)
{
    writer.beginObject();
    writer.key(u"id");
    writer.string(folder.id);
    writer.key(u"name");
    writer.string(folder.name);
    writer.endObject();
}

QByteArray packsToJson(const ThemeList& packs)
{
    JsonWriter writer(JsonWriter::Style::Compact);
    writer.beginArray();
    for (const ThemePack& pack : packs)
        writePack(writer, pack);
    writer.endArray();
    return writer.finish();
}

QByteArray packToJson(const ThemePack& pack)
{
    JsonWriter writer(JsonWriter::Style::Compact);
    writePack(writer, pack);
    // Kept in memory for every theme of the library: no room to spare.
    QByteArray json = writer.finish();
    json.squeeze();
    return json;
}

void packToJson(const ThemePack& pack, QByteArray& out)
{
    JsonWriter writer(JsonWriter::Style::Compact, std::move(out));
    writePack(writer, pack);
    out = writer.finish();
}

QByteArray foldersToJson(const QList<Folder>& folders)
{
    JsonWriter writer(JsonWriter::Style::Compact);
    writer.beginArray();
    for (const Folder& folder : folders)
        writeFolder(writer, folder);
    writer.endArray();
    return writer.finish();
}

QByteArray stringMapToJson(const QMap<QString, QString>& map)
{
    JsonWriter writer(JsonWriter::Style::Pretty);
    writer.beginObject();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        writer.key(it.key());
        writer.string(it.value());
    }
    writer.endObject();
    return writer.finish();
}

} // namespace RecordJson

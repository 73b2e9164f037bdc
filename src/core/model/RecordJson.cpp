#include "RecordJson.h"

#include "PaletteOrder.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bitset>
#include <string_view>
#include <vector>

namespace {

using Type = JsonReader::Type;

// Always returns false, so a take function can consume a value of the wrong type and report the
// misfit in one statement.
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
    // A number that yields no integer has been consumed by readNumber already, so it is refused
    // without a further skip; `out` keeps its old value.
    if (!reader.readNumber(integer) || !integer)
        return false;
    out = *integer;
    return true;
}

// One walk over a palette for reading it and for checking it, so that both take exactly the
// same texts. `keep.plain(name, value)` is handed an entry of two plain strings as they stand
// (JsonReader::nextPlainMember), as nearly every entry is; `keep.entry(plainName, name, reader)`
// any other entry whose value is a string, to read or read past: false when it does not read.
template <typename Keep> bool walkPalette(JsonReader& reader, Keep& keep)
{
    if (reader.peek() != Type::Object)
        return skipMismatch(reader);
    bool complete = reader.beginObject();
    QLatin1StringView plainKey;
    QLatin1StringView plainValue;
    QString key;
    for (;;) {
        if (reader.nextPlainMember(plainKey, plainValue)) {
            keep.plain(plainKey, plainValue);
            continue;
        }
        if (!reader.nextMember(plainKey, key))
            break;
        if (reader.peek() != Type::String) {
            reader.skipValue();
            complete = false;
        } else if (!keep.entry(plainKey, key, reader)) {
            complete = false;
        }
    }
    return complete && !reader.failed();
}

void writePalette(JsonWriter& writer, const Palette& palette);

// Reads a palette's entries. Nearly every palette has names of printable ASCII and values of
// Latin-1, most of them plain: they are kept where they stand, without a string for each name
// and value, until an entry of another kind turns the rest into strings.
class PaletteEntries {
public:
    void plain(QLatin1StringView name, QLatin1StringView value)
    {
        if (m_allPlain)
            m_plain.emplace_back(name, value);
        else
            m_entries.append({QString(name), QString(value)});
    }

    bool entry(QLatin1StringView plainName, const QString& name, JsonReader& reader)
    {
        QLatin1StringView plainValue;
        if (m_allPlain && plainName.data() && reader.readPlain(plainValue)) {
            m_plain.emplace_back(plainName, plainValue);
            return true;
        }
        QString value;
        if (!reader.readString(value))
            return false;
        const auto latin1 = [](QChar c) { return c.unicode() <= 0xFF; };
        if (m_allPlain && plainName.data() && std::all_of(value.cbegin(), value.cend(), latin1)) {
            m_decoded.append(value.toLatin1());
            m_plain.emplace_back(plainName, QLatin1StringView(m_decoded.constLast()));
            return true;
        }
        turnIntoStrings();
        m_entries.append({plainName.data() ? QString(plainName) : name, std::move(value)});
        return true;
    }

    Palette palette()
    {
        return m_allPlain ? Palette::fromPlainEntries(m_plain) : Palette::fromEntries(std::move(m_entries));
    }

    // Written as writePalette writes palette(), without making it where every entry is plain.
    void write(JsonWriter& writer)
    {
        if (!m_allPlain)
            return writePalette(writer, palette());
        writer.beginObject();
        for (const auto& [name, value] : Palette::inOrder(m_plain)) {
            writer.key(name);
            writer.string(value);
        }
        writer.endObject();
    }

private:
    void turnIntoStrings()
    {
        if (!m_allPlain)
            return;
        m_allPlain = false;
        m_entries.reserve(qsizetype(m_plain.size()) + 1);
        for (const auto& [name, text] : m_plain)
            m_entries.append({QString(name), QString(text)});
    }

    bool m_allPlain = true;
    std::vector<Palette::PlainEntry> m_plain;
    // Values with escapes, in Latin-1, for the views in m_plain: a QByteArray moved keeps its
    // text where it is.
    QList<QByteArray> m_decoded;
    QList<Palette::Entry> m_entries;
};

bool takePalette(JsonReader& reader, Palette& out)
{
    PaletteEntries entries;
    if (!walkPalette(reader, entries))
        return false;
    out = entries.palette();
    return true;
}

// One failed element fails the list, yet the rest is still read so that the reader ends up behind
// the array. With good, bad, good, the first is stored, the second clears `complete`, and the
// third is read and dropped.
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

// finish() comes after the read and can still refuse the text, so a record that was read well is
// returned only if the text as a whole passes.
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
        writer.string(entry.valueView());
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

// Writes one key and its value; the caller has to have opened the object.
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

// One walk over a theme's JSON for reading it and for checking it, so that both take exactly
// the same texts: every member there once at least with its type, unknown members read past.
// `keep` is told each member's name as it comes (`named`, with its place in packMemberNames, or
// their count for an unknown one) and handed each known member's value of the right type:
// `text` and `palette` read it or read past it, false when it does not read; `integer` takes
// the version, and whether it was written "-0".
template <typename Keep> bool walkPack(JsonReader& reader, Keep& keep)
{
    if (reader.peek() != Type::Object)
        return skipMismatch(reader);
    const auto& names = packMemberNames;
    std::bitset<std::size(names)> present;
    reader.beginObject();
    QLatin1StringView plainKey;
    QString key;
    while (reader.nextMember(plainKey, key)) {
        const auto found = plainKey.data() ? std::find(std::begin(names), std::end(names), plainKey)
                                           : std::find(std::begin(names), std::end(names), key);
        const std::size_t member = std::size_t(found - std::begin(names));
        keep.named(member);
        if (member == std::size(names)) {
            reader.skipValue();
            continue;
        }
        const Type type = reader.peek();
        bool taken = false;
        switch (PackMember(member)) {
        case PackMember::Version: {
            const bool minusZero = reader.text().sliced(reader.position()).startsWith("-0");
            qint64 version = 0;
            taken = takeInteger(reader, version);
            if (taken)
                keep.integer(version, minusZero);
            break;
        }
        case PackMember::Light:
        case PackMember::Dark:
            taken = type == Type::Object ? keep.palette(PackMember(member), reader) : skipMismatch(reader);
            break;
        default:
            taken = type == Type::String ? keep.text(PackMember(member), reader) : skipMismatch(reader);
            break;
        }
        present[member] = taken;
    }
    return !reader.failed() && present.all();
}

// The text members of a theme, by PackMember.
QString* textMember(ThemePack& pack, PackMember member)
{
    switch (member) {
    case PackMember::Id:
        return &pack.id;
    case PackMember::Name:
        return &pack.name;
    case PackMember::Author:
        return &pack.author;
    case PackMember::CreatedAt:
        return &pack.createdAt;
    case PackMember::ExtraCSS:
        return &pack.extraCSS;
    case PackMember::Description:
        return &pack.packDescription;
    case PackMember::Sig:
        return &pack.signature;
    default:
        return nullptr;
    }
}

// The reader: every member into the theme. A member read twice keeps its last value.
struct IntoTheme {
    ThemePack& pack;

    void named(std::size_t) {}
    bool text(PackMember member, JsonReader& reader) { return reader.readString(*textMember(pack, member)); }
    void integer(qint64 version, bool) { pack.version = version; }
    bool palette(PackMember member, JsonReader& reader)
    {
        return takePalette(reader, member == PackMember::Light ? pack.light : pack.dark);
    }
};

// The re-encoder: every member kept as it will be written. A member read twice keeps its last
// value, as IntoTheme does.
struct IntoWrittenForm {
    struct Text {
        QLatin1StringView plain; // as it stands in the JSON, when it is plain
        QString read;            // otherwise
    };
    Text texts[std::size(packMemberNames)];
    qint64 version = 0;
    PaletteEntries light;
    PaletteEntries dark;

    void named(std::size_t) {}
    bool text(PackMember member, JsonReader& reader)
    {
        Text& kept = texts[std::size_t(member)];
        kept = Text();
        return reader.readPlain(kept.plain) || reader.readString(kept.read);
    }
    void integer(qint64 read, bool) { version = read; }
    bool palette(PackMember member, JsonReader& reader)
    {
        PaletteEntries& kept = member == PackMember::Light ? light : dark;
        kept = PaletteEntries();
        return walkPalette(reader, kept);
    }

    // In the members' order of writePack.
    void write(JsonWriter& writer)
    {
        writer.beginObject();
        for (std::size_t member = 0; member < std::size(packMemberNames); ++member) {
            writer.key(packMemberNames[member]);
            switch (PackMember(member)) {
            case PackMember::Version:
                writer.integer(version);
                break;
            case PackMember::Light:
                light.write(writer);
                break;
            case PackMember::Dark:
                dark.write(writer);
                break;
            default:
                if (texts[member].plain.data())
                    writer.string(texts[member].plain);
                else
                    writer.string(texts[member].read);
            }
        }
        writer.endObject();
    }
};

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

// A palette read past, its entries counted. The count is that of the palette read only when no
// name can have come twice: names of plain ASCII in ascending order, as this library writes
// them. `sure` says whether it is. Names of plain ASCII in another order, as other tools write
// them, are counted once each by `distinct`, without making the palette.
struct PaletteCount {
    quint32 count = 0;
    bool sure = true;
    bool allPlain = true;
    QLatin1StringView previous;
    QVarLengthArray<QLatin1StringView, 64> names;

    void plain(QLatin1StringView name, QLatin1StringView)
    {
        if (count > 0 && !follows(previous, name))
            sure = false;
        previous = name;
        names.append(name);
        ++count;
    }
    bool entry(QLatin1StringView plainName, const QString&, JsonReader& reader)
    {
        if (!plainName.data())
            sure = allPlain = false;
        plain(plainName, {});
        return reader.skipString();
    }
    // The palette's size, where every name is plain: a name given twice is one entry.
    std::optional<quint32> distinct()
    {
        if (!allPlain)
            return std::nullopt; // an escaped name may be another's twin
        // Each name into a small open table by a cheap hash, where a name met again is found.
        qsizetype slots = 128;
        while (slots < 2 * names.size())
            slots *= 2;
        QVarLengthArray<qint32, 128> table(slots, -1);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const std::string_view name(names[i].data(), size_t(names[i].size()));
            quint64 hash = 14695981039346656037ull; // FNV-1a
            for (const char c : name)
                hash = (hash ^ uchar(c)) * 1099511628211ull;
            for (qsizetype slot = qsizetype(hash & quint64(slots - 1));; slot = (slot + 1) & (slots - 1)) {
                if (table[slot] < 0) {
                    table[slot] = qint32(i);
                    break;
                }
                if (std::string_view(names[table[slot]].data(), size_t(names[table[slot]].size())) == name) {
                    std::sort(names.begin(), names.end());
                    return quint32(std::unique(names.begin(), names.end()) - names.begin());
                }
            }
        }
        return quint32(names.size());
    }
};

// The check: where the members that lists read stand, and whether the theme is surely in the
// form writePack writes, with nothing made.
struct ThemePlaces {
    JsonReader& reader;
    qsizetype start;
    RecordJson::PackPlaces places;
    std::size_t inOrder = 0; // members so far once each in record order; past the count otherwise
    PaletteCount light;
    PaletteCount dark;
    quint32 lightAt = 0;
    quint32 darkAt = 0;

    quint32 here() const { return quint32(reader.position() - start); }
    void named(std::size_t member)
    {
        inOrder = member == inOrder ? inOrder + 1 : std::size(packMemberNames) + 1;
    }
    bool text(PackMember member, JsonReader&)
    {
        switch (member) {
        case PackMember::Id:
            places.id = here();
            break;
        case PackMember::Name:
            places.name = here();
            break;
        case PackMember::Author:
            places.author = here();
            break;
        case PackMember::Description:
            places.description = here();
            break;
        default:
            break;
        }
        return reader.skipString();
    }
    void integer(qint64 version, bool minusZero)
    {
        places.version = version;
        // "-0" is the one other way to write an integer that JSON allows.
        if (minusZero)
            inOrder = std::size(packMemberNames) + 1;
    }
    bool palette(PackMember member, JsonReader&)
    {
        const bool isLight = member == PackMember::Light;
        (isLight ? lightAt : darkAt) = here();
        PaletteCount& counted = isLight ? light : dark;
        counted = PaletteCount();
        return walkPalette(reader, counted);
    }
};

} // namespace

namespace RecordJson {

std::optional<ThemePack> readPack(JsonReader& reader)
{
    ThemePack pack;
    IntoTheme into{pack};
    if (!walkPack(reader, into))
        return std::nullopt;
    return pack;
}

std::optional<PackPlaces> checkPack(JsonReader& reader)
{
    reader.peek();
    ThemePlaces found{reader, reader.position(), {}};
    reader.restartWrittenForm();
    if (!walkPack(reader, found))
        return std::nullopt;
    PackPlaces places = found.places;
    places.size = found.here();
    places.lightSize = found.light.count;
    places.darkSize = found.dark.count;
    places.writtenForm = reader.mayBeWrittenForm() && found.inOrder == std::size(packMemberNames) &&
                         found.light.sure && found.dark.sure;
    // A name given twice counts once: counted by the names where they are plain, by reading the
    // palette itself otherwise, which is rare.
    const QByteArrayView json = reader.text().sliced(found.start, places.size);
    const auto sizeOf = [json](PaletteCount& counted, quint32 at) -> quint32 {
        if (const std::optional<quint32> distinct = counted.distinct())
            return *distinct;
        JsonReader again(json.sliced(at));
        Palette palette;
        return takePalette(again, palette) ? quint32(palette.size()) : 0;
    };
    if (!found.light.sure)
        places.lightSize = sizeOf(found.light, found.lightAt);
    if (!found.dark.sure)
        places.darkSize = sizeOf(found.dark, found.darkAt);
    return places;
}

bool packInWrittenForm(QByteArrayView json, QByteArray& out)
{
    JsonReader reader(json);
    IntoWrittenForm into;
    if (!walkPack(reader, into) || !reader.finish())
        return false;
    JsonWriter writer(JsonWriter::Style::Compact, std::move(out));
    into.write(writer);
    out = writer.finish();
    return true;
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

// As in readPack, the last occurrence of a member decides its flag, and the flags are judged after
// the closing brace.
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

// A misfit here is final: {"a": 1, "a": "x"} fails although the later value is a string, because
// `complete` is never set again. Otherwise a repeated key overwrites the earlier value.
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
    // Alphabetical by the JSON names, not by a sort at run time: a renamed member has to be moved
    // by hand.
    static constexpr PackMember sortedOrder[] = {Author, CreatedAt, Dark, Description, ExtraCSS,
                                                 Id,     Light,     Name, Sig,         Version};
    writer.beginObject();
    // Both tables must have the same length: the conditional yields an array only when both types
    // match, and otherwise the loop does not compile.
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

// Must keep the style and member order of packsToJson, or the elements would no longer match those
// of the whole array.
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
    // The writer takes over the buffer of `out`, which holds nothing usable until finish() hands
    // the text back.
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
    // QMap iterates in QString's own order, by UTF-16 code units, and not in the code-point order
    // used for palettes.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        writer.key(it.key());
        writer.string(it.value());
    }
    writer.endObject();
    return writer.finish();
}

} // namespace RecordJson

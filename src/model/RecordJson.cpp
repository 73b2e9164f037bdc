/*
 * Turns JSON values into themes and bundles and back. Reading uses small typed helpers that return
 * false for a missing or wrongly typed member, and the partly filled record is then dropped.
 * Writing sends one member after another to a JsonWriter, for themes in an order taken from a
 * table. The member names stand once on the reading side and once on the writing side, and must
 * stay the same in both, or written records can't be read back.
 */
#include "RecordJson.h"

#include "JsonWriter.h"
#include "PaletteOrder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

namespace {

// An absent name gives an undefined value, which is not a string, so absent, null and wrongly
// typed members fail alike and leave `out` as it was. An empty string passes.
bool readString(const QJsonObject& object, QLatin1StringView name, QString& out) {
    const QJsonValue value = object.value(name);
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Qt's parser keeps a whole number that fits in 64 bits as an integer and everything else
// (2.5, 1e19) as a double, so the stored type tells whether the number qualifies.
bool readInteger(const QJsonObject& object, QLatin1StringView name, qint64& out) {
    const QJsonValue value = object.value(name);
    // True of every JSON number, integers included, so this only rules out the other types.
    if (!value.isDouble())
        return false;
    // The variant shows how the number is stored: 3 becomes a LongLong and passes, 2.5 becomes a
    // Double and fails.
    const QVariant number = value.toVariant();
    if (number.metaType().id() != QMetaType::LongLong)
        return false;
    out = number.toLongLong();
    return true;
}

bool readPalette(const QJsonObject& object, QLatin1StringView name, Palette& out) {
    const QJsonValue value = object.value(name);
    if (!value.isObject())
        return false;
    const QJsonObject entries = value.toObject();
    // Filled aside and moved to `out` only at the end, so one value that is not a string leaves
    // `out` untouched. An empty object is accepted as an empty palette.
    Palette palette;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!it.value().isString())
            return false;
        // QJsonObject iterates in the map's own key order, so each entry goes at the end.
        palette.insert(palette.cend(), it.key(), it.value().toString());
    }
    out = std::move(palette);
    return true;
}

// Shared by both kinds of record; `read` is a plain function pointer, so a reader must have
// exactly this signature. An empty array gives an empty list, which callers can tell from the
// nullopt of a failure.
template <typename Record>
std::optional<QList<Record>> readList(const QJsonValue& value,
                                      std::optional<Record> (*read)(const QJsonValue&)) {
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue& element : array) {
        std::optional<Record> record = read(element);
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

void writePalette(JsonWriter& writer, const Palette& palette) {
    writer.beginObject();
    // The entries are iterators into `palette`, so key and value are read in place without another
    // lookup.
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette)) {
        writer.key(entry.key());
        writer.string(entry.value());
    }
    writer.endObject();
}

// Names the members of a theme record so that their order can be held in a table. A new member
// needs a case in writePackMember, a place in both tables of writePack and a line in readPack.
enum class PackMember { Id, Name, Author, Version, CreatedAt, Light, Dark, ExtraCSS, Description, Sig };

// Writes one name and its value into the object that writePack has already opened.
void writePackMember(JsonWriter& writer, const ThemePack& pack, PackMember member) {
    const auto text = [&writer](const char16_t* name, const QString& value) {
        writer.key(QStringView(name));
        writer.string(value);
    };
    const auto palette = [&writer](const char16_t* name, const Palette& value) {
        writer.key(QStringView(name));
        writePalette(writer, value);
    };
    // There is no default case, so a compiler that checks switches over enums can warn of a member
    // left out.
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

std::optional<ThemePack> readPack(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    ThemePack pack;
    // Members are looked up by name, so their order in the JSON text doesn't matter. The chain
    // stops at the first one that fails, and those after it are not read.
    const bool complete = readString(object, QLatin1StringView("id"), pack.id) &&
                          readString(object, QLatin1StringView("name"), pack.name) &&
                          readString(object, QLatin1StringView("author"), pack.author) &&
                          readInteger(object, QLatin1StringView("version"), pack.version) &&
                          readString(object, QLatin1StringView("createdAt"), pack.createdAt) &&
                          readPalette(object, QLatin1StringView("light"), pack.light) &&
                          readPalette(object, QLatin1StringView("dark"), pack.dark) &&
                          readString(object, QLatin1StringView("extraCSS"), pack.extraCSS) &&
                          readString(object, QLatin1StringView("description"), pack.packDescription) &&
                          readString(object, QLatin1StringView("sig"), pack.signature);
    if (!complete)
        return std::nullopt;
    return pack;
}

std::optional<Folder> readFolder(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    Folder folder;
    // Only presence and type are checked here; an empty id or name is accepted.
    if (!readString(object, QLatin1StringView("id"), folder.id) ||
        !readString(object, QLatin1StringView("name"), folder.name))
        return std::nullopt;
    return folder;
}

std::optional<QList<ThemePack>> readPacks(const QJsonValue& value) {
    return readList<ThemePack>(value, readPack);
}

std::optional<QList<Folder>> readFolders(const QJsonValue& value) {
    return readList<Folder>(value, readFolder);
}

void writePack(JsonWriter& writer, const ThemePack& pack, MemberOrder order) {
    using enum PackMember;
    static constexpr PackMember recordOrder[] = {Id,    Name, Author,   Version,     CreatedAt,
                                                 Light, Dark, ExtraCSS, Description, Sig};
    // Follows the alphabetical order of the JSON names, not of the enumerators' declaration:
    // "dark", "description", "extraCSS", "id". A new member has to be put at its place by hand.
    static constexpr PackMember sortedOrder[] = {Author, CreatedAt, Dark, Description, ExtraCSS,
                                                 Id,     Light,     Name, Sig,         Version};
    writer.beginObject();
    // The conditional gives an array to loop over only because both tables have the same length.
    // With unequal lengths both would decay to pointers and the loop would not compile, which
    // catches a member added to just one table.
    for (PackMember member : order == MemberOrder::Sorted ? sortedOrder : recordOrder)
        writePackMember(writer, pack, member);
    writer.endObject();
}

void writeFolder(JsonWriter& writer, const Folder& folder) {
    writer.beginObject();
    writer.key(u"id");
    writer.string(folder.id);
    writer.key(u"name");
    writer.string(folder.name);
    writer.endObject();
}

// An empty list gives `[]`, which readPacks takes back as an empty list and not as a failure.
QByteArray packsToJson(const QList<ThemePack>& packs) {
    JsonWriter writer(JsonWriter::Style::Compact);
    writer.beginArray();
    for (const ThemePack& pack : packs)
        writePack(writer, pack);
    writer.endArray();
    return writer.finish();
}

QByteArray foldersToJson(const QList<Folder>& folders) {
    JsonWriter writer(JsonWriter::Style::Compact);
    writer.beginArray();
    for (const Folder& folder : folders)
        writeFolder(writer, folder);
    writer.endArray();
    return writer.finish();
}

} // namespace RecordJson

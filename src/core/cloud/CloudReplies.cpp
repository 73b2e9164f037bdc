/*
 * Turns the bytes of cloud replies into plain structs, in one forward pass over a JSON reader. The
 * two public functions walk the top-level object and pass nested values to the helpers. Each
 * helper moves past the value it was given, even one of the wrong type, because the caller's loop
 * goes on from there. Wrong types are therefore remembered and judged after the loop. The
 * documents are all or nothing, while the version file keeps what it can.
 */
#include "CloudReplies.h"

#include "core/json/JsonReader.h"

using namespace Qt::StringLiterals;

namespace {

using Type = JsonReader::Type;

// Reads the next value as a string when it is one; otherwise reads past it.
std::optional<QString> takeString(JsonReader& reader)
{
    QString text;
    if (reader.peek() == Type::String && reader.readString(text))
        return text;
    reader.skipValue();
    return std::nullopt;
}

// Member order does not matter, and a repeated member overwrites the earlier one. A missing member
// and one that is not a string both leave an empty optional, so a single test at the end covers
// both.
std::optional<DocEntry> readEntry(JsonReader& reader)
{
    if (reader.peek() != Type::Object) {
        reader.skipValue();
        return std::nullopt;
    }
    std::optional<QString> id, title, updated, body;
    reader.beginObject();
    QString key;
    while (reader.nextMember(key)) {
        std::optional<QString>* field = key == u"id"        ? &id
                                        : key == u"title"   ? &title
                                        : key == u"updated" ? &updated
                                        : key == u"body"    ? &body
                                                            : nullptr;
        if (field)
            *field = takeString(reader);
        else
            reader.skipValue();
    }
    if (!id || !title || !updated || !body)
        return std::nullopt;
    return DocEntry{*id, *title, *updated, *body};
}

// Every element must be a complete entry; the array is read to its end either way.
std::optional<QList<DocEntry>> readEntries(JsonReader& reader)
{
    if (reader.peek() != Type::Array) {
        reader.skipValue();
        return std::nullopt;
    }
    QList<DocEntry> entries;
    bool complete = true;
    reader.beginArray();
    // After the first bad entry nothing more is appended, but the remaining elements are still
    // read, so that the reader ends up behind the array.
    while (reader.nextElement()) {
        std::optional<DocEntry> entry = readEntry(reader);
        complete = complete && entry;
        if (complete)
            entries.append(std::move(*entry));
    }
    if (!complete)
        return std::nullopt;
    return entries;
}

// A note without a string "version" is skipped; any element that is not an object empties
// the whole list.
QList<ReleaseNote> readNotes(JsonReader& reader)
{
    if (reader.peek() != Type::Array) {
        reader.skipValue();
        return {};
    }
    QList<ReleaseNote> notes;
    bool allObjects = true;
    reader.beginArray();
    while (reader.nextElement()) {
        if (reader.peek() != Type::Object) {
            allObjects = false;
            reader.skipValue();
            continue;
        }
        std::optional<QString> version;
        std::optional<QString> text;
        reader.beginObject();
        QString key;
        while (reader.nextMember(key)) {
            if (key == u"version")
                version = takeString(reader);
            else if (key == u"notes")
                text = takeString(reader);
            else
                reader.skipValue();
        }
        if (version)
            notes.append({*version, text.value_or(QString())});
    }
    return allObjects ? notes : QList<ReleaseNote>();
}

} // namespace

std::optional<DocsResponse> decodeDocs(const QByteArray& bytes)
{
    JsonReader reader(bytes);
    if (reader.peek() != Type::Object)
        return std::nullopt;
    DocsResponse response;
    // Stays true when there is no "version" at all. With a repeated member the last one decides,
    // since flag and value are both set afresh each time.
    bool versionValid = true;
    std::optional<QList<DocEntry>> docs;
    reader.beginObject();
    QString key;
    while (reader.nextMember(key)) {
        if (key == u"version") {
            // A string or null; anything else fails the whole reply.
            response.version.reset();
            versionValid = reader.peek() == Type::Null || reader.peek() == Type::String;
            if (reader.peek() == Type::Null)
                reader.readNull();
            else
                response.version = takeString(reader);
        } else if (key == u"docs") {
            docs = readEntries(reader);
        } else {
            reader.skipValue();
        }
    }
    // Only here is it known whether the whole text could be read, so nothing gathered above is
    // returned before `finish` succeeds. A missing "docs" fails as well, but an empty array is a
    // valid reply with no documents.
    if (!reader.finish() || !versionValid || !docs)
        return std::nullopt;
    response.docs = std::move(*docs);
    return response;
}

std::optional<VersionInfo> readVersionFile(const QByteArray& bytes)
{
    JsonReader reader(bytes);
    if (reader.peek() != Type::Object)
        return std::nullopt;
    // The dash is set before the loop for an object without "version"; {"version": 2} reaches the
    // same dash through `value_or`.
    VersionInfo info;
    info.announced = u"-"_s;
    reader.beginObject();
    QString key;
    while (reader.nextMember(key)) {
        if (key == u"version")
            info.announced = takeString(reader).value_or(u"-"_s);
        else if (key == u"notesList")
            info.notes = readNotes(reader);
        else
            reader.skipValue();
    }
    if (!reader.finish())
        return std::nullopt;
    return info;
}

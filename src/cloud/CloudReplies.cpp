/*
 * Turns the bytes of cloud replies into records by way of a whole QJsonDocument. Both decoders
 * start at topObject, which refuses broken JSON and a top level that is not an object. From there
 * they differ: decodeDocs fails the whole reply on one bad entry, while readVersionFile falls back
 * to defaults.
 */
#include "CloudReplies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

std::optional<QJsonObject> topObject(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<DocEntry> decodeEntry(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // All four members must be strings; a missing one reads as undefined and fails the same test.
    // An empty string passes.
    for (const char16_t* key : {u"id", u"title", u"updated", u"body"}) {
        if (!object.value(QStringView(key)).isString())
            return std::nullopt;
    }
    return DocEntry{object.value(u"id").toString(), object.value(u"title").toString(),
                    object.value(u"updated").toString(), object.value(u"body").toString()};
}

} // namespace

std::optional<DocsResponse> decodeDocs(const QByteArray& bytes) {
    const std::optional<QJsonObject> object = topObject(bytes);
    if (!object)
        return std::nullopt;
    DocsResponse response;
    // The version may be a string, null or absent, and the last two leave it unset. A number such
    // as 3 fails the reply.
    const QJsonValue version = object->value(u"version");
    if (version.isString())
        response.version = version.toString();
    else if (!version.isNull() && !version.isUndefined())
        return std::nullopt;

    // An empty array is a valid reply with no entries; a missing "docs" is not.
    const QJsonValue docs = object->value(u"docs");
    if (!docs.isArray())
        return std::nullopt;
    for (const QJsonValue& element : docs.toArray()) {
        std::optional<DocEntry> entry = decodeEntry(element);
        if (!entry)
            return std::nullopt;
        response.docs.append(std::move(*entry));
    }
    return response;
}

std::optional<VersionInfo> readVersionFile(const QByteArray& bytes) {
    const std::optional<QJsonObject> object = topObject(bytes);
    if (!object)
        return std::nullopt;
    VersionInfo info;
    const QJsonValue version = object->value(u"version");
    info.announced = version.isString() ? version.toString() : u"-"_s;

    // toArray gives an empty array when the member is missing or of another type, so the result
    // then has no notes.
    const QJsonArray list = object->value(u"notesList").toArray();
    const bool allObjects =
        std::all_of(list.begin(), list.end(), [](const QJsonValue& v) { return v.isObject(); });
    // One element that is not an object drops the whole list, but the announced version is still
    // returned.
    if (!allObjects)
        return info;
    for (const QJsonValue& element : list) {
        const QJsonObject note = element.toObject();
        if (!note.value(u"version").isString())
            continue;
        const QJsonValue text = note.value(u"notes");
        // A note whose text is missing or not a string is kept with an empty text.
        info.notes.append({note.value(u"version").toString(), text.isString() ? text.toString() : QString()});
    }
    return info;
}

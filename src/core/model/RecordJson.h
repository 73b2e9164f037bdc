#pragma once

#include "Folder.h"
#include "PackPlaces.h"
#include "ThemePack.h"

#include <QByteArrayView>
#include <QList>
#include <QMap>

#include <optional>

class JsonReader;
class JsonWriter;

// The JSON form of themes and bundles. Reading is strict: every member must be there with its
// type, or the whole record fails; a list fails with any one of its elements. Unknown members
// are ignored, whatever they hold. The readers always read past the whole value, so that a
// failed record leaves the reader at the next one.
namespace RecordJson {

enum class MemberOrder { Record, Sorted };

std::optional<ThemePack> readPack(JsonReader& reader);
std::optional<Folder> readFolder(JsonReader& reader);
std::optional<QList<ThemePack>> readPacks(JsonReader& reader);
std::optional<QList<Folder>> readFolders(JsonReader& reader);

// The same over a whole JSON text, which must hold that one value and nothing else.
std::optional<ThemePack> packFromJson(QByteArrayView json);
std::optional<QList<ThemePack>> packsFromJson(QByteArrayView json);
std::optional<Folder> folderFromJson(QByteArrayView json);
std::optional<QList<Folder>> foldersFromJson(QByteArrayView json);
// A map of strings to strings as one object; a member read twice keeps its last value.
std::optional<QMap<QString, QString>> stringMapFromJson(QByteArrayView json);

// Checks one theme's JSON exactly as strictly as packFromJson reads it, without making the
// theme: packFromJson reads every text that this accepts, and no other. The places count from
// the theme's first byte, "{".
std::optional<PackPlaces> checkPack(QByteArrayView json);
// The same of the next value of `reader`, which is left past it.
std::optional<PackPlaces> checkPack(JsonReader& reader);
QString stringAt(QByteArrayView json, quint32 at);

void writePack(JsonWriter& writer, const ThemePack& pack, MemberOrder order = MemberOrder::Record);
void writeFolder(JsonWriter& writer, const Folder& folder);

// Compact arrays in record member order, as the library keeps them: packsToJson of a ThemeList
// is in ThemeList.h. One theme as an element of that array: "[" + elements joined by "," + "]".
QByteArray packToJson(const ThemePack& pack);
// The same into `out`, reusing its room: for comparing many themes with no allocation each.
void packToJson(const ThemePack& pack, QByteArray& out);
// packToJson(packFromJson(json)) into `out`, without making the theme: false, and `out` left
// unspecified, where packFromJson reads nothing. For bringing a library of another form into ours.
bool packInWrittenForm(QByteArrayView json, QByteArray& out);
QByteArray foldersToJson(const QList<Folder>& folders);
// Members in key order, one per line, so that a change to one entry reads as one line of a diff.
QByteArray stringMapToJson(const QMap<QString, QString>& map);

} // namespace RecordJson

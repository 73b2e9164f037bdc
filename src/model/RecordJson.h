#pragma once

#include "Folder.h"
#include "ThemePack.h"

#include <QJsonValue>
#include <QList>

#include <optional>

class JsonWriter;

// The JSON form of themes and bundles. Reading is strict: every member must be there with its
// type, or the whole record fails; a list fails with any one of its elements. Unknown members
// are ignored.
namespace RecordJson {

enum class MemberOrder { Record, Sorted };

std::optional<ThemePack> readPack(const QJsonValue& value);
std::optional<Folder> readFolder(const QJsonValue& value);
std::optional<QList<ThemePack>> readPacks(const QJsonValue& value);
std::optional<QList<Folder>> readFolders(const QJsonValue& value);

void writePack(JsonWriter& writer, const ThemePack& pack, MemberOrder order = MemberOrder::Record);
void writeFolder(JsonWriter& writer, const Folder& folder);

// Compact arrays in record member order, as the library keeps them.
QByteArray packsToJson(const QList<ThemePack>& packs);
QByteArray foldersToJson(const QList<Folder>& folders);

} // namespace RecordJson

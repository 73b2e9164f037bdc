/*
 * Keeps the library on disk: themes and folders as JSON array files, and the theme-to-folder
 * assignments as a map in the settings. load puts defaults in place of what it cannot read and
 * lists the unreadable files. The caller should pass that list to setAside before the first save,
 * because save writes to the same paths.
 */
#include "LibraryStore.h"

#include "model/RecordJson.h"
#include "model/StrictJson.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString indexFile = u"index.json"_s;
const QString foldersFile = u"folders.json"_s;
const QString assignKey = u"lm.assign"_s;

// Missing and Bad are kept apart because only a file that exists can be set aside; a first start
// has nothing to report.
enum class Read { Missing, Bad, Ok };

// Reads a JSON file with `read`; `Bad` when it exists but cannot be read or parsed.
template <typename Result>
Read readJsonFile(const QString& path, std::optional<Result> (*read)(const QJsonValue&), Result& out) {
    QFile file(path);
    if (!file.exists())
        return Read::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Read::Bad;
    const std::optional<QJsonDocument> document = parseStrictJson(file.readAll());
    // Valid JSON whose top level is not an array is Bad too.
    if (!document || !document->isArray())
        return Read::Bad;
    std::optional<Result> result = read(document->array());
    if (!result)
        return Read::Bad;
    // `out` is written only on success, so after Missing or Bad it still holds what the caller put
    // there.
    out = std::move(*result);
    return Read::Ok;
}

// All or nothing: a map with "a" as a string and "b" as a number gives no assignments at all, not
// just "a". An unset value has no map type and gives nothing either.
std::optional<Assignments> readAssignments(const QVariant& value) {
    if (value.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    Assignments assignments;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().metaType().id() != QMetaType::QString)
            return std::nullopt;
        assignments.insert(it.key(), it.value().toString());
    }
    return assignments;
}

// QSaveFile syncs the new file before renaming it into place; syncing the directory as well makes
// the rename itself survive a power loss, not only a crash of this process.
void writeAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // The commit comes only after a complete write; if any of the three steps fails, the earlier
    // file stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return;
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a directory that cannot be opened costs only the
    // extra sync.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

LibraryStore::LibraryStore(QString dir, SettingsStore& settings)
    : m_dir(std::move(dir))
    , m_settings(settings) {}

QString LibraryStore::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Lumora/packs"_s;
}

LibraryStore::Loaded LibraryStore::load() const {
    // Creates the directory with its parents on a first start, since saving does not create it.
    QDir().mkpath(m_dir);
    Loaded loaded;
    const QDir dir(m_dir);

    if (readJsonFile(dir.filePath(indexFile), RecordJson::readPacks, loaded.data.packs) == Read::Bad)
        loaded.unreadableFiles.append(dir.filePath(indexFile));

    const Read folders =
        readJsonFile(dir.filePath(foldersFile), RecordJson::readFolders, loaded.data.folders);
    if (folders == Read::Bad)
        loaded.unreadableFiles.append(dir.filePath(foldersFile));
    // A missing and a bad file both lead to one new folder; a list that was read as empty stays
    // empty.
    if (folders != Read::Ok)
        loaded.data.folders = {Folder{Folder::newId(), u"默认"_s}};

    loaded.data.assignments = readAssignments(m_settings.value(assignKey)).value_or(Assignments());
    return loaded;
}

QStringList LibraryStore::setAside(const QStringList& files, const QDateTime& now) const {
    const QString stamp = now.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QStringList keptAt;
    for (const QString& file : files) {
        QString target = file + u".unreadable-"_s + stamp;
        // For a stamp S the names tried are "index.json.unreadable-S", then the same with "-2",
        // "-3" and so on, so an earlier kept file is not replaced.
        for (int n = 2; QFile::exists(target); ++n)
            target = file + u".unreadable-"_s + stamp + u'-' + QString::number(n);
        // The result names the new paths, and only of files that were really renamed.
        if (QFile::rename(file, target))
            keptAt.append(target);
    }
    return keptAt;
}

void LibraryStore::save(const LibraryData& data) const {
    const QDir dir(m_dir);
    writeAtomically(dir.filePath(indexFile), RecordJson::packsToJson(data.packs));
    writeAtomically(dir.filePath(foldersFile), RecordJson::foldersToJson(data.folders));

    // The whole map is written each time, so an assignment that was removed disappears by being
    // absent from it.
    QVariantMap map;
    for (auto it = data.assignments.cbegin(); it != data.assignments.cend(); ++it)
        map.insert(it.key(), it.value());
    m_settings.setValue(assignKey, map);
}

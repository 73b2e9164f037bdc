#include "LibraryStore.h"

#include "model/RecordJson.h"
#include "platform/SettingsStore.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString indexFile = u"index.json"_s;
const QString foldersFile = u"folders.json"_s;
const QString assignKey = u"lm.assign"_s;

enum class Read { Missing, Bad, Ok };

// Far beyond any real library; only keeps a stray device or FIFO from being read for ever.
constexpr qint64 fileLimit = qint64(1) << 30;

// Reads a JSON file with `read`; `Bad` when it exists but cannot be read or parsed. `bytes` keeps
// what was read when it could be parsed.
template <typename Result>
Read readJsonFile(const QString& path, std::optional<Result> (*read)(QByteArrayView), Result& out,
                  std::optional<QByteArray>& bytes)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return Read::Missing;
    WholeFile::Read file = WholeFile::read(path, fileLimit);
    if (!file.bytes)
        return Read::Bad;
    std::optional<Result> result = read(*file.bytes);
    if (!result)
        return Read::Bad;
    out = std::move(*result);
    bytes = std::move(file.bytes);
    return Read::Ok;
}

std::optional<Assignments> readAssignments(const QVariant& value)
{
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

} // namespace

LibraryStore::LibraryStore(QString dir, SettingsStore& settings)
    : m_dir(std::move(dir))
    , m_settings(settings)
{
}

QString LibraryStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Lumora/packs"_s;
}

LibraryStore::Loaded LibraryStore::load()
{
    QDir().mkpath(m_dir);
    Loaded loaded;
    const QDir dir(m_dir);
    m_indexOnDisk.reset();
    m_foldersOnDisk.reset();
    m_assignmentsOnDisk.reset();

    if (readJsonFile(dir.filePath(indexFile), RecordJson::packsFromJson, loaded.data.packs, m_indexOnDisk)
        == Read::Bad)
        loaded.unreadableFiles.append(dir.filePath(indexFile));
    loaded.data.packJson.reserve(loaded.data.packs.size());
    for (const ThemePack& pack : std::as_const(loaded.data.packs))
        loaded.data.packJson.append(RecordJson::packToJson(pack));

    const Read folders =
        readJsonFile(dir.filePath(foldersFile), RecordJson::foldersFromJson, loaded.data.folders, m_foldersOnDisk);
    if (folders == Read::Bad)
        loaded.unreadableFiles.append(dir.filePath(foldersFile));
    if (folders != Read::Ok)
        loaded.data.folders = {Folder{Folder::newId(), u"默认"_s}};

    m_assignmentsOnDisk = readAssignments(m_settings.value(assignKey));
    loaded.data.assignments = m_assignmentsOnDisk.value_or(Assignments());
    return loaded;
}

QStringList LibraryStore::setAside(const QStringList& files, const QDateTime& now) const
{
    const QString stamp = now.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QStringList keptAt;
    for (const QString& file : files) {
        QString target = file + u".unreadable-"_s + stamp;
        for (int n = 2; QFile::exists(target); ++n)
            target = file + u".unreadable-"_s + stamp + u'-' + QString::number(n);
        if (QFile::rename(file, target))
            keptAt.append(target);
    }
    return keptAt;
}

std::optional<QString> LibraryStore::save(const LibraryData& data, Parts parts)
{
    const QDir dir(m_dir);
    const auto failed = [](const QString& file, const QString& reason) {
        return u"无法写入 %1（%2）"_s.arg(file, reason);
    };
    const auto writeFile = [&dir](const QString& file, QByteArray bytes,
                                  std::optional<QByteArray>& onDisk) -> std::optional<QString> {
        if (onDisk == bytes)
            return std::nullopt;
        if (std::optional<QString> error = WholeFile::write(dir.filePath(file), bytes)) {
            onDisk.reset(); // a failed replace leaves the old file, but say nothing we did not see
            return error;
        }
        onDisk = std::move(bytes);
        return std::nullopt;
    };
    if (parts.testFlag(Part::Packs)) {
        QByteArray bytes = data.packJson.size() == data.packs.size() ? RecordJson::joinedArray(data.packJson)
                                                                     : RecordJson::packsToJson(data.packs);
        if (const auto error = writeFile(indexFile, std::move(bytes), m_indexOnDisk))
            return failed(indexFile, *error);
    }
    if (parts.testFlag(Part::Folders)) {
        if (const auto error = writeFile(foldersFile, RecordJson::foldersToJson(data.folders), m_foldersOnDisk))
            return failed(foldersFile, *error);
    }
    if (parts.testFlag(Part::Assignments) && m_assignmentsOnDisk != data.assignments) {
        QVariantMap map;
        for (auto it = data.assignments.cbegin(); it != data.assignments.cend(); ++it)
            map.insert(it.key(), it.value());
        if (!m_settings.setValue(assignKey, map)) {
            m_assignmentsOnDisk.reset();
            return failed(u"设置"_s, u"设置文件无法保存"_s);
        }
        m_assignmentsOnDisk = data.assignments;
    }
    return std::nullopt;
}

#include "LibraryStore.h"

#include "core/model/RecordJson.h"
#include "core/model/ThemeLimits.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString indexFile = u"index.json"_s;
const QString foldersFile = u"folders.json"_s;
const QString assignmentsFile = u"assignments.json"_s;
const QString oldAssignKey = u"lm.assign"_s;

enum class Read { Missing, Bad, TooLarge, DeviceError, Ok };

// How often a read that the device failed is tried, and how long to wait before each retry: a
// passing fault of a disk or a network file system is not a bad file.
constexpr int readAttempts = 3;
constexpr std::chrono::milliseconds retryAfter[] = {std::chrono::milliseconds(50),
                                                    std::chrono::milliseconds(250)};

// Twice what the library may grow to (ThemeLimits::libraryBytes), so that a library grown past
// it before there was a budget still reads.
constexpr qint64 fileLimit = 2 * ThemeLimits::libraryBytes;

// Reads a JSON file with `read`; `Bad` when it exists but cannot be read or parsed, `TooLarge`
// when it is larger than we read. `bytes` keeps what was read when it could be parsed.
template <typename Reader, typename Parsed>
Read readJsonFile(const QString& path, const Reader& read, Parsed& out, std::optional<QByteArray>& bytes,
                  QString& error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Read::Missing;
    if (info.isFile() && info.size() > fileLimit)
        return Read::TooLarge;
    Result<QByteArray> file = WholeFile::read(path, fileLimit);
    for (int attempt = 1; !file && file.failure == Outcome::Failure::DeviceError && attempt < readAttempts;
         ++attempt) {
        std::this_thread::sleep_for(retryAfter[attempt - 1]);
        file = WholeFile::read(path, fileLimit);
    }
    if (!file) {
        error = file.text;
        return file.failure == Outcome::Failure::DeviceError ? Read::DeviceError : Read::Bad;
    }
    auto result = read(*file);
    if (!result)
        return Read::Bad;
    out = std::move(*result);
    bytes = std::move(file).value();
    return Read::Ok;
}

// A JSON array of the themes' JSON, as pieces to be written in turn; `instead` holds, where it
// is not null, the JSON to write in place of a theme's own.
QList<QByteArrayView> arrayPieces(const ThemeList& packs, const QList<ThemeList::Held>& instead)
{
    QList<QByteArrayView> pieces;
    pieces.reserve(2 * packs.size() + 1);
    pieces.append("[");
    for (qsizetype i = 0; i < packs.size(); ++i) {
        if (i > 0)
            pieces.append(",");
        const bool replaced = i < instead.size() && instead.at(i);
        pieces.append(replaced ? instead.at(i)->json() : packs.stored(i).json());
    }
    pieces.append("]");
    return pieces;
}

// The themes written anew, by the theme each replaces.
ThemeList::Rewritten adoptable(const ThemeList& packs, const QList<ThemeList::Held>& instead)
{
    ThemeList::Rewritten rewritten;
    for (qsizetype i = 0; i < packs.size() && i < instead.size(); ++i) {
        if (instead.at(i))
            rewritten.insert(&packs.stored(i), {packs.held(i), instead.at(i)});
    }
    return rewritten;
}

bool samePieces(QByteArrayView whole, const QList<QByteArrayView>& pieces)
{
    qsizetype at = 0;
    for (QByteArrayView piece : pieces) {
        // Themes read at start stand where they are in the file as read: the same bytes.
        const bool inPlace = piece.data() == whole.data() + at && piece.size() <= whole.size() - at;
        if (!inPlace && whole.sliced(at).first(std::min(piece.size(), whole.size() - at)) != piece)
            return false;
        at += piece.size();
    }
    return at == whole.size();
}

// The first theme that a read found unreadable after the check took it, or -1.
qsizetype firstUnreadable(const ThemeList& packs)
{
    for (qsizetype at = 0; at < packs.size(); ++at) {
        if (packs.stored(at).isUnreadable())
            return at;
    }
    return -1;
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

LibraryStore::LibraryStore(QString dir, SettingsStore& settings, IdSource bundleIds)
    : m_dir(std::move(dir))
    , m_settings(settings)
    , m_bundleIds(std::move(bundleIds))
{
}

QString LibraryStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Lumora/packs"_s;
}

LibraryStore::Loaded LibraryStore::load()
{
    Loaded loaded = loadFiles();
    moveOldAssignments(loaded);
    return loaded;
}

LibraryStore::Loaded LibraryStore::loadFiles()
{
    QDir().mkpath(m_dir);
    Loaded loaded;
    const QDir dir(m_dir);
    m_indexOnDisk.reset();
    m_foldersOnDisk.reset();
    m_assignmentsOnDisk.reset();

    m_untouchable.clear();
    QString error; // of the file read last, when the device failed it
    const auto note = [&](Read read, const QString& path) {
        if (read == Read::Bad)
            loaded.unreadableFiles.append(path);
        if (read == Read::TooLarge || read == Read::DeviceError) {
            loaded.keptFiles.append({path, read == Read::TooLarge ? tooLargeText() : deviceErrorText(error)});
            m_untouchable.append(loaded.keptFiles.constLast());
        }
    };

    note(readJsonFile(dir.filePath(indexFile), PackFile::read, loaded.data.packs, m_indexOnDisk, error),
         dir.filePath(indexFile));

    const Read folders = readJsonFile(dir.filePath(foldersFile), RecordJson::foldersFromJson,
                                      loaded.data.folders, m_foldersOnDisk, error);
    note(folders, dir.filePath(foldersFile));
    if (folders != Read::Ok)
        loaded.data.folders = {Folder{m_bundleIds(), u"默认"_s}};

    const Read assignments = readJsonFile(dir.filePath(assignmentsFile), RecordJson::stringMapFromJson,
                                          loaded.data.assignments, m_assignmentsOnDisk, error);
    note(assignments, dir.filePath(assignmentsFile));
    m_assignmentsFileMissing = assignments == Read::Missing;
    return loaded;
}

void LibraryStore::moveOldAssignments(Loaded& loaded)
{
    if (!m_assignmentsFileMissing)
        return;
    const QVariant old = m_settings.value(oldAssignKey);
    std::optional<Assignments> assignments = readAssignments(old);
    if (!assignments)
        return;
    loaded.data.assignments = std::move(*assignments);
    QByteArray bytes = RecordJson::stringMapToJson(loaded.data.assignments);
    if (!WholeFile::write(QDir(m_dir).filePath(assignmentsFile), bytes))
        return; // the next start tries again; the settings still hold the map
    m_assignmentsFileMissing = false;
    m_assignmentsOnDisk = std::move(bytes);
    (void)m_settings.remove(oldAssignKey); // the file is what is read from now on
}

QString LibraryStore::tooLargeText()
{
    return u"文件超过 %1 MiB，没有读取，已原样保留"_s.arg(fileLimit >> 20);
}

QString LibraryStore::deviceErrorText(const QString& error)
{
    return u"读取时设备出错（%1），没有读取，已原样保留"_s.arg(error);
}

QString LibraryStore::unreadableThemeText(const QString& name)
{
    return u"主题「%1」无法完整读取，主题库文件保持原样"_s.arg(name);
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

Outcome LibraryStore::save(const LibraryData& data, Parts parts)
{
    const QDir dir(m_dir);
    const auto failed = [](const QString& file, const QString& reason) {
        return Outcome::notSaved(u"无法写入 %1（%2）"_s.arg(file, reason));
    };
    for (const auto& [part, file] : {std::pair{Part::Packs, indexFile}, std::pair{Part::Folders, foldersFile},
                                     std::pair{Part::Assignments, assignmentsFile}}) {
        if (!parts.testFlag(part))
            continue;
        for (const KeptFile& kept : std::as_const(m_untouchable)) {
            if (kept.path == dir.filePath(file))
                return failed(file, kept.why);
        }
    }
    if (parts.testFlag(Part::Packs)) {
        // The themes' JSON is written as it is kept, piece by piece, never joined in memory.
        // The start writes the file back as this library writes it; later saves keep each
        // theme's JSON as it was kept, which reads back the same.
        std::optional<QList<ThemeList::Held>> rewritten; // only when the start finds a theme in another form
        if (m_indexOnDisk)
            rewritten = PackFile::inWrittenForm(data.packs);
        // A theme that did not read, there or since, would be written as what was made of it:
        // never. The file stays as it is for as long as this store lives.
        if (const qsizetype at = firstUnreadable(data.packs); at >= 0) {
            const KeptFile kept{dir.filePath(indexFile), unreadableThemeText(data.packs.stored(at).name())};
            if (!m_untouchable.contains(kept))
                m_untouchable.append(kept);
            return failed(indexFile, kept.why);
        }
        const QList<QByteArrayView> pieces =
            arrayPieces(data.packs, rewritten.value_or(QList<ThemeList::Held>()));
        // The file as read at start is kept only to spare the start-up save; after that every
        // save of the themes is a change.
        const bool unchanged = m_indexOnDisk && samePieces(*m_indexOnDisk, pieces);
        m_indexOnDisk.reset();
        if (!unchanged) {
            if (const Outcome written = WholeFile::write(dir.filePath(indexFile), pieces); !written)
                return failed(indexFile, written.text);
        }
        if (rewritten)
            m_rewritten = adoptable(data.packs, *rewritten);
    }
    // A small file is written only when its bytes differ from what the disk holds.
    const auto writeChanged = [&](const QString& file, QByteArray bytes, std::optional<QByteArray>& onDisk) {
        if (onDisk == bytes)
            return Outcome::done();
        onDisk.reset();
        if (const Outcome written = WholeFile::write(dir.filePath(file), bytes); !written)
            return failed(file, written.text);
        onDisk = std::move(bytes);
        return Outcome::done();
    };
    if (parts.testFlag(Part::Folders)) {
        if (Outcome written =
                writeChanged(foldersFile, RecordJson::foldersToJson(data.folders), m_foldersOnDisk);
            !written)
            return written;
    }
    if (parts.testFlag(Part::Assignments)) {
        if (Outcome written = writeChanged(assignmentsFile, RecordJson::stringMapToJson(data.assignments),
                                           m_assignmentsOnDisk);
            !written)
            return written;
    }
    return Outcome::done();
}

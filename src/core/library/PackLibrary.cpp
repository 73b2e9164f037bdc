#include "PackLibrary.h"
#include "core/base/ThreadHandover.h"

#include "DuplicateIndex.h"
#include "LibrarySaving.h"

#include "core/formats/ThemeFile.h"
#include "core/model/ThemeLimits.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/ThreadPriority.h"

#include <QSet>

#include <algorithm>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using Part = LibraryStore::Part;

// The size of "index.json" for these themes, as the store writes it.
qint64 indexBytes(const ThemeList& packs)
{
    return 2 + std::max<qsizetype>(packs.size() - 1, 0) + packs.jsonBytes();
}

// A growth that takes the library past its budget; shrinking is always allowed.
bool passesBudget(const ThemeList& before, const ThemeList& after, qint64 budget)
{
    const qint64 next = indexBytes(after);
    return next > budget && next > indexBytes(before);
}

} // namespace

// The thread fills `loaded` and the owner reads it only after joining, so no lock is needed.
struct PackLibrary::BackgroundLoad {
    LibraryStore::Loaded loaded;
    std::thread thread;
};

PackLibrary::PackLibrary(const QString& dir, std::shared_ptr<SettingsStore> settings, BridgeKey key,
                         Clock clock, QObject* parent, Opening opening, LibraryIds ids, Saving saving)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_store(dir, *m_settings, ids.bundle)
    , m_key(std::move(key))
    , m_clock(std::move(clock))
    , m_ids(std::move(ids))
    , m_duplicates(new DuplicateIndex([this]() -> const ThemeList& { return m_data.packs; }, this))
    , m_saving(saving)
{
    connect(m_duplicates, &DuplicateIndex::found, this, &PackLibrary::duplicatesFound);
    if (opening == Opening::AtOnce) {
        install(m_store.load());
        return;
    }
    m_loading = std::make_unique<BackgroundLoad>();
    // Nothing else touches the store until finishLoading() has joined this thread.
    m_loading->thread = std::thread([this, loading = m_loading.get()] {
        // The window's first paint comes first; the threads that read the file take the rest.
        giveWayToTheWindow();
        loading->loaded = m_store.loadFiles();
        ThreadHandover::post(this, [this] { finishLoading(); });
    });
}

PackLibrary::~PackLibrary()
{
    // Whatever the disk takes stays; nobody is left to tell.
    if (m_loading)
        m_loading->thread.join();
    m_disk.stop();
}

void PackLibrary::install(LibraryStore::Loaded loaded)
{
    m_data = std::move(loaded.data);
    // Libraries written before ids were kept apart may hold one id twice; from here on an id
    // names one theme. The later ones get ids of their own and keep their bundle.
    // Only places whose id hashes meet can hold one id twice: the rest are not looked at.
    ThemeIds ids(m_data.packs, {}, m_ids.theme);
    for (const auto& [at, oldId] : keepIdsApart(m_data.packs, ids, m_data.packs.placesSharingIdHashes())) {
        if (const std::optional<QString> folder = folderOf(oldId))
            m_data.assignments.insert(m_data.packs.idAt(at), *folder);
    }
    m_keptFiles = loaded.keptFiles;
    m_setAside = m_store.setAside(loaded.unreadableFiles, m_clock());
    // Each program tells its user of set-aside files in its own way. A failed save here leaves
    // the files as they were, which is what memory holds.
    m_disk.start(m_store, m_data, [this] { ThreadHandover::post(this, [this] { takeLanded(); }); });
    if (m_saving == Saving::Waited)
        settle();
}

const QList<QList<qsizetype>>& PackLibrary::duplicateGroups() const
{
    return m_duplicates->groups();
}

std::optional<bool> PackLibrary::knownDuplicate(qsizetype place) const
{
    return m_duplicates->known(place);
}

std::optional<QString> PackLibrary::folderOf(const QString& packID) const
{
    return m_folderIndex.folderOf(m_data.assignments, packID);
}

std::optional<QString> PackLibrary::folderAt(qsizetype place) const
{
    return m_folderIndex.folderAt(m_data, place);
}

void PackLibrary::whenSaved(std::function<void(const Outcome&)> done)
{
    m_disk.whenSaved(std::move(done));
}

void PackLibrary::finishLoading()
{
    if (!m_loading)
        return;
    const std::unique_ptr<BackgroundLoad> load = std::move(m_loading);
    load->thread.join();
    m_store.moveOldAssignments(load->loaded);
    install(std::move(load->loaded));
    announceAll();
    Q_EMIT loadingChanged(false);
}

void PackLibrary::settle()
{
    finishLoading();
    m_disk.wait();
    takeLanded();
}

void PackLibrary::takeLanded()
{
    for (const LibrarySaving::Landing& landing : m_disk.take()) {
        if (!landing.outcome) {
            takeBack(landing.outcome);
            continue;
        }
        // Saved from here again, they would go back to the form they came in. The lists drop
        // their copies of the old ones too, so that the file as read can go.
        if (!landing.rewritten.isEmpty()) {
            const ThemeList before = m_data.packs;
            m_data.packs.adopt(landing.rewritten);
            m_duplicates->adopted(before, m_data.packs);
            Q_EMIT packsChanged();
        }
        if (!landing.message.isEmpty() && landing.message != m_message)
            setMessage(landing.message);
        Q_EMIT changesSaved(landing.change);
        m_disk.landed(landing.change);
    }
}

void PackLibrary::takeBack(const Outcome& refused)
{
    // Every change since the last one on disk was made on top of the refused one.
    m_data = m_disk.onDisk();
    setMessage(u"保存失败：%1"_s.arg(refused.text));
    const Outcome failed = Outcome::notSaved(m_message);
    Q_EMIT changesTakenBack(m_disk.onDiskChange());
    announceAll();
    Q_EMIT saveFailed(failed);
    m_disk.takenBack(failed);
}

void PackLibrary::setMessage(const QString& message)
{
    m_message = message;
    Q_EMIT messageChanged(m_message);
}

QString PackLibrary::invalidPackText()
{
    return ThemeFile::invalidText();
}

QString PackLibrary::missingFolderText()
{
    return u"这个主题包已不存在，没有做任何更改"_s;
}

ThemePack PackLibrary::sign(const ThemePack& pack) const
{
    return signer().sign(pack);
}

LibrarySigner PackLibrary::signer() const
{
    // Takes the time at this call; themes signed with one signer therefore share one moment.
    return LibrarySigner(m_key, m_clock());
}

void PackLibrary::prependPack(const ThemePack& signedCopy)
{
    m_data.packs.prepend(signedCopy);
}

QList<std::pair<qsizetype, QString>>
PackLibrary::keepIdsApart(ThemeList& packs, ThemeIds& ids,
                          const std::optional<QList<qsizetype>>& places) const
{
    QList<std::pair<qsizetype, QString>> changed;
    for (qsizetype next = 0; next < (places ? places->size() : packs.size()); ++next) {
        const qsizetype at = places ? places->at(next) : next;
        const QString id = packs.idAt(at);
        const QString kept = ids.take(id);
        if (kept == id)
            continue;
        changed.append({at, id});
        ThemePack renewed = packs.at(at);
        renewed.id = kept;
        packs.replace(at, sign(renewed));
    }
    return changed;
}

Outcome PackLibrary::commit(const LibraryData& before, LibraryStore::Parts parts, const QString& step,
                            const QString& message, int count)
{
    if ((parts & Part::Packs) && passesBudget(before.packs, m_data.packs, m_budget)) {
        m_data = before;
        setMessage(ThemeLimits::libraryFullText());
        return Outcome::full(m_message);
    }
    const quint64 change = m_disk.next();
    // A change that changed nothing is no step to take back.
    const bool changed = before.packs != m_data.packs || before.folders != m_data.folders ||
                         before.assignments != m_data.assignments;
    if (!step.isEmpty() && changed)
        Q_EMIT stepTaken(LibraryStep{step, before, m_data, parts});
    m_disk.hand(change, m_data, parts, message);
    if (m_saving == Saving::Waited) {
        settle();
        if (m_disk.onDiskChange() < change)
            return Outcome::notSaved(m_message);
    }
    return Outcome::done(message, count);
}

Outcome PackLibrary::change(const LibraryData& before, LibraryStore::Parts parts, const QString& step,
                            const QString& message, int count)
{
    Outcome saved = commit(before, parts, step, message, count);
    if (saved)
        announce(before);
    return saved;
}

void PackLibrary::announce(const LibraryData& before)
{
    // A part an operation did not touch is still the same list or map as before.
    if (!before.folders.isSharedWith(m_data.folders))
        Q_EMIT foldersChanged();
    if (!before.assignments.isSharedWith(m_data.assignments))
        Q_EMIT assignmentsChanged();
    if (!before.packs.isSharedWith(m_data.packs))
        Q_EMIT packsChanged();
}

void PackLibrary::announceAll()
{
    Q_EMIT foldersChanged();
    Q_EMIT assignmentsChanged();
    Q_EMIT packsChanged();
}

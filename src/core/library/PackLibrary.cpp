#include "PackLibrary.h"

#include "ThemeDuplicates.h"

#include "core/formats/ThemeFile.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/SettingsStore.h"

#include <QSet>

#include <algorithm>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using Part = LibraryStore::Part;

QString quoted(const QString& prefix, const QString& name)
{
    return prefix + u'「' + name + u'」';
}

QString folderName(const LibraryData& data, const QString& id)
{
    const auto found = std::find_if(data.folders.cbegin(), data.folders.cend(),
                                    [&id](const Folder& folder) { return folder.id == id; });
    return found == data.folders.cend() ? QString() : found->name;
}

bool hasFolder(const LibraryData& data, const QString& id)
{
    return std::any_of(data.folders.cbegin(), data.folders.cend(),
                       [&id](const Folder& folder) { return folder.id == id; });
}

QString importStep(const QList<ThemePack>& packs, qsizetype added)
{
    return added == 1 ? quoted(u"导入"_s, packs.constFirst().name) : u"导入 %1 个主题"_s.arg(added);
}

// The size of "index.json" for these themes, as the store writes it.
qint64 indexBytes(const QList<QByteArray>& packJson)
{
    qint64 bytes = 2 + std::max<qsizetype>(packJson.size() - 1, 0);
    for (const QByteArray& json : packJson)
        bytes += json.size();
    return bytes;
}

// A growth that takes the library past its budget; shrinking is always allowed.
bool passesBudget(const QList<QByteArray>& before, const QList<QByteArray>& after, qint64 budget)
{
    const qint64 next = indexBytes(after);
    return next > budget && next > indexBytes(before);
}

// Of themes from outside, whose labels are cut on the way in: refused by the first that passes a
// limit.
Outcome firstRefusal(QList<ThemePack> packs)
{
    return ThemeLimits::fitFromOutside(packs);
}

} // namespace

struct PackLibrary::BackgroundLoad {
    LibraryStore::Loaded loaded;
    std::thread thread;
};

struct PackLibrary::BackgroundSave {
    LibraryData next;
    bool oneTheme = false;
    int added = 0;
    std::optional<QString> folderID;
    std::function<void(const Outcome&)> done;
    Outcome written;
    std::thread thread;
};

PackLibrary::PackLibrary(const QString& dir, std::shared_ptr<SettingsStore> settings, BridgeKey key,
                         Clock clock, QObject* parent, Opening opening, LibraryIds ids)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_store(dir, *m_settings, ids.bundle)
    , m_key(std::move(key))
    , m_clock(std::move(clock))
    , m_ids(std::move(ids))
{
    connect(this, &PackLibrary::packsChanged, this, [this] { m_duplicates.reset(); });
    if (opening == Opening::AtOnce) {
        install(m_store.load(PackFile::Json::Make));
        return;
    }
    m_loading = std::make_unique<BackgroundLoad>();
    // Nothing else touches the store until settle() has joined this thread.
    m_loading->thread = std::thread([this, loading = m_loading.get()] {
        loading->loaded = m_store.loadFiles(PackFile::Json::Make);
        QMetaObject::invokeMethod(this, &PackLibrary::settle, Qt::QueuedConnection);
    });
}

PackLibrary::~PackLibrary()
{
    // Whatever the disk took stays; nobody is left to tell.
    if (m_loading)
        m_loading->thread.join();
    if (m_saving)
        m_saving->thread.join();
}

void PackLibrary::install(LibraryStore::Loaded loaded)
{
    m_data = std::move(loaded.data);
    m_duplicates.reset();
    // Libraries written before ids were kept apart may hold one id twice; from here on an id
    // names one theme. The later ones get ids of their own and keep their bundle.
    for (const auto& [at, oldId] : keepIdsApart(m_data.packs, m_data.packJson, {})) {
        if (const std::optional<QString> folder = folderOf(oldId))
            m_data.assignments.insert(m_data.packs.at(at).id, *folder);
    }
    m_tooLarge = loaded.tooLargeFiles;
    m_setAside = m_store.setAside(loaded.unreadableFiles, m_clock());
    // Each program tells its user of set-aside files in its own way. A failed save here leaves
    // the files as they were, which is what memory holds.
    (void)m_store.save(m_data);
}

Outcome PackLibrary::add(const ThemePack& pack, const std::optional<QString>& folderID)
{
    settle();
    if (Outcome admitted = ThemeLimits::admit(pack); !admitted)
        return admitted;
    if (folderID && !hasFolder(m_data, *folderID))
        return Outcome::refused(missingFolderText());
    const LibraryData before = m_data;
    const ThemePack signedCopy = sign(withFreshId(pack, heldIds()));
    prependPack(signedCopy);
    if (folderID)
        m_data.assignments.insert(signedCopy.id, *folderID);
    if (Outcome saved = commit(before, folderID ? Part::Packs | Part::Assignments : Part::Packs,
                               quoted(u"添加"_s, signedCopy.name));
        !saved)
        return saved;
    Q_EMIT packsChanged();
    if (folderID)
        Q_EMIT assignmentsChanged();
    setMessage(quoted(u"已保存"_s, signedCopy.name));
    return Outcome::done(m_message);
}

Outcome PackLibrary::update(const ThemePack& pack)
{
    settle();
    const auto found = std::find_if(m_data.packs.cbegin(), m_data.packs.cend(),
                                    [&pack](const ThemePack& stored) { return stored.id == pack.id; });
    if (found == m_data.packs.cend())
        return Outcome::done();
    if (Outcome admitted = ThemeLimits::admit(pack); !admitted)
        return admitted;
    const LibraryData before = m_data;
    const qsizetype at = found - m_data.packs.cbegin();
    m_data.packs[at] = sign(pack);
    m_data.packJson[at] = RecordJson::packToJson(m_data.packs.at(at));
    if (Outcome saved = commit(before, Part::Packs, quoted(u"修改"_s, pack.name)); !saved)
        return saved;
    Q_EMIT packsChanged();
    setMessage(quoted(u"已更新"_s, pack.name));
    return Outcome::done(m_message);
}

Outcome PackLibrary::createFolder(const QString& name)
{
    settle();
    const LibraryData before = m_data;
    m_data.folders.append(Folder{m_ids.bundle(), name});
    if (Outcome saved = commit(before, Part::Folders, quoted(u"新建主题包"_s, name)); !saved)
        return saved;
    Q_EMIT foldersChanged();
    return Outcome::done();
}

Outcome PackLibrary::deleteFolder(const QString& id)
{
    settle();
    const LibraryData before = m_data;
    const qsizetype removed =
        m_data.folders.removeIf([&id](const Folder& folder) { return folder.id == id; });
    const qsizetype unassigned =
        m_data.assignments.removeIf([&id](const auto& entry) { return entry.value() == id; });
    if (Outcome saved = commit(before, Part::Folders | Part::Assignments,
                               quoted(u"删除主题包"_s, folderName(before, id)));
        !saved)
        return saved;
    if (removed > 0)
        Q_EMIT foldersChanged();
    if (unassigned > 0)
        Q_EMIT assignmentsChanged();
    return Outcome::done();
}

Outcome PackLibrary::assign(const QString& packID, const std::optional<QString>& folderID)
{
    settle();
    if (folderID && !hasFolder(m_data, *folderID))
        return Outcome::refused(missingFolderText());
    const LibraryData before = m_data;
    if (folderID)
        m_data.assignments.insert(packID, *folderID);
    else
        m_data.assignments.remove(packID);
    if (Outcome saved = commit(before, Part::Assignments, moveStep(folderID)); !saved)
        return saved;
    Q_EMIT assignmentsChanged();
    return Outcome::done();
}

Outcome PackLibrary::renameFolder(const QString& id, const QString& name)
{
    settle();
    if (name.trimmed().isEmpty())
        return Outcome::refused(u"主题包名称不能为空"_s);
    // Kept before looking, so that the change below makes a copy of its own.
    const LibraryData before = m_data;
    const auto found = std::find_if(m_data.folders.begin(), m_data.folders.end(),
                                    [&id](const Folder& folder) { return folder.id == id; });
    if (found == m_data.folders.end())
        return Outcome::done();
    found->name = name;
    if (Outcome saved = commit(before, Part::Folders, quoted(u"重命名为"_s, name)); !saved)
        return saved;
    Q_EMIT foldersChanged();
    setMessage(quoted(u"已重命名为"_s, name));
    return Outcome::done(m_message);
}

Outcome PackLibrary::removePacks(const QList<qsizetype>& places)
{
    settle();
    QList<qsizetype> doomed = places;
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    doomed.removeIf([this](qsizetype at) { return at < 0 || at >= m_data.packs.size(); });
    if (doomed.isEmpty())
        return Outcome::done();
    const LibraryData before = m_data;
    const QString firstName = m_data.packs.at(doomed.first()).name;
    QSet<QString> removedIDs;
    // The kept ones copied over in one pass: removing thousands one by one would move the rest
    // each time.
    QList<ThemePack> keptPacks;
    QList<QByteArray> keptJson;
    keptPacks.reserve(m_data.packs.size() - doomed.size());
    keptJson.reserve(keptPacks.capacity());
    auto nextDoomed = doomed.cbegin();
    for (qsizetype at = 0; at < m_data.packs.size(); ++at) {
        if (nextDoomed != doomed.cend() && *nextDoomed == at) {
            removedIDs.insert(m_data.packs.at(at).id);
            ++nextDoomed;
            continue;
        }
        keptPacks.append(m_data.packs.at(at));
        keptJson.append(m_data.packJson.at(at));
    }
    m_data.packs = std::move(keptPacks);
    m_data.packJson = std::move(keptJson);
    for (const ThemePack& pack : std::as_const(m_data.packs))
        removedIDs.remove(pack.id); // another theme still has that id, and its bundle
    const qsizetype unassigned = m_data.assignments.removeIf(
        [&removedIDs](const auto& entry) { return removedIDs.contains(entry.key()); });
    const QString step =
        doomed.size() == 1 ? quoted(u"删除"_s, firstName) : u"删除 %1 个主题"_s.arg(doomed.size());
    if (Outcome saved =
            commit(before,
                   unassigned > 0 ? Part::Packs | Part::Assignments : LibraryStore::Parts(Part::Packs), step);
        !saved)
        return saved;
    Q_EMIT packsChanged();
    if (unassigned > 0)
        Q_EMIT assignmentsChanged();
    setMessage(doomed.size() == 1 ? quoted(u"已删除"_s, firstName)
                                  : u"已删除 %1 个主题"_s.arg(doomed.size()));
    return Outcome::done(m_message, int(doomed.size()));
}

Outcome PackLibrary::assignMany(const QStringList& packIDs, const std::optional<QString>& folderID)
{
    settle();
    if (packIDs.isEmpty())
        return Outcome::done();
    if (folderID && !hasFolder(m_data, *folderID))
        return Outcome::refused(missingFolderText());
    const LibraryData before = m_data;
    for (const QString& id : packIDs) {
        if (folderID)
            m_data.assignments.insert(id, *folderID);
        else
            m_data.assignments.remove(id);
    }
    if (Outcome saved = commit(before, Part::Assignments, moveStep(folderID)); !saved)
        return saved;
    Q_EMIT assignmentsChanged();
    setMessage(folderID ? u"已将 %1 个主题移到「%2」"_s.arg(QString::number(packIDs.size()),
                                                            folderName(m_data, *folderID))
                        : u"已将 %1 个主题移出主题包"_s.arg(packIDs.size()));
    return Outcome::done(m_message, int(packIDs.size()));
}

QList<ThemePack> PackLibrary::packsInFolder(const std::optional<QString>& folderID) const
{
    QList<ThemePack> found;
    for (const ThemePack& pack : m_data.packs) {
        if (folderOf(pack.id) == folderID)
            found.append(pack);
    }
    return found;
}

const QList<QList<qsizetype>>& PackLibrary::duplicateGroups() const
{
    if (!m_duplicates) {
        Duplicates found{ThemeDuplicates::groups(m_data.packs), {}};
        for (const QList<qsizetype>& group : std::as_const(found.groups))
            for (qsizetype place : group)
                found.places.insert(place);
        m_duplicates = std::move(found);
    }
    return m_duplicates->groups;
}

bool PackLibrary::isDuplicate(qsizetype place) const
{
    duplicateGroups();
    return m_duplicates->places.contains(place);
}

std::optional<QString> PackLibrary::folderOf(const QString& packID) const
{
    const auto entry = m_data.assignments.constFind(packID);
    return entry == m_data.assignments.cend() ? std::nullopt : std::optional(entry.value());
}

Outcome PackLibrary::importPack(const QByteArray& data)
{
    const std::optional<ThemePack> pack = ThemePackCodec::decode(data);
    if (!pack)
        return Outcome::refused(invalidPackText());
    return importTheme(*pack);
}

Outcome PackLibrary::importTheme(const ThemePack& pack)
{
    return importTogether({Arrival{{pack}, true}}).constFirst();
}

Outcome PackLibrary::importBundle(const QByteArray& data)
{
    const std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data);
    if (!bundle || bundle->isEmpty())
        return Outcome::refused(invalidPackText());
    return importPacks(*bundle);
}

Outcome PackLibrary::importPacks(const QList<ThemePack>& packs)
{
    return importTogether({Arrival{packs, false}}).constFirst();
}

QList<Outcome> PackLibrary::importTogether(const QList<Arrival>& arrivals)
{
    settle();
    const LibraryData before = m_data;
    QList<Outcome> outcomes;
    outcomes.reserve(arrivals.size());
    for (const Arrival& arrival : arrivals) {
        if (arrival.packs.isEmpty()) {
            outcomes.append(Outcome::refused(invalidPackText()));
            continue;
        }
        if (Outcome fits = firstRefusal(arrival.packs); !fits) {
            outcomes.append(fits);
            continue;
        }
        addImported(arrival.packs);
        if (arrival.oneTheme)
            setMessage(quoted(u"已导入"_s, m_data.packs.constFirst().name));
        outcomes.append(Outcome::done(m_message, int(arrival.packs.size())));
    }
    if (m_data.packs.size() == before.packs.size())
        return outcomes;
    if (Outcome saved =
            commit(before, Part::Packs, importStep(m_data.packs, m_data.packs.size() - before.packs.size()));
        !saved) {
        Q_EMIT packsChanged();
        for (Outcome& outcome : outcomes) {
            if (outcome)
                outcome = saved;
        }
    }
    return outcomes;
}

namespace {

// Each theme added in turn ends up first: the added ones reversed, then the kept ones.
template <typename List> List addedFirst(const List& added, const List& kept)
{
    List all;
    all.reserve(added.size() + kept.size());
    std::reverse_copy(added.cbegin(), added.cend(), std::back_inserter(all));
    all.append(kept);
    return all;
}

} // namespace

Outcome PackLibrary::addPrepared(const QList<ThemePack>& packs, const QList<QByteArray>& packJson,
                                 bool oneTheme)
{
    // The same save as in the background, waited for here.
    Outcome outcome;
    addPreparedInBackground(packs, packJson, oneTheme, [&outcome](const Outcome& saved) { outcome = saved; });
    settle();
    return outcome;
}

void PackLibrary::addPreparedInBackground(QList<ThemePack> packs, QList<QByteArray> packJson, bool oneTheme,
                                          std::function<void(const Outcome&)> done,
                                          std::optional<QString> folderID)
{
    settle();
    const auto refuse = [&done](const Outcome& outcome) {
        if (done)
            done(outcome);
    };
    if (packs.isEmpty() || packJson.size() != packs.size())
        return refuse(Outcome::refused(invalidPackText()));
    if (Outcome fits = firstRefusal(packs); !fits)
        return refuse(fits);
    if (folderID && !hasFolder(m_data, *folderID))
        return refuse(Outcome::refused(missingFolderText()));
    // An id the library holds already, or one the file gives twice, makes a theme of its own.
    keepIdsApart(packs, packJson, heldIds());
    auto saving = std::make_unique<BackgroundSave>();
    saving->next = m_data;
    saving->next.packs = addedFirst(packs, m_data.packs);
    saving->next.packJson = addedFirst(packJson, m_data.packJson);
    if (passesBudget(m_data.packJson, saving->next.packJson, m_budget))
        return refuse(Outcome::full(ThemeLimits::libraryFullText()));
    saving->oneTheme = oneTheme;
    saving->added = int(packs.size());
    saving->done = std::move(done);
    saving->folderID = std::move(folderID);
    m_saving = std::move(saving);
    // Nothing else touches the store until settle() has joined this thread.
    m_saving->thread = std::thread([this, saving = m_saving.get()] {
        saving->written = m_store.save(saving->next, Part::Packs);
        QMetaObject::invokeMethod(this, &PackLibrary::settle, Qt::QueuedConnection);
    });
}

void PackLibrary::settle()
{
    if (m_loading) {
        const std::unique_ptr<BackgroundLoad> load = std::move(m_loading);
        load->thread.join();
        m_store.moveOldAssignments(load->loaded);
        install(std::move(load->loaded));
        Q_EMIT foldersChanged();
        Q_EMIT assignmentsChanged();
        Q_EMIT packsChanged();
        Q_EMIT loadingChanged(false);
    }
    if (!m_saving)
        return;
    const std::unique_ptr<BackgroundSave> saved = std::move(m_saving);
    saved->thread.join();
    Outcome outcome;
    if (!saved->written) {
        // The file is written whole or not at all: the disk still holds what memory holds.
        setMessage(u"保存失败：%1"_s.arg(saved->written.text));
        outcome = Outcome::notSaved(m_message);
    } else if (const Outcome filed = intoFolder(*saved); !filed) {
        setMessage(u"保存失败：%1"_s.arg(filed.text));
        outcome = Outcome::notSaved(m_message);
    } else {
        const LibraryStore::Parts parts = saved->folderID ? Part::Packs | Part::Assignments : Part::Packs;
        LibraryStep step{importStep(saved->next.packs, saved->added), m_data, saved->next, parts};
        m_data = std::move(saved->next);
        m_duplicates.reset();
        Q_EMIT stepTaken(step);
        Q_EMIT packsChanged();
        if (saved->folderID)
            Q_EMIT assignmentsChanged();
        setMessage(quoted(saved->oneTheme ? u"已导入"_s : u"已保存"_s, m_data.packs.constFirst().name));
        outcome = Outcome::done(m_message, saved->added);
    }
    if (saved->done)
        saved->done(outcome);
}

Outcome PackLibrary::intoFolder(BackgroundSave& saved)
{
    if (!saved.folderID)
        return Outcome::done();
    for (qsizetype at = 0; at < saved.added; ++at)
        saved.next.assignments.insert(saved.next.packs.at(at).id, *saved.folderID);
    const Outcome filed = m_store.save(saved.next, Part::Assignments);
    if (!filed)
        (void)m_store.save(m_data, Part::Packs | Part::Assignments);
    return filed;
}

void PackLibrary::addImported(const QList<ThemePack>& packs)
{
    // Observers see each theme arrive; the caller saves once for all.
    // Names from outside are cut to a length that any label can show.
    QSet<QString> held = heldIds();
    for (ThemePack pack : packs) {
        ThemeLimits::cutLabels(pack);
        const ThemePack signedCopy = sign(withFreshId(pack, held));
        held.insert(signedCopy.id);
        prependPack(signedCopy);
        Q_EMIT packsChanged();
        setMessage(quoted(u"已保存"_s, signedCopy.name));
    }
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
    return LibrarySigner(m_key, m_clock());
}

void PackLibrary::prependPack(const ThemePack& signedCopy)
{
    m_data.packs.prepend(signedCopy);
    m_data.packJson.prepend(RecordJson::packToJson(signedCopy));
}

QString PackLibrary::moveStep(const std::optional<QString>& folderID) const
{
    return folderID ? quoted(u"移到"_s, folderName(m_data, *folderID)) : u"移出主题包"_s;
}

Outcome PackLibrary::restore(const LibraryData& state, LibraryStore::Parts parts, const QString& message)
{
    settle();
    const LibraryData before = m_data;
    m_data = state;
    if (Outcome saved = commit(before, parts); !saved)
        return saved;
    if (parts & Part::Folders)
        Q_EMIT foldersChanged();
    if (parts & Part::Assignments)
        Q_EMIT assignmentsChanged();
    if (parts & Part::Packs)
        Q_EMIT packsChanged();
    setMessage(message);
    return Outcome::done(m_message);
}

QSet<QString> PackLibrary::heldIds() const
{
    QSet<QString> ids;
    ids.reserve(m_data.packs.size());
    for (const ThemePack& pack : m_data.packs)
        ids.insert(pack.id);
    return ids;
}

QList<std::pair<qsizetype, QString>>
PackLibrary::keepIdsApart(QList<ThemePack>& packs, QList<QByteArray>& packJson, QSet<QString> held) const
{
    QList<std::pair<qsizetype, QString>> changed;
    for (qsizetype at = 0; at < packs.size(); ++at) {
        if (packs.at(at).id.isEmpty() || held.contains(packs.at(at).id)) {
            changed.append({at, packs.at(at).id});
            packs[at] = sign(withFreshId(packs.at(at), held));
            packJson[at] = RecordJson::packToJson(packs.at(at));
        }
        held.insert(packs.at(at).id);
    }
    return changed;
}

ThemePack PackLibrary::withFreshId(ThemePack pack, const QSet<QString>& held) const
{
    while (pack.id.isEmpty() || held.contains(pack.id))
        pack.id = m_ids.theme();
    return pack;
}

Outcome PackLibrary::commit(const LibraryData& before, LibraryStore::Parts parts, const QString& step)
{
    m_duplicates.reset();
    if ((parts & Part::Packs) && passesBudget(before.packJson, m_data.packJson, m_budget)) {
        m_data = before;
        setMessage(ThemeLimits::libraryFullText());
        return Outcome::full(m_message);
    }
    const Outcome saved = m_store.save(m_data, parts);
    if (saved) {
        // A change that changed nothing is no step to take back.
        const bool changed = before.packs != m_data.packs || before.folders != m_data.folders ||
                             before.assignments != m_data.assignments;
        if (!step.isEmpty() && changed)
            Q_EMIT stepTaken(LibraryStep{step, before, m_data, parts});
        return Outcome::done();
    }
    // What the screens show stays what is on disk: memory goes back, and whatever part was
    // already written goes back too, as far as the disk allows.
    m_data = before;
    (void)m_store.save(m_data, parts);
    setMessage(u"保存失败：%1"_s.arg(saved.text));
    return Outcome::notSaved(m_message);
}

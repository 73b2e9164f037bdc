#include "PackLibrary.h"

#include "model/RecordJson.h"
#include "model/TextLimits.h"
#include "model/ThemeBridgeCrypto.h"
#include "model/ThemePackCodec.h"
#include "platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {

using Part = LibraryStore::Part;

QString quoted(const QString& prefix, const QString& name)
{
    return prefix + u'「' + name + u'」';
}

} // namespace

PackLibrary::PackLibrary(const QString& dir, std::shared_ptr<SettingsStore> settings, BridgeKey key,
                         Clock clock, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_store(dir, *m_settings)
    , m_key(std::move(key))
    , m_clock(std::move(clock))
{
    LibraryStore::Loaded loaded = m_store.load(PackFile::Json::Make);
    m_data = std::move(loaded.data);
    m_setAside = m_store.setAside(loaded.unreadableFiles, m_clock());
    // Each program tells its user of set-aside files in its own way. A failed save here leaves
    // the files as they were, which is what memory holds.
    (void)m_store.save(m_data);
}

Outcome PackLibrary::add(const ThemePack& pack, const std::optional<QString>& folderID)
{
    const LibraryData before = m_data;
    const ThemePack signedCopy = sign(pack);
    prependPack(signedCopy);
    if (folderID)
        m_data.assignments.insert(signedCopy.id, *folderID);
    if (Outcome saved = commit(before, folderID ? Part::Packs | Part::Assignments : Part::Packs); !saved)
        return saved;
    Q_EMIT packsChanged();
    if (folderID)
        Q_EMIT assignmentsChanged();
    setMessage(quoted(u"已保存"_s, signedCopy.name));
    return Outcome::done(m_message);
}

Outcome PackLibrary::update(const ThemePack& pack)
{
    const auto found = std::find_if(m_data.packs.cbegin(), m_data.packs.cend(),
                                    [&pack](const ThemePack& stored) { return stored.id == pack.id; });
    if (found == m_data.packs.cend())
        return Outcome::done();
    const LibraryData before = m_data;
    const qsizetype at = found - m_data.packs.cbegin();
    m_data.packs[at] = sign(pack);
    m_data.packJson[at] = RecordJson::packToJson(m_data.packs.at(at));
    if (Outcome saved = commit(before, Part::Packs); !saved)
        return saved;
    Q_EMIT packsChanged();
    setMessage(quoted(u"已更新"_s, pack.name));
    return Outcome::done(m_message);
}

Outcome PackLibrary::createFolder(const QString& name)
{
    const LibraryData before = m_data;
    m_data.folders.append(Folder{Folder::newId(), name});
    if (Outcome saved = commit(before, Part::Folders); !saved)
        return saved;
    Q_EMIT foldersChanged();
    return Outcome::done();
}

Outcome PackLibrary::deleteFolder(const QString& id)
{
    const LibraryData before = m_data;
    const qsizetype removed =
        m_data.folders.removeIf([&id](const Folder& folder) { return folder.id == id; });
    const qsizetype unassigned =
        m_data.assignments.removeIf([&id](const auto& entry) { return entry.value() == id; });
    if (Outcome saved = commit(before, Part::Folders | Part::Assignments); !saved)
        return saved;
    if (removed > 0)
        Q_EMIT foldersChanged();
    if (unassigned > 0)
        Q_EMIT assignmentsChanged();
    return Outcome::done();
}

Outcome PackLibrary::assign(const QString& packID, const std::optional<QString>& folderID)
{
    const LibraryData before = m_data;
    if (folderID)
        m_data.assignments.insert(packID, *folderID);
    else
        m_data.assignments.remove(packID);
    if (Outcome saved = commit(before, Part::Assignments); !saved)
        return saved;
    Q_EMIT assignmentsChanged();
    return Outcome::done();
}

QList<ThemePack> PackLibrary::packsInFolder(const std::optional<QString>& folderID) const
{
    QList<ThemePack> found;
    for (const ThemePack& pack : m_data.packs) {
        const auto entry = m_data.assignments.constFind(pack.id);
        const std::optional<QString> assigned =
            entry == m_data.assignments.cend() ? std::nullopt : std::optional(entry.value());
        if (assigned == folderID)
            found.append(pack);
    }
    return found;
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

Outcome PackLibrary::importBundle(const QByteArray& data, const Progress& progress)
{
    const std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data);
    if (!bundle || bundle->isEmpty())
        return Outcome::refused(invalidPackText());
    return importPacks(*bundle, progress);
}

Outcome PackLibrary::importPacks(const QList<ThemePack>& packs, const Progress& progress)
{
    if (packs.isEmpty())
        return Outcome::refused(invalidPackText());
    const LibraryData before = m_data;
    addImported(packs, progress);
    if (Outcome saved = commit(before, Part::Packs); !saved) {
        Q_EMIT packsChanged();
        return saved;
    }
    return Outcome::done(m_message, int(packs.size()));
}

QList<Outcome> PackLibrary::importTogether(const QList<Arrival>& arrivals)
{
    const LibraryData before = m_data;
    QList<Outcome> outcomes;
    outcomes.reserve(arrivals.size());
    for (const Arrival& arrival : arrivals) {
        if (arrival.packs.isEmpty()) {
            outcomes.append(Outcome::refused(invalidPackText()));
            continue;
        }
        addImported(arrival.packs, {});
        if (arrival.oneTheme)
            setMessage(quoted(u"已导入"_s, m_data.packs.constFirst().name));
        outcomes.append(Outcome::done(m_message, int(arrival.packs.size())));
    }
    if (m_data.packs.size() == before.packs.size())
        return outcomes;
    if (Outcome saved = commit(before, Part::Packs); !saved) {
        Q_EMIT packsChanged();
        for (Outcome& outcome : outcomes) {
            if (outcome)
                outcome = saved;
        }
    }
    return outcomes;
}

void PackLibrary::addImported(const QList<ThemePack>& packs, const Progress& progress)
{
    // Observers see each theme arrive; the caller saves once for all.
    // Names from outside are cut to a length that any label can show.
    const int total = int(packs.size());
    int done = 0;
    for (ThemePack pack : packs) {
        pack.name = TextLimits::cut(pack.name, TextLimits::nameLength);
        const ThemePack signedCopy = sign(pack);
        prependPack(signedCopy);
        Q_EMIT packsChanged();
        setMessage(quoted(u"已保存"_s, signedCopy.name));
        if (progress)
            progress(++done, total);
    }
}

void PackLibrary::setMessage(const QString& message)
{
    m_message = message;
    Q_EMIT messageChanged(m_message);
}

QString PackLibrary::invalidPackText()
{
    return u"无效的主题包格式"_s;
}

ThemePack PackLibrary::sign(const ThemePack& pack) const
{
    // What is kept must read back the same after a restart: a lone surrogate would not.
    ThemePack kept = pack;
    for (QString* text :
         {&kept.id, &kept.name, &kept.author, &kept.packDescription, &kept.createdAt, &kept.extraCSS})
        *text = TextLimits::wellFormed(*text);
    for (Palette* palette : {&kept.light, &kept.dark}) {
        Palette clean;
        for (auto it = palette->cbegin(); it != palette->cend(); ++it)
            clean.insert(TextLimits::wellFormed(it.key()), TextLimits::wellFormed(it.value()));
        *palette = std::move(clean);
    }
    return ThemeBridgeCrypto::sign(kept, m_key, m_clock());
}

void PackLibrary::prependPack(const ThemePack& signedCopy)
{
    m_data.packs.prepend(signedCopy);
    m_data.packJson.prepend(RecordJson::packToJson(signedCopy));
}

Outcome PackLibrary::commit(const LibraryData& before, LibraryStore::Parts parts)
{
    const std::optional<QString> error = m_store.save(m_data, parts);
    if (!error)
        return Outcome::done();
    // What the screens show stays what is on disk: memory goes back, and whatever part was
    // already written goes back too, as far as the disk allows.
    m_data = before;
    (void)m_store.save(m_data, parts);
    setMessage(u"保存失败：%1"_s.arg(*error));
    return Outcome::notSaved(m_message);
}

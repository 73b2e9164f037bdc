/*
 * Holds the themes, folders and assignments in memory and writes them through LibraryStore after
 * changes. Themes are signed on their way in, whether by add, update or importBundle. The single
 * changes save first, then emit their signals, so a slot runs after the write; importBundle emits
 * for each theme and saves once at the end. A theme's folder is not part of the theme: it is an
 * entry from theme id to folder id, and no entry means no folder.
 */
#include "PackLibrary.h"

#include "app/Configuration.h"
#include "bridge/BridgeSender.h"
#include "model/RecordJson.h"
#include "model/StrictJson.h"
#include "model/ThemeBridgeCrypto.h"
#include "model/ThemePackCodec.h"
#include "platform/SettingsStore.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

QString quoted(const QString& prefix, const QString& name) {
    return prefix + u'「' + name + u'」';
}

} // namespace

// m_store is built from the member m_settings, because the parameter has been moved from.
// m_settings must therefore be declared before m_store in the class.
PackLibrary::PackLibrary(const QString& dir, std::shared_ptr<SettingsStore> settings, BridgeKey key,
                         Clock clock, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_store(dir, *m_settings)
    , m_key(std::move(key))
    , m_clock(std::move(clock)) {
    LibraryStore::Loaded loaded = m_store.load();
    m_data = std::move(loaded.data);
    // Must come before the save below, which would otherwise write new content over the unreadable
    // files.
    m_setAside = m_store.setAside(loaded.unreadableFiles, m_clock());
    for (const QString& path : std::as_const(m_setAside))
        qWarning("Lumora: an unreadable library file was kept as %s", qUtf8Printable(path));
    // Writes the defaults that load filled in, so that a newly made folder has the same id at the
    // next start.
    save();
}

// Made on first use and not deleted here, so it stays usable while other static objects are
// destroyed. Without a bridge key the process ends in qFatal.
PackLibrary& PackLibrary::shared() {
    static PackLibrary* const instance = [] {
        const BridgeKeyLookup lookup = Configuration::loadBridgeKey();
        if (!lookup.key)
            qFatal("Lumora: %s", qUtf8Printable(lookup.error));
        return new PackLibrary(LibraryStore::defaultDirectory(), std::make_shared<QSettingsStore>(),
                               *lookup.key);
    }();
    return *instance;
}

void PackLibrary::add(const ThemePack& pack, const std::optional<QString>& folderID) {
    const ThemePack signedCopy = sign(pack);
    // New themes go to the front of the list.
    m_data.packs.prepend(signedCopy);
    if (folderID)
        m_data.assignments.insert(signedCopy.id, *folderID);
    save();
    Q_EMIT packsChanged();
    if (folderID)
        Q_EMIT assignmentsChanged();
    setMessage(quoted(u"已保存"_s, signedCopy.name));
}

void PackLibrary::update(const ThemePack& pack) {
    const auto it = std::find_if(m_data.packs.begin(), m_data.packs.end(),
                                 [&pack](const ThemePack& stored) { return stored.id == pack.id; });
    // An unknown id changes nothing: no save, no signal, no message. A known one is replaced at
    // its place in the list, and its folder entry is not touched.
    if (it == m_data.packs.end())
        return;
    *it = sign(pack);
    save();
    Q_EMIT packsChanged();
    setMessage(quoted(u"已更新"_s, pack.name));
}

void PackLibrary::createFolder(const QString& name) {
    m_data.folders.append(Folder{Folder::newId(), name});
    save();
    Q_EMIT foldersChanged();
}

// Deletes the folder but none of its themes; they only lose their entry. For a folder with two
// themes, `removed` is 1 and `unassigned` is 2, and both signals go out.
void PackLibrary::deleteFolder(const QString& id) {
    const qsizetype removed =
        m_data.folders.removeIf([&id](const Folder& folder) { return folder.id == id; });
    qsizetype unassigned = 0;
    for (auto it = m_data.assignments.begin(); it != m_data.assignments.end();) {
        if (it.value() == id) {
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = m_data.assignments.erase(it);
            ++unassigned;
        } else {
            ++it;
        }
    }
    save();
    if (removed > 0)
        Q_EMIT foldersChanged();
    if (unassigned > 0)
        Q_EMIT assignmentsChanged();
}

void PackLibrary::assign(const QString& packID, const std::optional<QString>& folderID) {
    // The map has one value per theme, so inserting replaces the earlier folder: a theme is in at
    // most one.
    if (folderID)
        m_data.assignments.insert(packID, *folderID);
    else
        m_data.assignments.remove(packID);
    save();
    Q_EMIT assignmentsChanged();
}

QList<ThemePack> PackLibrary::packsInFolder(const std::optional<QString>& folderID) const {
    QList<ThemePack> found;
    for (const ThemePack& pack : m_data.packs) {
        const auto entry = m_data.assignments.constFind(pack.id);
        const std::optional<QString> assigned =
            entry == m_data.assignments.cend() ? std::nullopt : std::optional(entry.value());
        // Two empty optionals compare equal, so asking with no folder finds the themes without an
        // entry.
        if (assigned == folderID)
            found.append(pack);
    }
    return found;
}

void PackLibrary::push(const ThemePack& pack) {
    if (!m_senderProvider) {
        setMessage(u"推送失败"_s);
        return;
    }
    // When send returns false, no message is set here.
    if (m_senderProvider().send(pack, *this))
        setMessage(quoted(u"已推送"_s, pack.name) + u"到晨册"_s);
}

void PackLibrary::setSenderProvider(std::function<BridgeSender&()> provider) {
    m_senderProvider = std::move(provider);
}

std::optional<QString> PackLibrary::importPack(const QByteArray& data) {
    const std::optional<ThemePack> pack = ThemePackCodec::decode(data);
    if (!pack)
        return invalidPackText();
    add(*pack);
    // Replaces the "已保存" message that add has just set; observers receive both, one after the
    // other.
    setMessage(quoted(u"已导入"_s, pack->name));
    return std::nullopt;
}

// Returns the number of themes added, or 0 when the data is no JSON array, cannot be read as
// themes or is empty. importThemeFile takes 0 as its cue to try a single theme.
int PackLibrary::importBundle(const QByteArray& data, const Progress& progress) {
    const std::optional<QJsonDocument> document = parseStrictJson(data);
    if (!document || !document->isArray())
        return 0;
    const std::optional<QList<ThemePack>> bundle = RecordJson::readPacks(document->array());
    if (!bundle || bundle->isEmpty())
        return 0;

    // One save at the end instead of one per theme; observers still see each theme arrive.
    const int total = int(bundle->size());
    int done = 0;
    for (const ThemePack& pack : *bundle) {
        const ThemePack signedCopy = sign(pack);
        // Each theme goes to the front, so a bundle of A, B, C ends up as C, B, A at the head of
        // the list.
        m_data.packs.prepend(signedCopy);
        Q_EMIT packsChanged();
        setMessage(quoted(u"已保存"_s, signedCopy.name));
        // For three themes the calls are (1, 3), (2, 3) and (3, 3), all of them before the save.
        if (progress)
            progress(++done, total);
    }
    save();
    return int(bundle->size());
}

void PackLibrary::setMessage(const QString& message) {
    m_message = message;
    // Emitted even when the text is unchanged, so repeating an action is announced again.
    Q_EMIT messageChanged(m_message);
}

QString PackLibrary::invalidPackText() {
    return u"无效的主题包格式"_s;
}

// The clock is read on each call, so each theme of a bundle is signed with its own time.
ThemePack PackLibrary::sign(const ThemePack& pack) const {
    return ThemeBridgeCrypto::sign(pack, m_key, m_clock());
}

void PackLibrary::save() const {
    m_store.save(m_data);
}

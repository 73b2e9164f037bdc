/*
 * Changes themes, bundles and the map of which bundle holds which theme. An operation waits for
 * the load, makes its checks, copies m_data as `before`, alters m_data and ends in change() with
 * the parts to write. The copy has to come before the alteration: it is what change() compares
 * with to announce. The parts passed have to cover every list that was altered, since only those
 * are written. Refusals return before memory is touched, so they leave nothing to undo.
 */
#include "PackLibrary.h"

#include "LibraryWords.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

// The operations on themes and bundles that the screens and the commands call: each changes the
// state and ends in change(), which decides, saves and announces.

namespace {

using Part = LibraryStore::Part;
using LibraryWords::folderName;
using LibraryWords::hasFolder;
using LibraryWords::quoted;

} // namespace

Outcome PackLibrary::add(const ThemePack& pack, const std::optional<QString>& folderID)
{
    finishLoading();
    if (Outcome admitted = ThemeLimits::admit(pack); !admitted)
        return admitted;
    if (folderID && !hasFolder(m_data, *folderID))
        return Outcome::refused(missingFolderText());
    const LibraryData before = m_data;
    ThemePack withId = pack;
    // The id is settled before signing, so the signed copy and its bundle entry carry the same
    // one. If the library already holds the id "a", the new theme gets a fresh id and the entry of
    // the older "a" stays as it was.
    withId.id = ThemeIds(m_data.packs, {pack.id}, m_ids.theme).take(pack.id);
    const ThemePack signedCopy = sign(withId);
    prependPack(signedCopy);
    if (folderID)
        m_data.assignments.insert(signedCopy.id, *folderID);
    // The map is written only when a bundle was given; otherwise it gained no entry.
    return change(before, folderID ? Part::Packs | Part::Assignments : Part::Packs,
                  quoted(u"添加"_s, signedCopy.name), quoted(u"已保存"_s, signedCopy.name));
}

Outcome PackLibrary::update(const ThemePack& pack)
{
    finishLoading();
    // An id the library does not hold ends as done without a save, even for a theme past a limit,
    // because the limits are checked after this look-up.
    const QList<qsizetype> found = m_data.packs.placesWithIds({pack.id});
    if (found.isEmpty())
        return Outcome::done();
    if (Outcome admitted = ThemeLimits::admit(pack); !admitted)
        return admitted;
    const LibraryData before = m_data;
    // Two themes may share an id; only the first of them is replaced, at its own place, so the
    // order of the list stays.
    m_data.packs.replace(found.constFirst(), sign(pack));
    return change(before, Part::Packs, quoted(u"修改"_s, pack.name), quoted(u"已更新"_s, pack.name));
}

Outcome PackLibrary::createFolder(const QString& name)
{
    finishLoading();
    const LibraryData before = m_data;
    // Names are not compared: two bundles may be called the same, and only the new id tells them
    // apart.
    m_data.folders.append(Folder{m_ids.bundle(), name});
    return change(before, Part::Folders, quoted(u"新建主题包"_s, name));
}

Outcome PackLibrary::deleteFolder(const QString& id)
{
    finishLoading();
    const LibraryData before = m_data;
    m_data.folders.removeIf([&id](const Folder& folder) { return folder.id == id; });
    // The themes themselves stay. Only the entries that point at the bundle go, or the map would
    // name a bundle that is gone. From here on the bundle's name can be found only in `before`.
    m_data.assignments.removeIf([&id](const auto& entry) { return entry.value() == id; });
    // Said, so that the line which says it can offer to take it back.
    return change(before, Part::Folders | Part::Assignments, quoted(u"删除主题包"_s, folderName(before, id)),
                  quoted(u"已删除主题包"_s, folderName(before, id)));
}

Outcome PackLibrary::assign(const QString& packID, const std::optional<QString>& folderID)
{
    finishLoading();
    if (folderID && !hasFolder(m_data, *folderID))
        return Outcome::refused(missingFolderText());
    const LibraryData before = m_data;
    // The map holds one entry for an id, so inserting moves the theme out of any bundle it was in.
    if (folderID)
        m_data.assignments.insert(packID, *folderID);
    else
        m_data.assignments.remove(packID);
    return change(before, Part::Assignments, moveStep(folderID));
}

Outcome PackLibrary::renameFolder(const QString& id, const QString& name)
{
    finishLoading();
    if (name.trimmed().isEmpty())
        return Outcome::refused(u"主题包名称不能为空"_s);
    // Kept before looking, so that the change below makes a copy of its own.
    const LibraryData before = m_data;
    const auto found = std::find_if(m_data.folders.begin(), m_data.folders.end(),
                                    [&id](const Folder& folder) { return folder.id == id; });
    if (found == m_data.folders.end())
        return Outcome::done();
    // Stored as typed: the trimming above serves only the test for a blank name, so " a " keeps
    // its spaces.
    found->name = name;
    return change(before, Part::Folders, quoted(u"重命名为"_s, name), quoted(u"已重命名为"_s, name));
}

Outcome PackLibrary::removePacks(const QList<qsizetype>& places, const QString& named)
{
    finishLoading();
    // The pass below walks one cursor forward, so the places must be ascending, without repeats
    // and in range. Of 6 themes, {4, 1, 4, 9} becomes {1, 4}. Sorting comes first because
    // std::unique drops only neighbours that are equal.
    QList<qsizetype> doomed = places;
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    doomed.removeIf([this](qsizetype at) { return at < 0 || at >= m_data.packs.size(); });
    if (doomed.isEmpty())
        return Outcome::done();
    const LibraryData before = m_data;
    const QString firstName = m_data.packs.stored(doomed.first()).name();
    QSet<QString> removedIDs;
    // The kept ones copied over in one pass: removing thousands one by one would move the rest
    // each time.
    ThemeList keptPacks;
    keptPacks.reserve(m_data.packs.size() - doomed.size());
    // With {1, 4} out of 6, the cursor waits at 1, then at 4, and places 0, 2, 3 and 5 are kept in
    // their order.
    auto nextDoomed = doomed.cbegin();
    for (qsizetype at = 0; at < m_data.packs.size(); ++at) {
        if (nextDoomed != doomed.cend() && *nextDoomed == at) {
            removedIDs.insert(m_data.packs.idAt(at));
            ++nextDoomed;
            continue;
        }
        keptPacks.appendShared(m_data.packs, at);
    }
    // Replaced before the look-up below, which must see only the kept themes. With ids A, A, B and
    // place 0 removed, the second A is found, so the map entry of A stays.
    m_data.packs = std::move(keptPacks);
    // Another theme that still has one of those ids keeps its bundle.
    for (qsizetype place : m_data.packs.placesWithIds(removedIDs))
        removedIDs.remove(m_data.packs.idAt(place));
    // The count decides whether the map is written: removing themes that were in no bundle saves
    // the themes alone.
    const qsizetype unassigned = m_data.assignments.removeIf(
        [&removedIDs](const auto& entry) { return removedIDs.contains(entry.key()); });
    // The caller's name goes to the step only; the status message is always worded here.
    const QString step = !named.isEmpty()     ? named
                         : doomed.size() == 1 ? quoted(u"删除"_s, firstName)
                                              : u"删除 %1 个主题"_s.arg(doomed.size());
    return change(
        before, unassigned > 0 ? Part::Packs | Part::Assignments : LibraryStore::Parts(Part::Packs), step,
        doomed.size() == 1 ? quoted(u"已删除"_s, firstName) : u"已删除 %1 个主题"_s.arg(doomed.size()),
        int(doomed.size()));
}

Outcome PackLibrary::assignMany(const QStringList& packIDs, const std::optional<QString>& folderID)
{
    finishLoading();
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
    // Both values go into one arg() call, which needs strings, hence QString::number. Filling them
    // in turn would let a "%" mark inside a bundle's name be taken for a place to fill.
    const QString moved = folderID ? u"已将 %1 个主题移到「%2」"_s.arg(QString::number(packIDs.size()),
                                                                       folderName(m_data, *folderID))
                                   : u"已将 %1 个主题移出主题包"_s.arg(packIDs.size());
    return change(before, Part::Assignments, moveStep(folderID), moved, int(packIDs.size()));
}

QList<ThemePack> PackLibrary::packsInFolder(const std::optional<QString>& folderID) const
{
    QList<ThemePack> found;
    // Asking with no bundle gives the themes in none, since two empty optionals compare equal.
    // This does not wait for a load, so until one has landed the result is empty.
    for (qsizetype at = 0; at < m_data.packs.size(); ++at) {
        if (folderAt(at) == folderID)
            found.append(m_data.packs.at(at));
    }
    return found;
}

QString PackLibrary::moveStep(const std::optional<QString>& folderID) const
{
    return folderID ? quoted(u"移到"_s, folderName(m_data, *folderID)) : u"移出主题包"_s;
}

// The empty step name keeps this from being announced as a step. `parts` must name every part in
// which `state` differs from the present one, or memory and disk would part ways.
Outcome PackLibrary::restore(const LibraryData& state, LibraryStore::Parts parts, const QString& message)
{
    finishLoading();
    const LibraryData before = m_data;
    m_data = state;
    return change(before, parts, {}, message);
}

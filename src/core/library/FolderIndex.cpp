/*
 * Answers which bundle a theme is in from hashes built out of the assignments map. Both lookups
 * call follow() first, which rebuilds the hashes only when the map is no longer the one they were
 * made from, so a run of lookups on one map pays for a single build.
 */
#include "FolderIndex.h"

void FolderIndex::follow(const Assignments& assignments)
{
    if (m_made && m_of.isSharedWith(assignments))
        return;
    m_of = assignments;
    m_made = true;
    m_folders.clear();
    m_idHashes.clear();
    m_folders.reserve(m_of.size());
    m_idHashes.reserve(m_of.size());
    for (auto it = m_of.cbegin(); it != m_of.cend(); ++it) {
        m_folders.insert(it.key(), it.value());
        m_idHashes.insert(ThemeList::idHash(it.key()));
    }
}

std::optional<QString> FolderIndex::folderOf(const Assignments& assignments, const QString& packID)
{
    follow(assignments);
    const auto entry = m_folders.constFind(packID);
    return entry == m_folders.cend() ? std::nullopt : std::optional(entry.value());
}

std::optional<QString> FolderIndex::folderAt(const ThemeList& packs, const Assignments& assignments,
                                             qsizetype place)
{
    follow(assignments);
    // A missing hash settles it without reading the id; a hash that is present may belong to
    // another id, so the full lookup decides.
    if (!m_idHashes.contains(packs.idHashAt(place)))
        return std::nullopt;
    return folderOf(assignments, packs.idAt(place));
}

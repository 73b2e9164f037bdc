#pragma once

#include "LibraryData.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// Which bundle each theme is in, as the map says, answered from a hash: lists ask it of every
// theme they show. Made again when the map it was made from changes.
class FolderIndex {
public:
    std::optional<QString> folderOf(const Assignments& assignments, const QString& packID);
    // The same for the theme at this place, answered from its id's hash alone when no entry of
    // the map has that hash, as for most themes of a large library.
    std::optional<QString> folderAt(const LibraryData& data, qsizetype place)
    {
        return folderAt(data.packs, data.assignments, place);
    }
    std::optional<QString> folderAt(const ThemeList& packs, const Assignments& assignments, qsizetype place);

private:
    void follow(const Assignments& assignments);

    Assignments m_of; // shared with the map it was made from, until that changes
    bool m_made = false;
    QHash<QString, QString> m_folders;
    QSet<size_t> m_idHashes; // ThemeList::idHash of each theme id it names
};

#pragma once

#include "core/library/PackLibrary.h"

#include <algorithm>

// Short forms of the library's one import, for tests that hand it themes already read.

// One theme, as an upload adds it ("已导入「…」").
inline Outcome importTheme(PackLibrary& library, const ThemePack& pack)
{
    return library.importTogether({PackLibrary::Arrival{{pack}, true}}).constFirst();
}

// A bundle's themes, added in turn with no bundle ("已保存「…」" for each).
inline Outcome importPacks(PackLibrary& library, const QList<ThemePack>& packs)
{
    return library.importTogether({PackLibrary::Arrival{packs, false}}).constFirst();
}

// Whether the theme at this place has the same content as another, waiting for the answer.
inline bool isDuplicate(const PackLibrary& library, qsizetype place)
{
    const QList<QList<qsizetype>>& groups = library.duplicateGroups();
    return std::any_of(groups.cbegin(), groups.cend(),
                       [place](const QList<qsizetype>& group) { return group.contains(place); });
}

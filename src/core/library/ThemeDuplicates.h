#pragma once

#include "core/model/ThemeList.h"

#include <QList>

// Themes with the same content: everything but their id, when they were made and their
// signature. Two imports of one file are such a pair: the second comes in with an id of its own. The
// library's list puts newer themes first, so of a group the last is the one that came first.
namespace ThemeDuplicates {

bool sameContent(const ThemePack& a, const ThemePack& b);

// The places in `packs` of each group of two or more, each group in list order, the groups in
// the order of their first place.
QList<QList<qsizetype>> groups(const ThemeList& packs);

// Every place of the groups but the last of each: what removing the copies takes away.
QList<qsizetype> extras(const QList<QList<qsizetype>>& groups);

// Of the first `added` themes, the places of those that a theme after them has the same content
// as: what an import at the front brought twice.
QList<qsizetype> addedTwice(const ThemeList& packs, qsizetype added);
// The same from the groups of the list, when they are known already.
QList<qsizetype> addedTwice(const QList<QList<qsizetype>>& groups, qsizetype added);

// Where these themes are in `packs`, each exactly as it is there (times and signature too), one
// place for each, frontmost first; a theme no longer there is left out.
QList<qsizetype> placesOf(const ThemeList& packs, const ThemeList& wanted);

} // namespace ThemeDuplicates

#pragma once

#include "core/model/StoredPack.h"
#include "core/model/ThemePack.h"

// The search fields above theme lists: a theme matches when its name, author or description
// holds the query, ignoring case. A blank query matches every theme.
namespace ThemeSearch {

bool matches(const ThemePack& pack, QStringView query);
// The same of a library's theme, without reading the whole of it.
bool matches(const StoredPack& pack, QStringView query);
bool isBlank(QStringView query);

} // namespace ThemeSearch

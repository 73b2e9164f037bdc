#pragma once

#include "core/model/ThemePack.h"

// The search fields above theme lists: a theme matches when its name, author or description
// holds the query, ignoring case. A blank query matches every theme.
namespace ThemeSearch {

bool matches(const ThemePack& pack, QStringView query);
bool isBlank(QStringView query);

} // namespace ThemeSearch

#pragma once

#include "ThemePack.h"
#include "core/base/Outcome.h"

#include <QString>

#include <optional>

// How large a theme and the library may grow: the one place for these numbers. They follow from
// what real themes hold, with room to spare: the largest stylesheet theme we know of (Obsidian's
// Minimal, 279,081 characters) declares about 300 custom properties, and its longest value is a
// font stack of under 100 characters. Lengths count UTF-16 units, as QString does.
namespace ThemeLimits {

inline constexpr qsizetype nameLength = 255; // name, author; names of files from outside
inline constexpr qsizetype descriptionLength = 8'000;
inline constexpr qsizetype extraCssLength = 1 << 20; // 1,048,576: Minimal fits almost four times
inline constexpr qsizetype paletteEntries = 2'000;   // per palette
inline constexpr qsizetype variableLength = 256;     // a custom property's name, "--" included
inline constexpr qsizetype valueLength = 4'096;
inline constexpr qsizetype fieldLength = 255; // id, creation time, signature

// What "index.json" may hold, so that it always reads back at the next start; an addition that
// would pass it is refused.
inline constexpr qint64 libraryBytes = qint64(512) << 20;

// Name and author from outside are labels: cut to nameLength rather than refused.
void cutLabels(ThemePack& pack);

// Done when the theme may come in; refused naming the limit it passes.
Outcome admit(const ThemePack& pack);
// Themes from outside: their labels cut, then the refusal of the first that passes a limit,
// saying which when there are several. Done, it says how many labels were cut, if any.
Outcome fitFromOutside(QList<ThemePack>& packs);

// The refusal of an addition that would take the library past its budget.
QString libraryFullText();

} // namespace ThemeLimits

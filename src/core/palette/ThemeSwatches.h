#pragma once

#include "core/model/ThemePack.h"

#include <QStringList>

// A theme shown as its colours in a list row: for each mode, its ground, its text and its
// accent, as "#RRGGBB" (translucent ones laid over the ground), empty where the mode does not
// give one.
namespace ThemeSwatches {

// Light ground, text and accent, then dark ground, text and accent.
QStringList of(const ThemePack& pack);

} // namespace ThemeSwatches

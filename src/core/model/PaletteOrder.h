#pragma once

#include "ThemePack.h"

#include <QStringList>

// The palette's keys in ascending Unicode code-point order of their NFC form, the order in
// which every written form of a palette lists its entries. QString's own ordering compares
// UTF-16 code units, which puts characters beyond U+FFFF before U+E000..U+FFFF.
QStringList orderedPaletteKeys(const Palette& palette);

// The palette's entries in that order.
QList<Palette::const_iterator> orderedPaletteEntries(const Palette& palette);

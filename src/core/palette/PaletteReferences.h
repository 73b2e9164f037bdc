#pragma once

#include "core/model/ThemePack.h"

#include <QString>

// A palette's values that are another variable (`--bg: var(--background)`, as the web names
// are mapped on import) followed to what they stand for, as the browser would.
namespace PaletteReferences {

// The variable whose own value `name` finally takes: `name` itself unless its whole value is
// var(--other) (or var(--other, fallback) where --other is set). Stops at a loop or after 16
// steps, at the last variable reached.
QString holder(const Palette& palette, const QString& name);

// The value `name` stands for: its holder's value, or the fallback of a reference to a missing
// variable; empty when unset.
QString value(const Palette& palette, const QString& name);

// Every variable that `holder` and `value` read for `name`, with its value, as one text: two
// palettes that give the same text for a name give it the same holder and value.
QString inputsOf(const Palette& palette, const QString& name);

} // namespace PaletteReferences

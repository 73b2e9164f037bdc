#pragma once

#include "core/colour/CssColour.h"
#include "core/model/ThemePack.h"

#include <QStringList>

#include <optional>
#include <utility>

// Bringing the preview's text pairs to their targets by changing one variable as little as
// possible: its OKLCH lightness moves, hue and chroma stay where sRGB allows.
namespace ContrastFix {

// Body text (--ink on --bg and on --card) 7:1; headings (--blue on --card, large) 3:1; white on
// the --blue chips 4.5:1. In the order of ContrastCheck::previewPairs.
inline constexpr double targets[] = {7, 7, 3, 4.5};
// The variable a fix of each pair changes: the text's colour, and --blue under white text.
QString variableOf(qsizetype pair);
// The pairs, by place, below their targets; a pair without a ratio is not counted.
QList<qsizetype> failing(const Palette& palette);

// The value `name` needs so that every pair it is in meets its target, the nearest in
// lightness to what it is, written as its value is (see `written`) and checked as written;
// none when it is not a colour or no lightness meets them all. Where `name` is a reference
// (var(--foreground)), the value is for the variable holding the colour
// (PaletteReferences::holder).
std::optional<QString> fixedValue(const Palette& palette, const QString& name);

// Why the pair at `pair`, below its target, has no fix (fixedValue): the variable is
// translucent, no lightness reaches the target against that ground, or none meets all of the
// variable's pairs at once. Empty when the pair meets its target or a fix exists.
QString whyNotFixable(const Palette& palette, qsizetype pair);

// `colour` written as `original` is: a hex stays a hex (with alpha digits when it had them, in
// its letter case); rgb() (each channel a percentage where it was one), hsl(), hwb(), lab(),
// lch(), oklab(), oklch() and color() (in its own space) keep their function, separators and a
// lightness or alpha given in percent; a name stays a name where one names the colour, and
// becomes a hex otherwise.
QString written(const CssColour& colour, QStringView original);

// Where in a palette text the value of the line that sets `name` (the last, which wins) is:
// its first character and the one after its last.
std::optional<std::pair<qsizetype, qsizetype>> valueSpan(const QString& text, const QString& name);
// The palette text with that value replaced by `value`; every other character stays.
// Unchanged when no line sets it.
QString withValue(const QString& text, const QString& name, const QString& value);
// The text with each of `values` set that way; a variable without a line gets one at the end.
QString withValues(const QString& text, const Palette& values);

// The palette with each pair below target fixed in turn, where a fix exists; `changed` gets
// the variables whose values changed (a reference's holder, not the reference).
Palette fixed(const Palette& palette, QStringList* changed = nullptr);

} // namespace ContrastFix

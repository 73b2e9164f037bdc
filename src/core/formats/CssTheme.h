#pragma once

#include "core/base/Outcome.h"
#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QStringList>

// A theme as a web project's stylesheet: custom properties on the page's root for light, and
// for dark under a dark class, attribute or media query (see ThemeSelectors for the forms).
namespace CssTheme {

struct Read {
    ThemePack pack; // named after the file, or as a sheet written by write() says; not signed
    // Themes under selectors of their own (`.theme-zinc`, `[data-theme=cupcake]`), in the
    // sheet's order, each named after its selector, its mode from the selector, the rule's
    // `color-scheme` or light; `pack` holds what the page's root sets, if anything.
    QList<ThemePack> named;
    QStringList notes; // what was taken from where, and what was left out
    bool ours = false; // written by write(): the theme exactly as it was, nothing to adjust
};

// The palettes from such a stylesheet, a mode left empty when the sheet sets nothing for it.
// Plain rules (a selector and its declarations) become the extra CSS, and the declarations of a
// theme rule that are not custom properties a rule of it. Other at-rules, and rules inside media
// queries other than the colour-scheme ones, are left out and named in the notes. HSL channel
// triples (`--background: 0 0% 100%`, as Tailwind projects keep them for `hsl(var(--x))`) are
// read as the hsl() colour they stand for. A sheet that write() made comes back as the theme it
// was: record fields from its header, the extra CSS as written.
// Refused when the text is not a stylesheet (not UTF-8, no rule), with an empty text; refused
// saying what was looked for when it is a stylesheet that sets no custom property for a mode.
Result<Read> read(const QByteArray& css, const QString& name);

// A header comment with the theme's name, author and record fields, `:root` with the light
// palette, `@media (prefers-color-scheme: dark)` with the dark one when there is one, then the
// extra CSS after a line of its own; UTF-8, entries in palette order. An entry no declaration
// can hold (`--x: rgb(1, 2` would take the declarations after it) rides in the record instead.
QByteArray write(const ThemePack& pack);

// An HSL channel triple ("0 0% 100%", as Tailwind projects keep them) as the hsl() colour it
// stands for; any other value as it is.
QString hslTripleAsColour(const QString& value);

// Whether a declaration holds this entry exactly, as this reader reads it back.
bool writable(const QString& name, const QString& value);

} // namespace CssTheme

#pragma once

#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// A theme as a web project's stylesheet: custom properties in `:root` for light, and for dark in
// `@media (prefers-color-scheme: dark)`, `.dark` or `[data-theme=dark]`.
namespace CssTheme {

struct Read {
    ThemePack pack;    // named after the file; not signed
    QStringList notes; // what was taken from where, and what was left out
};

// The palettes from such a stylesheet; plain rules (a selector and its declarations) become the
// extra CSS, and the declarations of `:root` that are not custom properties a `:root` rule of
// it. Other at-rules, and rules inside media queries other than the dark one, are left out and
// named in the notes. Empty when it defines no custom property for either mode, or is not UTF-8.
std::optional<Read> read(const QByteArray& css, const QString& name);

// `:root` with the light palette, `@media (prefers-color-scheme: dark)` with the dark one when
// there is one, then the extra CSS; UTF-8, entries in palette order.
QByteArray write(const ThemePack& pack);

} // namespace CssTheme

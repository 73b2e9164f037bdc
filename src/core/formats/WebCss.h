#pragma once

#include "core/model/ThemePack.h"

#include <QByteArray>

// A theme as a Tailwind v4 / shadcn/ui project keeps its colours: `:root {}` and `.dark {}` with
// the web names (--background, --foreground, --primary, --card, --border…), then `@theme inline`
// handing them to Tailwind as --color-*. Values are the theme's own, references followed; a web
// name the theme does not set is drawn from the page variable that means the same.
namespace WebCss {

// What a mode's block declares, in order: the web names shadcn/ui uses, then each theme
// variable that is not a page variable under its own name.
QList<Palette::Entry> declarations(const Palette& palette);

// The page's variables under the web names, each theme variable that is not a page variable
// under its own name, a header comment with the name and author; `.dark` only when the theme has
// a dark palette. UTF-8.
QByteArray write(const ThemePack& pack);

} // namespace WebCss

#pragma once

#include "core/model/ThemePack.h"

#include <QStringList>

// The names web projects give the colours Orvella's page uses (shadcn/ui, Tailwind, Pico,
// Bootstrap, Open Props and the plain words most sites use), mapped onto the page's own.
namespace WebNames {

// The page's variables, in the order the mapping tries them.
const QStringList& pageVariables();

// Whether the palette sets any of the variables the page's ground, text, headings and rules
// take their colours from (--bg, --ink, --blue, --line); without them the page is the default one.
bool stylesPage(const Palette& palette);

// For each page variable the palette leaves unset, a line pointing at the first web name it
// sets that stands for it (`--bg: var(--background)`); nothing else changes, so removing these
// lines takes the mapping back. In pageVariables() order.
QList<Palette::Entry> mapped(const Palette& palette);

} // namespace WebNames

#pragma once

#include "core/model/ThemePack.h"

#include <QStringList>

// The names web projects and design-token sets give the colours Orvella's page uses (shadcn/ui,
// Tailwind, Pico, Bootstrap, Open Props, Primer's bgColor/fgColor/borderColor roles, the Simple
// Design System's color.background/text/border, Material's --md-sys-color-* roles, and the
// plain words most sites use), mapped
// onto the page's own: one table for stylesheets and tokens alike, a token's path read as the
// variable it becomes (bgColor.default as --bgColor-default).
namespace WebNames {

// The page's variables, in the order the mapping tries them.
const QStringList& pageVariables();

// Whether the palette sets any of the variables the page's ground, text, headings and rules
// take their colours from (--bg, --ink, --blue, --line); without them the page is the default one.
bool stylesPage(const Palette& palette);

// A page variable that the palette's web vocabulary gives another meaning, moved so that the page
// reads its own: shadcn/ui's --muted is a faint ground (its secondary text is --muted-foreground),
// where the page's --muted is the secondary text.
struct Moved {
    QString name;     // the page variable, now pointing at `pointsAt`
    QString keptAs;   // where the author's value went; references to `name` now point there
    QString pointsAt; // the web name that means for this vocabulary what the page means by `name`
};
// Moves each such variable in the palette: the author's value under `keptAs`, the page's name
// set to var(pointsAt). A palette that already reads so, or has no such vocabulary, is left as
// it is.
QList<Moved> giveThePageItsMeaning(Palette& palette);
// For a web name the page reads otherwise (--muted), the variable the author's value was kept
// in, when the palette keeps it; empty otherwise.
QString keptAs(const Palette& palette, const QString& webName);
// Whether the page reads this web name in a meaning of its own (--muted).
bool meansOtherwise(const QString& webName);
// Every name a moved value may be kept in (--muted-surface).
const QStringList& keptNames();

// For each page variable the palette leaves unset, a line pointing at the first web name it
// sets that stands for it (`--bg: var(--background)`) and whose value is a colour (a width
// `--border: 1px` stands for no colour); nothing else changes, so removing these lines takes the
// mapping back. In pageVariables() order.
QList<Palette::Entry> mapped(const Palette& palette);

} // namespace WebNames

#pragma once

#include "core/model/ThemePack.h"

#include <QStringView>

#include <optional>

// Which palette a web stylesheet means by a selector or a media query, as the popular projects
// write them: `:root`, `html`, `:host`, `:where(html)`; `.dark`, `.dark-theme`, `.light`;
// `[data-theme=dark]`, `[data-bs-theme=light]`; `:root:not(.dark)`, `:root:not([data-theme])`;
// lists of these; `@media (prefers-color-scheme: dark)`, with `only screen and` before it.
namespace ThemeSelectors {

struct Modes {
    bool light = false;
    bool dark = false;
    bool any() const { return light || dark; }
};

// The palettes a rule with this selector list sets, inside a block whose colour scheme is
// `context` (light outside any media query). A selector that names anything else (a class that
// is not a mode, a descendant, a state) sets neither; a list sets what its theme selectors set.
Modes of(QStringView selectorList, Appearance context = Appearance::Light);

// A theme of its own among several in one sheet: `.theme-zinc`, `[data-theme=cupcake]`,
// `.dark .theme-zinc`, `[data-theme=github-dark]` (the theme "github" in dark).
struct Named {
    QString name;
    std::optional<Appearance> mode; // where the selector says it
};

// The named theme a selector list sets, when every selector of it that names one names the same:
// a class with "theme" among its words, or the value of an attribute whose name holds "theme",
// on the root or below a mode's class. A selector of a mode alone names none (see of()).
std::optional<Named> named(QStringView selectorList);

// The colour scheme an `@media …` prelude asks for; none for any other query.
std::optional<Appearance> ofMedia(QStringView prelude);

} // namespace ThemeSelectors

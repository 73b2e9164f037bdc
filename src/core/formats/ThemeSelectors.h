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

// The colour scheme an `@media …` prelude asks for; none for any other query.
std::optional<Appearance> ofMedia(QStringView prelude);

} // namespace ThemeSelectors

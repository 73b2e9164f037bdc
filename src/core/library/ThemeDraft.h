#pragma once

#include "core/base/Outcome.h"
#include "core/model/ThemePack.h"

class PackLibrary;

// What the theme editor holds while it is open: the theme's fields and its two palettes as text.
// Nothing reaches the library until it is saved.
struct ThemeDraft {
    ThemePack pack;
    QString lightText;
    QString darkText;
    Appearance appearance = Appearance::Light; // the palette on screen

    // A new theme: "新主题" by "我", both default palettes.
    static ThemeDraft forNewTheme(const QString& id);
    static ThemeDraft forTheme(const ThemePack& theme);

    // The theme as the texts now describe it, version 2, signed by the library's key.
    ThemePack composedTheme(const PackLibrary& library) const;

    // Updates the theme with the same id in place, or adds the theme at the front.
    Outcome save(PackLibrary& library) const;

    // Whether anything the user can type differs: what closing without saving would lose.
    bool differsFrom(const ThemeDraft& other) const;
};

// The preview's save: the theme goes through the file import as a new entry, whatever its id.
Outcome saveCopyToLibrary(PackLibrary& library, const ThemePack& theme);

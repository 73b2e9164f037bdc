/*
 * Opens a theme as a draft by writing both palettes out as text, and composes a theme again by
 * parsing those texts. From then on the texts count, not the palettes in `pack`, which stay as
 * they were on opening. Saving composes and signs the theme, then hands it to the library.
 */
#include "ThemeDraft.h"

#include "PackLibrary.h"
#include "core/model/ThemePackCodec.h"
#include "core/palette/PaletteText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ThemeDraft ThemeDraft::forNewTheme(const QString& id)
{
    ThemePack pack;
    pack.id = id;
    pack.name = u"新主题"_s;
    pack.author = u"我"_s;
    pack.packDescription = u"自定义主题"_s;
    pack.version = 2;
    pack.light = PaletteText::defaultLight();
    pack.dark = PaletteText::defaultDark();
    return forTheme(pack);
}

ThemeDraft ThemeDraft::forTheme(const ThemePack& theme)
{
    return {theme, PaletteText::paletteText(theme.light), PaletteText::paletteText(theme.dark),
            Appearance::Light};
}

ThemePack ThemeDraft::composedTheme(const PackLibrary& library) const
{
    ThemePack theme = pack;
    theme.version = 2;
    theme.light = PaletteText::parsePalette(lightText);
    theme.dark = PaletteText::parsePalette(darkText);
    // Signed last, so that the library signs the palettes parsed just above.
    return library.sign(theme);
}

Outcome ThemeDraft::save(PackLibrary& library) const
{
    const ThemePack theme = composedTheme(library);
    // The id alone decides: one the library holds is updated, any other is added.
    const bool known = !library.packs().placesWithIds({theme.id}).isEmpty();
    return known ? library.update(theme) : library.add(theme);
}

Outcome saveCopyToLibrary(PackLibrary& library, const ThemePack& theme)
{
    if (Outcome added = library.importPack(ThemePackCodec::encode(theme)); !added)
        return added;
    library.setMessage(u"已保存到绘匣"_s);
    return Outcome::done(library.message(), 1);
}

bool ThemeDraft::differsFrom(const ThemeDraft& other) const
{
    // Texts are compared unparsed, so even a changed space counts; the palette on screen does not.
    return pack.name != other.pack.name || pack.author != other.pack.author ||
           pack.packDescription != other.pack.packDescription || pack.extraCSS != other.pack.extraCSS ||
           lightText != other.lightText || darkText != other.darkText;
}

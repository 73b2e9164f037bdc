/*
 * Turns a theme into six short colour texts, three per mode, by parsing --bg, --ink and --blue in
 * pack.light and then in pack.dark.
 */
#include "ThemeSwatches.h"

#include "ContrastCheck.h"
#include "PaletteReferences.h"
#include "core/colour/CssColour.h"

using namespace Qt::StringLiterals;

namespace ThemeSwatches {

QStringList of(const ThemePack& pack)
{
    QStringList swatches;
    for (const Palette* palette : {&pack.light, &pack.dark}) {
        const std::optional<CssColour> ground =
            CssColour::parse(PaletteReferences::value(*palette, u"--bg"_s));
        for (const QString& name : {u"--bg"_s, u"--ink"_s, u"--blue"_s}) {
            std::optional<CssColour> colour = CssColour::parse(PaletteReferences::value(*palette, name));
            if (colour && ground && colour->alpha < 1)
                colour = ContrastCheck::over(*colour, *ground);
            // A missing colour still takes its place, so the dark mode starts at index 3. Cutting
            // to seven characters drops any alpha left when there is no ground.
            swatches.append(colour ? colour->hex().first(7) : QString());
        }
    }
    return swatches;
}

} // namespace ThemeSwatches

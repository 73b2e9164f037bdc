#include "ThemeSwatches.h"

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
            if (colour && ground && colour->alpha < 1) {
                const double a = colour->alpha;
                colour = CssColour{colour->red * a + ground->red * (1 - a),
                                   colour->green * a + ground->green * (1 - a),
                                   colour->blue * a + ground->blue * (1 - a), 1};
            }
            swatches.append(colour ? colour->hex().first(7) : QString());
        }
    }
    return swatches;
}

} // namespace ThemeSwatches

#include "ColourVision.h"

using namespace Qt::StringLiterals;

namespace ColourVision {

QString name(ColourSpace::Vision vision)
{
    switch (vision) {
    case ColourSpace::Vision::Protanopia:
        return u"红色盲"_s;
    case ColourSpace::Vision::Deuteranopia:
        return u"绿色盲"_s;
    case ColourSpace::Vision::Tritanopia:
        return u"蓝色盲"_s;
    case ColourSpace::Vision::Achromatopsia:
        return u"全色盲"_s;
    case ColourSpace::Vision::Typical:
        break;
    }
    return u"常规"_s;
}

Palette simulated(const Palette& palette, ColourSpace::Vision vision)
{
    if (vision == ColourSpace::Vision::Typical)
        return palette;
    QList<Palette::Entry> entries;
    entries.reserve(palette.size());
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        const std::optional<CssColor> colour = CssColor::parse(entry.value());
        entries.append({entry.key(), colour ? ColourSpace::simulate(*colour, vision).hex() : entry.value()});
    }
    return Palette::fromEntries(std::move(entries));
}

ThemePack simulated(const ThemePack& pack, ColourSpace::Vision vision)
{
    ThemePack seen = pack;
    seen.light = simulated(pack.light, vision);
    seen.dark = simulated(pack.dark, vision);
    return seen;
}

} // namespace ColourVision

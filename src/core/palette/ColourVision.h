#pragma once

#include "model/ColourSpace.h"
#include "model/ThemePack.h"

// A theme as readers with a colour-vision deficiency see it: each palette value that is a colour
// replaced by the colour they see, so that the preview page itself stays as it is.
namespace ColourVision {

inline constexpr ColourSpace::Vision all[] = {
    ColourSpace::Vision::Typical, ColourSpace::Vision::Protanopia, ColourSpace::Vision::Deuteranopia,
    ColourSpace::Vision::Tritanopia, ColourSpace::Vision::Achromatopsia};

// "常规", "红色盲", "绿色盲", "蓝色盲", "全色盲"
QString name(ColourSpace::Vision vision);

// Colours as hex with their alpha; every other value, var() included, as it is.
Palette simulated(const Palette& palette, ColourSpace::Vision vision);
ThemePack simulated(const ThemePack& pack, ColourSpace::Vision vision);

} // namespace ColourVision

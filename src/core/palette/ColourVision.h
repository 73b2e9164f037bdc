#pragma once

#include "core/colour/ColourSpace.h"
#include "core/model/ThemePack.h"

#include <QStringList>

// A theme as readers with a colour-vision deficiency see it: each palette value that is a colour
// replaced by the colour they see, so that the preview page itself stays as it is.
namespace ColourVision {

inline constexpr ColourSpace::Vision all[] = {
    ColourSpace::Vision::Typical, ColourSpace::Vision::Protanopia, ColourSpace::Vision::Deuteranopia,
    ColourSpace::Vision::Tritanopia, ColourSpace::Vision::Achromatopsia};

// "常规", "红色盲", "绿色盲", "蓝色盲", "全色盲"
QString name(ColourSpace::Vision vision);

// Colours as rgba() with their alpha, unrounded; every other value, var() included, as it is.
Palette simulated(const Palette& palette, ColourSpace::Vision vision);
ThemePack simulated(const ThemePack& pack, ColourSpace::Vision vision);

// The preview's text pairs that meet their targets as most readers see them but not as readers
// with one of the deficiencies do, one line each: "红色盲 · 深色：标题 --blue / --card 2.80:1，
// 低于 3:1". An empty dark palette is the light one.
QStringList belowTargetWhenSimulated(const Palette& light, const Palette& dark);

} // namespace ColourVision

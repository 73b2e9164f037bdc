#pragma once

#include "ColourSpace.h"

#include <QStringView>

#include <array>
#include <optional>

// The colour spaces that CSS's color() names: srgb, srgb-linear, display-p3, a98-rgb,
// prophoto-rgb, rec2020, xyz, xyz-d50 and xyz-d65, with the transfer curves and matrices of CSS
// Color 4 (D50 spaces brought to D65 by the Bradford transform).
namespace PredefinedSpace {

// The colour in sRGB, gamma-encoded and beyond the gamut as it falls; nothing for a name that
// is none of these (letter case aside).
std::optional<ColourSpace::Rgb> toSrgb(QStringView space, const std::array<double, 3>& channels);

// The way back: an sRGB colour's channels in the named space.
std::optional<std::array<double, 3>> fromSrgb(QStringView space, const ColourSpace::Rgb& srgb);

// CIE Lab as CSS states it (L from 0 to 100, D50 white), through xyz-d50, in sRGB; out of gamut
// as it falls.
ColourSpace::Rgb fromCieLab(const ColourSpace::Lab& lab);
ColourSpace::Lab toCieLab(const ColourSpace::Rgb& srgb);

} // namespace PredefinedSpace

#pragma once

#include "core/colour/ColourSpace.h"
#include "core/model/ThemePack.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

// The search the generator and the completion of a mode share: the colour nearest in lightness
// to where a variable would sit that brings the preview's pairs to their targets.
namespace TargetSearch {

// Secondary text (--muted) is read too: held to the body-text minimum of WCAG AA.
inline constexpr double mutedTarget = 4.5;

// Pairs by their place in ContrastCheck::previewPairs, with the ratio each must reach.
using Targets = std::initializer_list<std::pair<qsizetype, double>>;

bool pairsMeet(const Palette& palette, Targets targets);
// As every reader sees it, those with a colour-vision deficiency included.
bool pairsMeetForAll(const Palette& palette, Targets targets);

// How a candidate is written into the palette (a hex, or the syntax the value had).
using Writer = std::function<QString(const ColourSpace::Lch&)>;

// The colour of this chroma and hue nearest in lightness to `preferred` that `fits`, judged as
// written; outward a small step at a time, the darker side first at each distance.
std::optional<QString> nearest(const ColourSpace::Lch& preferred, const Writer& write,
                               const std::function<bool(const QString&)>& fits);

// The palette with `name` set to `value`, for trying a candidate.
Palette with(const Palette& palette, const QString& name, const QString& value);

} // namespace TargetSearch

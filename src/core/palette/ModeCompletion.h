#pragma once

#include "core/model/ThemePack.h"

// The other mode of a theme that has one: a dark palette from a light one, or a light from a
// dark, as a theme maker would draw it.
namespace ModeCompletion {

// The palette for the mode other than `from`. Every variable keeps its name, its hue and, as far
// as sRGB allows, its chroma and alpha; its lightness is turned over so that it keeps its role:
// the page's surfaces and texts sit where the generator puts them; an opaque colourful one (an
// accent) stands out on the new ground as authors draw it there (half as much again on a dark
// ground as on a light), never reaching white or black; any other colour (a grey of a web
// project's own) at the same place between ground and text as before. Then --ink,
// --muted and --blue move, as little as they must, to the generator's targets as every reader
// sees them. Each value is written in the syntax it had; values that are not colours, and
// references to other variables, are copied as they are, and a reference is followed to the
// variable that holds the colour.
Palette complete(const Palette& palette, Appearance from);

} // namespace ModeCompletion

/*
 * Chooses a palette by appearance, returning a reference into the pack.
 */
#include "ThemePack.h"

const Palette& ThemePack::palette(Appearance appearance) const
{
    return appearance == Appearance::Dark && !dark.isEmpty() ? dark : light;
}

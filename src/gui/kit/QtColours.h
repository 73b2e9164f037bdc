#pragma once

#include "core/colour/CssColour.h"

#include <QColor>

// Palette colours to Qt's and back, for swatches and pickers.
inline QColor toQColor(const CssColour& colour)
{
    return QColor::fromRgbF(float(colour.red / 255), float(colour.green / 255), float(colour.blue / 255),
                            float(colour.alpha));
}

inline CssColour fromQColor(const QColor& colour)
{
    return CssColour{double(colour.red()), double(colour.green()), double(colour.blue()), colour.alphaF()};
}

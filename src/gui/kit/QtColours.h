#pragma once

#include "core/model/CssColor.h"

#include <QColor>

// Palette colours to Qt's and back, for swatches and pickers.
inline QColor toQColor(const CssColor& colour)
{
    return QColor::fromRgbF(float(colour.red / 255), float(colour.green / 255), float(colour.blue / 255),
                            float(colour.alpha));
}

inline CssColor fromQColor(const QColor& colour)
{
    return CssColor{double(colour.red()), double(colour.green()), double(colour.blue()), colour.alphaF()};
}

#pragma once

#include <QColor>

// The named colours of the screens; the stylesheet uses the same values.
namespace UiColors {

inline const QColor purple{0xAF, 0x52, 0xDE};
inline const QColor orange{0xFF, 0x95, 0x00};
inline const QColor red{0xFF, 0x3B, 0x30};
inline const QColor green{0x34, 0xC7, 0x59};
inline const QColor secondaryText{0x8E, 0x8E, 0x93};
inline const QColor groupedGround{0xF2, 0xF2, 0xF7};
inline const QColor separator{0xC6, 0xC6, 0xC8};

} // namespace UiColors

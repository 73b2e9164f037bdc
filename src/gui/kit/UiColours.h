#pragma once

#include <QColor>

// The named colours of the screens, as the light look shows them; the stylesheet uses the same
// values, and Look::shown gives each one's dark counterpart.
namespace UiColours {

inline const QColor purple{0xAF, 0x52, 0xDE};
inline const QColor orange{0xFF, 0x95, 0x00};
inline const QColor red{0xFF, 0x3B, 0x30};
inline const QColor green{0x34, 0xC7, 0x59};
inline const QColor secondaryText{0x8E, 0x8E, 0x93};
inline const QColor groupedGround{0xF2, 0xF2, 0xF7};
inline const QColor separator{0xC6, 0xC6, 0xC8};
// Text in orange and green, dark enough to read on white.
inline const QColor orangeText{0x9F, 0x5D, 0x00};
inline const QColor greenText{0x28, 0x99, 0x44};
// A faint purple behind what is chosen or has the keyboard, and behind a chosen row.
inline const QColor chosenTint{0xEC, 0xE3, 0xF5};
inline const QColor chosenRow{0xDF, 0xD0, 0xF0};

} // namespace UiColours

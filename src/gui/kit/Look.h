#pragma once

#include <QColor>
#include <QString>

class QApplication;

// The program's two looks. The stylesheet and the named colours are written for the light one;
// the dark one is the same sheet with each named colour exchanged for its dark counterpart, so
// that a rule cannot exist in one look and be forgotten in the other.
enum class Scheme { Light, Dark };

// One stylesheet and palette for the whole program, purple as the accent, and Qt's own texts
// in Chinese. Called again with another scheme, it changes the look of every open window.
void applyLook(QApplication& app, Scheme scheme = Scheme::Light);

Scheme currentScheme();

namespace Look {

// A colour of the light look (UiColours, the stylesheet) as the current look shows it; any other
// colour, a theme's say, as it is.
QColor shown(const QColor& named);
QColor shown(const QColor& named, Scheme scheme);

// The stylesheet of a look.
QString styleSheet(Scheme scheme);

} // namespace Look

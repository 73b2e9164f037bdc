#pragma once

#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QStringView>

// The design names its symbols the phone platform's way ("gearshape.fill"); each maps onto a
// drawing of our own, so that they look the same on every desktop, with or without an icon
// theme.
namespace Symbols {

// Every symbol name that has a drawing.
QStringList names();

// The symbol in the look's secondary colour; a null icon for a name without a drawing.
QIcon icon(QStringView symbol);

// The symbol as a one-colour silhouette: `on` for the checked state, `off` otherwise.
QIcon tinted(QStringView symbol, const QColor& on, const QColor& off);

} // namespace Symbols

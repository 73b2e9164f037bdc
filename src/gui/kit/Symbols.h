#pragma once

#include <QColor>
#include <QIcon>
#include <QStringView>

// The design names its symbols the phone platform's way ("gearshape.fill"); here each maps to
// freedesktop icon-theme names, with a Qt standard icon where the desktop's theme has none.
namespace Symbols {

QIcon icon(QStringView symbol);

// The symbol as a one-colour silhouette: `on` for the checked state, `off` otherwise.
QIcon tinted(QStringView symbol, const QColor& on, const QColor& off);

} // namespace Symbols

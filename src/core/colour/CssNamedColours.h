#pragma once

#include <QString>

#include <optional>

namespace CssNamedColours {

// 0xRRGGBB for one of the named colours of CSS, given in lower case.
std::optional<quint32> find(QStringView lowerCaseName);
// The first name, in alphabetical order, of the colour 0xRRGGBB; empty when none names it.
QString nameOf(quint32 rgb);

} // namespace CssNamedColours

#pragma once

#include <QString>

#include <optional>

namespace CssNamedColours {

// 0xRRGGBB for one of the named colours of CSS, given in lower case.
std::optional<quint32> find(QStringView lowerCaseName);

} // namespace CssNamedColours

#pragma once

#include <QString>

// Commands on one theme file, which is left unchanged.
namespace ThemeFileCommands {

int canonical(const QString& path);
int sign(const QString& path);
int verify(const QString& path);
// The Base64 envelope and the orvella://bridge URL that a push of the theme would hand over.
int envelope(const QString& path);

} // namespace ThemeFileCommands

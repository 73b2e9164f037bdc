#pragma once

#include <QStringList>

// Commands on the library in $XDG_DATA_HOME/Lumora/packs.
namespace LibraryCommands {

// Each file as the import screen does it; exitNo when any file was not imported.
int importFiles(const QStringList& paths);

// One line per theme: id, name and bundle name, tab-separated; or a JSON array.
int list(bool json);

} // namespace LibraryCommands

#pragma once

#include <QStringList>

// Commands on the library in $XDG_DATA_HOME/Lumora/packs.
namespace LibraryCommands {

// Each file as the import screen does it; exitNo when any file was not imported.
int importFiles(const QStringList& paths);

// One line per theme: id, name and bundle name, tab-separated; or a JSON array.
int list(bool json);

// The theme with this id (the first, if a preview copy shares it), or the themes of the bundle
// with this name in list order, signed, as a file; to standard output when `file` is empty or "-".
int exportTheme(const QString& id, const QString& file);
int exportBundle(const QString& name, const QString& file);

} // namespace LibraryCommands

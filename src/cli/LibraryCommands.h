#pragma once

#include <QStringList>

#include <optional>

// Commands on the library in $XDG_DATA_HOME/Lumora/packs.
namespace LibraryCommands {

// Each file as the import screen does it; exitNo when any file was not imported.
int importFiles(const QStringList& paths);

// One line per theme: id, name and bundle name, tab-separated; or a JSON array.
int list(bool json);

// The theme with this id (the first, if a preview copy shares it), or the themes of the bundle
// with this name in list order, signed, as a file; to standard output when `file` is empty or "-".
int exportTheme(const QString& id, const QString& file, bool css = false);
int exportBundle(const QString& name, const QString& file);

// Writers, holding the library as `import` does. An id or bundle name that the library does not
// hold changes nothing and ends with exitTrouble, as does a save the disk refused.
// Every theme with one of these ids goes.
int remove(const QStringList& ids);
// Into the bundle with this name, or into none when `bundle` is empty.
int move(const QStringList& ids, const std::optional<QString>& bundle);
int renameBundle(const QString& name, const QString& newName);

} // namespace LibraryCommands

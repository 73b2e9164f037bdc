#pragma once

#include <QStringList>

#include <optional>

// Commands on the library in $XDG_DATA_HOME/Lumora/packs.
namespace LibraryCommands {

// Each file as the import screen does it; exitNo when any file was not imported.
int importFiles(const QStringList& paths);

// One line per theme: id, name and bundle name, tab-separated; or a JSON array.
int list(bool json);

// What an export writes: a signed theme file, or a form for the web and token tools (unsigned).
enum class ExportForm {
    ThemeFile,
    Css,      // CssTheme
    Tokens,   // DesignTokens
    WebCss,   // WebCss
    Base16,   // Base16Scheme, a file for each mode
    Base24,   // the same, as Base24
    Registry, // ShadcnRegistry
};

// The theme with this id (the first, if a preview copy shares it), or the themes of the bundle
// with this name in list order, as a file; to standard output when `file` is empty or "-". A
// bundle is a theme file or tokens.
int exportTheme(const QString& id, const QString& file, ExportForm form = ExportForm::ThemeFile);
int exportBundle(const QString& name, const QString& file, ExportForm form = ExportForm::ThemeFile);

// Every bundle's name, one a line, in the library's order, empty ones too.
int bundles(bool json = false);

// Writers, holding the library as `import` does. An id or bundle name that the library does not
// hold changes nothing and ends with exitTrouble, as does a save the disk refused.
// Every theme with one of these ids goes.
int remove(const QStringList& ids);
// Into the bundle with this name, or into none when `bundle` is empty.
int move(const QStringList& ids, const std::optional<QString>& bundle);
int renameBundle(const QString& name, const QString& newName);

} // namespace LibraryCommands

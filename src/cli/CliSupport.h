#pragma once

#include "core/formats/ThemeFile.h"
#include "core/library/LibraryLock.h"
#include "core/library/PackLibrary.h"
#include "core/model/BridgeKey.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <memory>
#include <optional>

// What every command of lumora-cli shares: exit statuses, output, the key, reading files.
namespace Cli {

constexpr int exitOk = 0;
constexpr int exitNo = 1;      // a negative answer: a signature that does not hold, a file not imported
constexpr int exitTrouble = 2; // the command could not do its work

// Where the commands write: the program's standard streams, unless a caller running commands
// in its own process points them elsewhere.
void setStreams(std::FILE* out, std::FILE* err);

void printError(const QString& text);
// Text from outside on one line of output: a tab or line break would split the line format (the
// JSON forms keep them), and other control characters could steer the terminal.
QString oneLine(QString text);
// Whether standard output is a terminal, where colours may be set.
bool writesToTerminal();
// Exact bytes to standard output; false when they could not be written.
bool writeOut(const QByteArray& bytes);
// exitOk when written, else exitTrouble with a message.
int finishWith(const QByteArray& bytes);

// The configured key; prints why when there is none.
std::optional<BridgeKey> loadKey();

// The library in $XDG_DATA_HOME/Lumora/packs, locked against other writers for as long as it lives.
struct WritableLibrary {
    explicit WritableLibrary(const QString& dir)
        : lock(dir)
    {
    }
    LibraryLock lock;
    std::unique_ptr<PackLibrary> library;
};

// Opens it under the configured key, saying where unreadable files were set aside; nothing,
// after saying why, when there is no key or another program holds the library.
std::unique_ptr<WritableLibrary>
openLibraryForWriting(PackLibrary::Saving saving = PackLibrary::Saving::Waited);

// The themes of a theme file of any kind we take ("-" being standard input), as ThemeFile::load
// reads them; prints what a scheme or stylesheet left out, and why not.
std::optional<ThemeFile::Contents> readThemes(const QString& path);
// The same for a file that must hold one theme; `doing` is what the command does with it
// ("比较"), for the message when the file holds several.
std::optional<ThemePack> readOneTheme(const QString& path, const QString& doing);

} // namespace Cli

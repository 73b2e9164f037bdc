#pragma once

#include "LibrarySigner.h"
#include "core/base/IdSource.h"
#include "core/base/Outcome.h"
#include "core/formats/ThemeFile.h"
#include "core/model/ThemeList.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

class PackLibrary;

// What a theme file adds, made ready where it does not hold the window: its themes as the
// library keeps them (names cut, signed) with their JSON, in file order.
struct PreparedImport {
    bool bundle = false;
    QStringList notes; // for a file of another format: what was taken and what was left out
    ThemeList packs;
};

// What making themes ready needs of the library, taken on the library's thread: its signer, its
// themes as they are then (shared, not copied) and where it takes theme ids.
struct LibraryIntake {
    LibrarySigner signer;
    ThemeList packs;
    IdSource ids;
};
LibraryIntake intakeOf(const PackLibrary& library);

// Told after each theme is made ready; false stops the work.
using KeepGoing = std::function<bool(int done, int total)>;

// Reads a theme file of any kind (see ThemeFile::read) and makes its themes ready, a theme whose
// id the library held given one of its own. Refused when it is no theme file or a theme passes a
// limit of ThemeLimits; cancelled when told to stop. `folder` is where the file was read from,
// for a token resolver's files. Safe on any thread.
Result<PreparedImport> prepareThemeFile(const QByteArray& data, const LibraryIntake& intake,
                                        const KeepGoing& keepGoing = {}, const QString& fileName = {},
                                        const QString& folder = {});

// The same of a file already read (ThemeFile::read, ThemeFile::loadSet).
Result<PreparedImport> prepareContents(Result<ThemeFile::Contents> file, const LibraryIntake& intake,
                                       const KeepGoing& keepGoing = {});

// Adds what was made ready with one save, the file written on a thread of the library's own;
// `done` hears the outcome. Done says "已导入 N 个主题" or "导入成功", followed by the notes of a
// file of another format; otherwise the text says why not.
// Given a bundle, the themes go into it.
void addPreparedImportInBackground(PackLibrary& library, PreparedImport prepared,
                                   std::function<void(const Outcome&)> done,
                                   std::optional<QString> folderID = std::nullopt);

// Both, waited for; a file that is neither kind is refused.
Outcome importThemeFile(PackLibrary& library, const QByteArray& data, const QString& fileName = {},
                        const QString& folder = {});
// Token files that are one set (see ImportPlan), as importThemeFile does one file.
Outcome importTokenSet(PackLibrary& library, const QStringList& paths);

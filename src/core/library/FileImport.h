#pragma once

#include "LibrarySigner.h"
#include "core/base/Outcome.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

class PackLibrary;

// Theme files are small; a bundle of thousands of themes still fits many times over. Larger
// input is refused unread, so that a device or an endless pipe cannot fill the memory.
inline constexpr qint64 themeFileLimit = qint64(64) << 20;

// What a theme file adds, made ready where it does not hold the window: its themes as the
// library keeps them (names cut, signed) with their JSON, in file order.
struct PreparedImport {
    bool bundle = false;
    QString refused; // why its themes cannot come in (a limit one passes); empty when they can
    QStringList notes; // for a file of another format: what was taken and what was left out
    QList<ThemePack> packs;
    QList<QByteArray> packJson;
};

// Told after each theme is made ready; false stops the work.
using KeepGoing = std::function<bool(int done, int total)>;

// Reads a theme file without being told its kind, which its content decides once: JSON (a
// bundle, else one theme), a Base16 or Base24 scheme (see Base16Scheme), else a stylesheet with
// custom properties (see CssTheme), which takes its name from `fileName`.
// Empty when it is none of them, or when told to stop; with `refused` set when a theme passes a
// limit of ThemeLimits. Safe on any thread.
std::optional<PreparedImport> prepareThemeFile(const QByteArray& data, const LibrarySigner& signer,
                                               const KeepGoing& keepGoing = {}, const QString& fileName = {});

// Adds what was made ready with one save, the file written on a thread of the library's own;
// `done` hears the outcome. Done says "已导入 N 个主题" or "导入成功", followed by the notes of a
// file of another format; otherwise the text says why not.
// Given a bundle, the themes go into it.
void addPreparedImportInBackground(PackLibrary& library, PreparedImport prepared,
                                   std::function<void(const Outcome&)> done,
                                   std::optional<QString> folderID = std::nullopt);

// Both, waited for; a file that is neither kind is refused.
Outcome importThemeFile(PackLibrary& library, const QByteArray& data, const QString& fileName = {});

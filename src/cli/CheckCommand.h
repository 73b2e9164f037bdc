#pragma once

#include <QStringList>

// `lumora-cli check FILE...`: what ThemeCheck finds in each theme of each file, as lines or as
// JSON. exitOk when nothing is found, exitNo when something is, exitTrouble when a file cannot
// be read as themes.
namespace CheckCommand {

int run(const QStringList& paths, bool json);

// `check --fix FILE`: the file's themes with every text pair below target fixed (see
// ContrastFix), signed, to standard output in the file's kind; what changed to standard error.
// exitOk when the result has nothing left to report, exitNo when it has.
int fix(const QString& path);

} // namespace CheckCommand

#pragma once

#include <QStringList>

// `lumora-cli check FILE...`: what ThemeCheck finds in each theme of each file, as lines or as
// JSON. exitOk when nothing is found, exitNo when something is, exitTrouble when a file cannot
// be read as themes.
namespace CheckCommand {

int run(const QStringList& paths, bool json);

} // namespace CheckCommand

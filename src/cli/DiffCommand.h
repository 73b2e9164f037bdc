#pragma once

#include <QString>

// `lumora-cli diff A B`: what ThemeDiff finds between the themes of two files, one line each.
// exitOk when they are equal, exitNo when they differ, exitTrouble when a file cannot be read
// or holds more than one theme.
namespace DiffCommand {

int run(const QString& before, const QString& after);

} // namespace DiffCommand

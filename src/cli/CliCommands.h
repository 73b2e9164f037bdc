#pragma once

#include <QStringList>

// The commands of lumora-cli. Exit status: 0 success, 1 a negative answer (verify), 2 trouble.
namespace CliCommands {

int run(const QStringList& arguments);

} // namespace CliCommands

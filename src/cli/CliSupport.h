#pragma once

#include "model/BridgeKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What every command of lumora-cli shares: exit statuses, output, the key, reading files.
namespace Cli {

constexpr int exitOk = 0;
constexpr int exitNo = 1;      // a negative answer: a signature that does not hold, a file not imported
constexpr int exitTrouble = 2; // the command could not do its work

void printError(const QString& text);
// Exact bytes to standard output; false when they could not be written.
bool writeOut(const QByteArray& bytes);
// exitOk when written, else exitTrouble with a message.
int finishWith(const QByteArray& bytes);

// The configured key; prints why when there is none.
std::optional<BridgeKey> loadKey();

// The whole file, "-" being standard input; on failure `error` says why.
std::optional<QByteArray> readFile(const QString& path, QString* error);

} // namespace Cli

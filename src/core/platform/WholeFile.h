#pragma once

#include "core/base/Outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Whole files in and out. Reading is bounded and takes regular files only, so that /dev/zero, a
// FIFO or a device is refused instead of read for ever. Writing replaces the file whole or not
// at all: the new content is complete and synced on disk before it takes the old one's place,
// and every step is checked, so a full disk leaves the old file and says so.
namespace WholeFile {

// The bytes, or why not in the program's language. "-" reads standard input, which may be a
// pipe; `limit` bounds it as well.
Result<QByteArray> read(const QString& path, qint64 limit);

// Not saved says why the file was left as it was. An existing target that is not a regular file
// is refused; a symbolic link is followed, as editors do. A new file gets `mode` (less the
// umask's bits); an existing one keeps its own.
Outcome write(const QString& path, QByteArrayView content, int mode = 0644);
// The same with the content given as pieces, written one after the other.
Outcome write(const QString& path, const QList<QByteArrayView>& pieces, int mode = 0644);

// The reason for an errno value, in the program's language.
QString errorText(int error);

} // namespace WholeFile

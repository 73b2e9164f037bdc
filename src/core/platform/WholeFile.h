#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Whole files in and out. Reading is bounded and takes regular files only, so that /dev/zero, a
// FIFO or a device is refused instead of read for ever. Writing replaces the file whole or not
// at all: the new content is complete and synced on disk before it takes the old one's place,
// and every step is checked, so a full disk leaves the old file and says so.
namespace WholeFile {

struct Read {
    std::optional<QByteArray> bytes;
    QString error; // why there are no bytes, in the program's language
};

// "-" reads standard input, which may be a pipe; `limit` bounds it as well.
Read read(const QString& path, qint64 limit);

// Empty on success, else why the file was left as it was. An existing target that is not a
// regular file is refused; a symbolic link is followed, as editors do. A new file gets `mode`
// (less the umask's bits); an existing one keeps its own.
std::optional<QString> write(const QString& path, QByteArrayView content, int mode = 0644);
// The same with the content given as pieces, written one after the other.
std::optional<QString> write(const QString& path, const QList<QByteArrayView>& pieces, int mode = 0644);

// The reason for an errno value, in the program's language.
QString errorText(int error);

} // namespace WholeFile

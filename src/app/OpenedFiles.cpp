/*
 * Sorts command-line arguments into existing files, as absolute paths, and missing ones, as typed;
 * a URL that is not local lands in neither list.
 */
#include "OpenedFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

OpenedFiles openedFiles(const QStringList& arguments, const QDir& from)
{
    // "name:with-colon.css" in the working directory is a file before it is a URL.
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]*:"_s);
    OpenedFiles opened;
    for (const QString& argument : arguments) {
        QString path = argument;
        if (!QFileInfo::exists(from.absoluteFilePath(argument)) && scheme.match(argument).hasMatch()) {
            const QUrl url(argument);
            if (!url.isLocalFile())
                continue;
            path = url.toLocalFile();
        }
        const QFileInfo file(from.absoluteFilePath(path));
        // A directory exists but is not a file, so it is reported as missing.
        if (file.isFile())
            opened.files.append(file.absoluteFilePath());
        else
            opened.missing.append(argument);
    }
    return opened;
}

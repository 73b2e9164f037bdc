#pragma once

#include <QDir>
#include <QStringList>

// The files named on the command line, as a file manager or a shell names them: paths or
// file:// URLs. Other URLs (orvella://…) are accepted and do nothing.
struct OpenedFiles {
    QStringList files;   // absolute, so another process can open them
    QStringList missing; // as given
};

OpenedFiles openedFiles(const QStringList& arguments, const QDir& from);

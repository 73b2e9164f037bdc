#pragma once

#include <QList>
#include <QStringList>

// Files given at once, as one import takes them, the same in the window and in lumora-cli: a
// folder stands for the theme files in it and below it, in name order; token files that are one
// set (TokenSet) are one entry, and the files that a resolver among them names are read by the
// resolver alone. Reads the files it is given, so not on the window's thread.
namespace ImportPlan {

// The entries, each one file or one set of token files, in the order given; a file given twice
// is taken once. A file that cannot be read is an entry of its own, to be refused when imported.
QList<QStringList> of(const QStringList& given);

// The files of a folder an import takes, by the names theme files have; hidden ones and links
// to folders are left out.
QStringList filesIn(const QString& folder);

} // namespace ImportPlan

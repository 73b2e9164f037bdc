#pragma once

#include "DesignTokens.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Token files given together (named at once, or a folder's files) that are one set split over
// files, as a resolver would list them but without one: a base of shared tokens and a file for
// each mode. Files belong together when one's aliases point at tokens that only another sets,
// or when their names differ only by the mode (light.tokens.json beside dark.tokens.json).
namespace TokenSet {

struct File {
    QString name;     // the file's name, which may say its mode
    QJsonObject root; // tokens of another tool: neither ours nor a resolver
};

// The sets among the files, each the indexes of two files or more in the order given. A file
// that belongs with none is in no set, and is a theme of its own.
QList<QList<qsizetype>> setsOf(const QList<File>& files);

// One theme of a set's files, named `name`. A file named for a mode holds that mode's tokens,
// laid over the files that name none, which serve both; a later file's token replaces an earlier
// one of the same path. A file of a mode that is a variant of another of the set (dark-dimmed
// beside dark, light.high-contrast beside light) is left out, and the notes name it. Files none
// of which names a mode are read as one file would be. Refused as DesignTokens::read is.
Result<DesignTokens::Read> read(const QList<File>& files, const QString& name);

} // namespace TokenSet

#pragma once

#include "DesignTokens.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// A design-token set split over files, as a resolver file of the Design Tokens Format Module
// (2025.10) lists them: `sets` of source files, `modifiers` whose contexts add files of their
// own, merged in `resolutionOrder`, a later token replacing an earlier one of the same path. The
// modifier whose contexts are "light" and "dark" gives the theme's two modes; any other takes
// its default context.
namespace TokenResolver {

// Whether the JSON is such a file rather than tokens.
bool isResolver(const QJsonObject& root);

// The files of `folder` that the resolver names, in any set or context, as canonical paths: those
// it reads itself, so that files given beside it are not read again on their own.
QStringList filesNamed(const QJsonObject& root, const QString& folder);

// One theme of both modes from the files the resolver names, read from `folder` (the resolver's
// own) and below it only: a reference outside it, absolute, to another scheme, or to a file that
// is not there refuses the whole, saying which. At most `byteLimit` bytes are read in all.
Result<DesignTokens::Read> read(const QJsonObject& root, const QString& folder, qint64 byteLimit);

} // namespace TokenResolver

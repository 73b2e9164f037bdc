#pragma once

#include "DesignTokens.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>

// Tokens Studio's file of token sets: each member of the file a set ("global", "core/colors"),
// `$themes` saying which sets make each of its themes ("enabled", or "source" for sets that
// only lend values), and `$metadata.tokenSetOrder` the order in which sets are laid over each
// other. A theme named for a mode ("Light", "Brand Dark") is that mode of the theme its name
// gives without the mode word.
namespace TokensStudio {

// Whether the file says its themes so.
bool hasThemes(const QJsonObject& root);

// A theme of Orvella for each of the file's themes, or each light and dark pair of them, in the
// order of `$themes`; where some are named for a mode, the others are left out and named in the
// notes. Refused as DesignTokens::readModes is, or when no theme has a set the file holds.
Result<DesignTokens::Read> read(const QJsonObject& root);

// Tokens Studio's themes kept in a folder of files: `$themes.json` the list of themes (this),
// each set a file named after it ("core/colors" in core/colors.json) and the order of the sets
// in `$metadata.json`, all read from `folder` and below it only (see TokenFolder).
bool isThemeList(const QJsonValue& json);
// The files of `folder` the list reads, as canonical paths.
QStringList filesNamed(const QJsonArray& themes, const QString& folder);
// The themes, as read() makes them of one file; refused, saying which, when a set's file is
// outside the folder, missing or no tokens. At most `byteLimit` bytes are read in all.
Result<DesignTokens::Read> readFolder(const QJsonArray& themes, const QString& folder, qint64 byteLimit);

} // namespace TokensStudio

#pragma once

#include "DesignTokens.h"

#include <QJsonObject>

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

} // namespace TokensStudio

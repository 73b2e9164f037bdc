#pragma once

#include "ThemePack.h"

#include <QByteArray>

#include <optional>

// The single-theme file (".themepack"): one theme object in UTF-8 JSON.
namespace ThemePackCodec {

// Reads one theme by the strict record rules; a top-level array or anything else fails.
// The signature is taken as it stands, not checked.
std::optional<ThemePack> decode(const QByteArray& data);

// Pretty: indented, members sorted by name, a final line feed. Compact: one line in record order.
QByteArray encode(const ThemePack& pack, bool pretty = true);

// A bundle file (".themepackbundle"): an array of theme objects, in the given order, pretty.
QByteArray encodeBundle(const QList<ThemePack>& packs);

} // namespace ThemePackCodec

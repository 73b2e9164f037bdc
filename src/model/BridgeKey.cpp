/*
 * Makes a key only from text of exactly `length` characters, all ASCII, so toLatin1 gives one byte
 * for each.
 */
#include "BridgeKey.h"

#include <algorithm>

std::optional<BridgeKey> BridgeKey::fromText(const QString& text) {
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (text.size() != length || !ascii)
        return std::nullopt;
    return BridgeKey(text.toLatin1());
}

#include "BridgeKey.h"

#include <algorithm>

std::optional<BridgeKey> BridgeKey::fromText(const QString& text)
{
    // Visible ASCII only: a space or a control character is a copying mistake, not a key.
    const bool visible = std::all_of(text.cbegin(), text.cend(),
                                     [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
    if (text.size() != length || !visible)
        return std::nullopt;
    return BridgeKey(text.toLatin1());
}

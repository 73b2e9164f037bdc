#pragma once

#include "core/model/BridgeKey.h"

// The key every test signs with; the known-answer vectors in data/ were made with it.
namespace TestKey {

inline const QString text = QStringLiteral("Lumora-Test-Key-0123456789ab");

inline BridgeKey key()
{
    return *BridgeKey::fromText(text);
}

} // namespace TestKey

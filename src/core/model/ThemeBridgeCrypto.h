#pragma once

#include "BridgeKey.h"
#include "ThemePack.h"

#include <QDateTime>
#include <QString>

// Signatures that the companion app recomputes: HMAC-SHA256 under the shared key over a
// canonical text of the theme, as lower-case hex. Every byte of the text is part of the contract.
namespace ThemeBridgeCrypto {

// Nine lines joined by "\n": id, name, author, description, version, createdAt, extraCSS,
// then the light and dark palettes as "key:value" entries joined by ",".
QString canonicalText(const ThemePack& pack);

QString hmacHex(const QString& text, const BridgeKey& key);

// A copy with an empty createdAt set to `now` (UTC, whole seconds, "Z") and the signature renewed.
ThemePack sign(const ThemePack& pack, const BridgeKey& key,
               const QDateTime& now = QDateTime::currentDateTimeUtc());

// Accepts the signature in either hex case.
bool verify(const ThemePack& pack, const BridgeKey& key);

// Compares the UTF-8 bytes without stopping at the first difference.
bool constantTimeEquals(const QString& a, const QString& b);

} // namespace ThemeBridgeCrypto

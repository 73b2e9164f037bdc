#pragma once

#include "BridgeEnvelope.h"
#include "core/model/BridgeKey.h"

#include <QDateTime>

#include <functional>

// Signs a theme; `now` fills an empty creation time.
using Signer = std::function<ThemePack(const ThemePack& pack, const QDateTime& now)>;

Signer keySigner(const BridgeKey& key);

// Everything a push hands over: the envelope, its Base64 text for the clipboard, and the URL.
struct BridgeHandOff {
    BridgeEnvelope envelope;
    QString base64;
    QUrl url;
};

// Signs the theme, checks the signature against `key`, and wraps it with the nonce and the
// time. Empty when the signature does not verify.
std::optional<BridgeHandOff> prepareHandOff(const ThemePack& pack, const Signer& sign, const BridgeKey& key,
                                            const QDateTime& now, const QString& nonce);

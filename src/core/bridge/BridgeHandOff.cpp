/*
 * Turns a theme into everything a push needs: it signs a copy, checks that copy against the key,
 * and only then fills the envelope, from which the Base64 text and the URL are made.
 */
#include "BridgeHandOff.h"

#include "core/model/ThemeBridgeCrypto.h"

Signer keySigner(const BridgeKey& key)
{
    // Captures the key by value, so the signer can outlive the argument.
    return [key](const ThemePack& pack, const QDateTime& now) {
        return ThemeBridgeCrypto::sign(pack, key, now);
    };
}

std::optional<BridgeHandOff> prepareHandOff(const ThemePack& pack, const Signer& sign, const BridgeKey& key,
                                            const QDateTime& now, const QString& nonce)
{
    // The signer can be any function, so its result is checked before use. The same `now` goes to
    // the signer and into ts.
    const ThemePack signedCopy = sign(pack, now);
    if (!ThemeBridgeCrypto::verify(signedCopy, key))
        return std::nullopt;

    BridgeHandOff handOff;
    handOff.envelope.nonce = nonce;
    handOff.envelope.ts = now.toSecsSinceEpoch();
    handOff.envelope.pack = signedCopy;
    handOff.base64 = QString::fromLatin1(handOff.envelope.toJson().toBase64());
    handOff.url = handOff.envelope.url();
    return handOff;
}

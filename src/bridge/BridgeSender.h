#pragma once

#include "BridgeHandOff.h"
#include "platform/Clock.h"
#include "platform/IdSource.h"

class PackLibrary;
class Pasteboard;
class UrlOpener;

// Hands a signed theme to the companion app: the envelope goes to the clipboard as Base64, then
// orvella://bridge is opened. Every outcome lands in the library's status text.
class BridgeSender {
public:
    static const QString envelopeType; // "com.orvella.lumora.envelope"

    BridgeSender(BridgeKey key, Pasteboard& pasteboard, UrlOpener& opener, Clock clock = systemNow,
                 IdSource nonces = upperUuid, Signer sign = {});

    // The process-wide sender on the desktop clipboard; made on first use. Lives with the screens.
    static BridgeSender& shared();

    // True when the companion app was asked to open; its answer arrives later, on the main thread.
    // The theme passed in is never changed.
    bool send(const ThemePack& pack, PackLibrary& library);

private:
    BridgeKey m_key;
    Pasteboard& m_pasteboard;
    UrlOpener& m_opener;
    Clock m_clock;
    IdSource m_nonces;
    Signer m_sign;
};

#pragma once

#include "BridgeHandOff.h"
#include "core/base/Clock.h"
#include "core/base/IdSource.h"

#include <QObject>

class Pasteboard;
class UrlOpener;

// Hands a signed theme to the companion app: the envelope goes to the clipboard as Base64, then
// orvella://bridge is opened. Every outcome is reported as a status line; whoever shows status
// lines listens.
class BridgeSender : public QObject {
    Q_OBJECT

public:
    static const QString envelopeType; // "com.orvella.lumora.envelope"

    BridgeSender(BridgeKey key, Pasteboard& pasteboard, UrlOpener& opener, Clock clock = systemNow,
                 IdSource nonces = upperUuid, Signer sign = {}, QObject* parent = nullptr);

    // True when the companion app was asked to open; its answer arrives later, on the main thread.
    // The theme passed in is never changed.
    bool send(const ThemePack& pack);
    // `send`, and a line saying so when the companion app was asked to open.
    void push(const ThemePack& pack);

Q_SIGNALS:
    void reported(const QString& text);

private:
    BridgeKey m_key;
    Pasteboard& m_pasteboard;
    UrlOpener& m_opener;
    Clock m_clock;
    IdSource m_nonces;
    Signer m_sign;
};

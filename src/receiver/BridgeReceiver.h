#pragma once

#include "core/base/Clock.h"
#include "core/base/Outcome.h"
#include "core/model/BridgeKey.h"

#include <QUrl>

// The desktop stand-in for the companion app's side of a push: it checks an envelope against
// the orvella://bridge URL that announced it and keeps an accepted theme as a theme pack file.
class BridgeReceiver {
public:
    static constexpr qint64 maxAgeSeconds = 5 * 60;

    BridgeReceiver(QString dir, BridgeKey key, Clock clock = systemNow);

    // $XDG_DATA_HOME/Orvella/received
    static QString defaultDirectory();

    // `envelopeText` is the Base64 text as found on the clipboard. Done: where the theme was saved,
    // the text saying what was accepted; refused: why. A refused envelope changes nothing.
    Result<QString> receive(const QByteArray& envelopeText, const QUrl& url);

private:
    QString m_dir;
    BridgeKey m_key;
    Clock m_clock;
};

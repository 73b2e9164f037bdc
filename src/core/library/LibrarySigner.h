#pragma once

#include "core/model/BridgeKey.h"
#include "core/model/ThemePack.h"

#include <QDateTime>

// Signs themes as the library keeps them, at one moment. A plain value, safe to use on any
// thread, so that long imports can sign away from the main thread.
class LibrarySigner {
public:
    LibrarySigner(BridgeKey key, QDateTime now);

    // A signed copy whose text reads back the same after a restart; an empty creation time
    // becomes `now`.
    ThemePack sign(const ThemePack& pack) const;

private:
    BridgeKey m_key;
    QDateTime m_now;
};

#pragma once

#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

// What crosses to the companion app: a signed theme with a one-time nonce and the sending time.
struct BridgeEnvelope {
    static const QString schemeTag; // "orvella-themepack-v1"

    QString scheme = schemeTag;
    QString nonce;
    qint64 ts = 0; // whole seconds since 1970
    ThemePack pack;

    // Compact JSON, members in the order scheme, nonce, ts, pack.
    QByteArray toJson() const;
    // Strict: all four members with their types, the theme by the record rules.
    static std::optional<BridgeEnvelope> fromJson(const QByteArray& json);

    // orvella://bridge?nonce=…&ts=…&src=lumora
    QUrl url() const;

    friend bool operator==(const BridgeEnvelope&, const BridgeEnvelope&) = default;
};

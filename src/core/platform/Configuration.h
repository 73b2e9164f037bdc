#pragma once

#include "core/base/Outcome.h"
#include "core/model/BridgeKey.h"

#include <QProcessEnvironment>
#include <QString>

// Where the signing key and the cloud address come from: the environment first, then the
// per-user configuration directory.
namespace Configuration {

// $XDG_CONFIG_HOME/Lumora
QString directory();

// LUMORA_BRIDGE_KEY, else "bridge.key" in `dir`, else a new random key written there (mode 0600).
// Why not never contains the key.
Result<BridgeKey> loadBridgeKey(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                                const QString& dir = directory());

// LUMORA_CLOUD_BASE_URL, else the "cloudBaseURL" entry of "lumora.ini" in `dir`; empty when neither.
QString cloudBaseURL(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                     const QString& dir = directory());

} // namespace Configuration

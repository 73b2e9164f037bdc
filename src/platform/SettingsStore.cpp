/*
 * Opens a short-lived QSettings for each read or write, and syncs after a write so that other
 * processes can see it at once.
 */
#include "SettingsStore.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

QSettings settings() {
    return QSettings(u"Lumora"_s, u"Lumora"_s);
}

} // namespace

QVariant QSettingsStore::value(const QString& key) const {
    return settings().value(key);
}

void QSettingsStore::setValue(const QString& key, const QVariant& value) {
    QSettings store = settings();
    store.setValue(key, value);
    store.sync();
}

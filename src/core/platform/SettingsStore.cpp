#include "SettingsStore.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

QSettings settings()
{
    return QSettings(u"Lumora"_s, u"Lumora"_s);
}

} // namespace

QVariant QSettingsStore::value(const QString& key) const
{
    return settings().value(key);
}

bool QSettingsStore::setValue(const QString& key, const QVariant& value)
{
    QSettings store = settings();
    store.setValue(key, value);
    // QSettings writes through a temporary file and keeps the old one when that fails.
    store.sync();
    return store.status() == QSettings::NoError;
}

bool QSettingsStore::remove(const QString& key)
{
    QSettings store = settings();
    store.remove(key);
    store.sync();
    return store.status() == QSettings::NoError;
}

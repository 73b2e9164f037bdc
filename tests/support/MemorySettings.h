#pragma once

#include "core/platform/SettingsStore.h"

#include <QHash>

// Settings that live as long as the object: for tests, the screenshot tour and benchmarks, which
// must not write the user's settings file.
class MemorySettingsStore final : public SettingsStore {
public:
    QVariant value(const QString& key) const override { return m_values.value(key); }
    bool setValue(const QString& key, const QVariant& value) override
    {
        m_values.insert(key, value);
        return true;
    }
    bool remove(const QString& key) override
    {
        m_values.remove(key);
        return true;
    }

private:
    QHash<QString, QVariant> m_values;
};

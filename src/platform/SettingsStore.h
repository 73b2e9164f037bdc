#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// The per-user key-value store where user choices live under "lm." keys.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // An invalid QVariant when the key is absent.
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
};

// QSettings under organisation and application "Lumora", shared by every program of ours.
class QSettingsStore final : public SettingsStore {
public:
    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
};

class MemorySettingsStore final : public SettingsStore {
public:
    QVariant value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) override { m_values.insert(key, value); }

private:
    QHash<QString, QVariant> m_values;
};

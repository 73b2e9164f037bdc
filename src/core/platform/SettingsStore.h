#pragma once

#include <QString>
#include <QVariant>

// The per-user key-value store where user choices live under "lm." keys.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // An invalid QVariant when the key is absent.
    virtual QVariant value(const QString& key) const = 0;
    // False when the value could not be stored for good (a full disk, say).
    virtual bool setValue(const QString& key, const QVariant& value) = 0;
    // False when the removal could not be stored for good.
    virtual bool remove(const QString& key) = 0;
};

// QSettings under organisation and application "Lumora", shared by every program of ours.
class QSettingsStore final : public SettingsStore {
public:
    QVariant value(const QString& key) const override;
    bool setValue(const QString& key, const QVariant& value) override;
    bool remove(const QString& key) override;
};

#pragma once

#include <QObject>

class SettingsStore;

// The release channel, "stable" or "preview", kept under "lm.channel" once the user switches.
class ForgeChannel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    static inline const QString kChannel = QStringLiteral("lm.channel");

    // Reads the stored value as it stands ("stable" when there is none) and writes nothing.
    explicit ForgeChannel(SettingsStore& settings, QObject* parent = nullptr);

    const QString& channel() const { return m_channel; }
    const QString& message() const { return m_message; }

    // False, changing nothing, for anything but "stable" or "preview".
    bool switchTo(const QString& value);

Q_SIGNALS:
    void channelChanged(const QString& channel);
    void messageChanged(const QString& message);

private:
    void save();

    SettingsStore& m_settings;
    QString m_channel;
    QString m_message;
};

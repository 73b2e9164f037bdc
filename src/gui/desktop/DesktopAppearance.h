#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

// Whether the desktop prefers a dark look, as the XDG desktop portal tells it
// (org.freedesktop.appearance color-scheme), read at start and followed while it changes. Without
// a portal there is no preference and nothing changes.
class DesktopAppearance : public QObject {
    Q_OBJECT

public:
    explicit DesktopAppearance(QDBusConnection bus, QObject* parent = nullptr);

    bool prefersDark() const { return m_dark; }

Q_SIGNALS:
    void prefersDarkChanged(bool dark);

private Q_SLOTS:
    void settingChanged(const QDBusMessage& signal);

private:
    void take(const QVariant& value);

    bool m_dark = false;
};

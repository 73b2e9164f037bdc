#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What each device on the network has sent while the server runs, so that one device cannot
// fill the library, and so that everything one device sent can be taken back in one step. A
// device is a peer's address (an IPv6 /64, where one device takes many addresses).
class DeviceShares {
public:
    static constexpr int themesPerDevice = 1000;
    static constexpr qint64 bytesPerDevice = qint64(64) << 20;

    struct Device {
        QString name;    // its address, as the screen shows it
        int uploads = 0; // imported uploads
        int themes = 0;  // themes those brought, taken back or not
        qint64 bytes = 0;
        QStringList ids; // of the themes it brought that were not taken back
    };

    // Why `device` may not send an upload of `themes` themes in `bytes`, naming its share;
    // nothing when it may.
    std::optional<QString> refusal(const QString& device, int themes, qint64 bytes) const;
    // An upload of `device` was imported, bringing the themes with these ids.
    void record(const QString& device, qint64 bytes, const QStringList& ids);
    // The ids of the themes `device` brought and that were not taken back.
    QStringList idsOf(const QString& device) const;
    // Its themes were taken back.
    void forget(const QString& device);

    // In the order of their first upload.
    const QList<Device>& devices() const { return m_devices; }
    void clear() { m_devices.clear(); }

private:
    qsizetype indexOf(const QString& device) const;

    QList<Device> m_devices;
};

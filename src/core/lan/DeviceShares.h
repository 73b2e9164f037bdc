#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What each device on the network has sent while the server runs, so that one device cannot
// fill the library, and so that everything one device sent can be taken back in one step. A
// device is a peer's address (an IPv6 /64, where one device takes many addresses). Its share of
// themes is kept here; its share of bytes by the server's thread, which counts every body before
// it is read (LANWorker).
class DeviceShares {
public:
    static constexpr int themesPerDevice = 1000;
    static constexpr qint64 bytesPerDevice = qint64(64) << 20;

    struct Device {
        QString name;    // its address, as the screen shows it
        int uploads = 0; // imported uploads
        int themes = 0;  // themes those brought, taken back or not
        QStringList ids; // of the themes it brought that were not taken back
    };

    // Why `device` may not send an upload of `themes` themes, naming its share; nothing when it may.
    std::optional<QString> refusal(const QString& device, int themes) const;
    // An upload of `device` was imported, bringing the themes with these ids.
    void record(const QString& device, const QStringList& ids);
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

/*
 * Keeps one tally per device in a list searched by name; refusal() only reads it, so a device's
 * count grows only through record().
 */
#include "DeviceShares.h"

using namespace Qt::StringLiterals;

qsizetype DeviceShares::indexOf(const QString& device) const
{
    for (qsizetype at = 0; at < m_devices.size(); ++at) {
        if (m_devices.at(at).name == device)
            return at;
    }
    return -1;
}

std::optional<QString> DeviceShares::refusal(const QString& device, int themes) const
{
    const qsizetype at = indexOf(device);
    const int themesBefore = at < 0 ? 0 : m_devices.at(at).themes;
    // Reaching the limit exactly is allowed: with 990 themes recorded, 10 more pass and 11 are
    // refused.
    if (themesBefore + themes <= themesPerDevice)
        return std::nullopt;
    return u"这台设备本次已上传 %1 个主题，每台设备每次开启服务最多上传 %2 个主题、%3 MiB"_s.arg(themesBefore)
        .arg(themesPerDevice)
        .arg(bytesPerDevice >> 20);
}

void DeviceShares::record(const QString& device, const QStringList& ids)
{
    qsizetype at = indexOf(device);
    if (at < 0) {
        m_devices.append({device});
        at = m_devices.size() - 1;
    }
    // Bound only after the append, which may move the list's elements.
    Device& known = m_devices[at];
    ++known.uploads;
    known.themes += int(ids.size());
    known.ids += ids;
}

QStringList DeviceShares::idsOf(const QString& device) const
{
    const qsizetype at = indexOf(device);
    return at < 0 ? QStringList() : m_devices.at(at).ids;
}

void DeviceShares::forget(const QString& device)
{
    // The entry and its theme count stay, so taking themes back frees none of the device's share.
    if (const qsizetype at = indexOf(device); at >= 0)
        m_devices[at].ids.clear();
}

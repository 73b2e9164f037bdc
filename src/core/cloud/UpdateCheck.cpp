/*
 * Fetches the stable channel's version file and turns it into release notes and a status line. The
 * reply is decoded on a worker thread and applied on the owner's thread; `changed` follows even
 * when the reply was unusable and the state stayed the same.
 */
#include "UpdateCheck.h"

#include "CloudClient.h"

using namespace Qt::StringLiterals;

void UpdateState::checkPressed()
{
    status = u"已检查"_s;
}

void UpdateState::arrived(const QByteArray& bytes)
{
    arrived(read(bytes));
}

std::optional<VersionInfo> UpdateState::read(const QByteArray& bytes)
{
    return readVersionFile(bytes);
}

// Without a string version the status ends in "v-".
void UpdateState::arrived(const std::optional<VersionInfo>& info)
{
    if (!info)
        return;
    entries = info->notes;
    status = u"云端版本 v"_s + info->announced;
}

UpdateCheck::UpdateCheck(CloudClient& cloud, UpdateState start, QObject* parent)
    : QObject(parent)
    , m_cloud(cloud)
    , m_state(std::move(start))
{
}

void UpdateCheck::check()
{
    const QUrl url = m_cloud.versionUrl();
    if (!url.isValid())
        return;
    m_cloud.get(url, this, [this](const QByteArray& bytes) {
        m_reading.arrived(bytes, [this](const std::optional<VersionInfo>& info) {
            m_state.arrived(info);
            Q_EMIT changed();
        });
    });
}

// The status changes even when the base address is unusable and no download starts.
void UpdateCheck::checkNow()
{
    check();
    m_state.checkPressed();
    Q_EMIT changed();
}

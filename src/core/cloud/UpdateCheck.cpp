/*
 * Downloads the version file and shows its notes and announced version, passing each reply through
 * UpdateState before changed() goes out.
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
    const std::optional<VersionInfo> info = readVersionFile(bytes);
    // Empty bytes from a failed transfer are no JSON object either, so they end here and the notes
    // and status stay.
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
        m_state.arrived(bytes);
        Q_EMIT changed();
    });
}

void UpdateCheck::checkNow()
{
    check();
    m_state.checkPressed();
    Q_EMIT changed();
}

/*
 * Downloads a channel's documents and keeps the screen's state in step. `load` marks the state as
 * loading, fetches the bytes, has them decoded on a worker thread and applies the result on the
 * feed's own thread, emitting `changed` after each change of state.
 */
#include "DocsFeed.h"

#include "CloudClient.h"

void DocsState::started()
{
    loading = true;
    failed = false;
}

void DocsState::unreachable()
{
    loading = false;
    failed = true;
}

void DocsState::arrived(const QByteArray& bytes)
{
    arrived(read(bytes));
}

std::optional<DocsResponse> DocsState::read(const QByteArray& bytes)
{
    return bytes.isEmpty() ? std::nullopt : decodeDocs(bytes);
}

// A failed reply leaves the earlier documents in place and only sets the flag.
void DocsState::arrived(const std::optional<DocsResponse>& response)
{
    loading = false;
    if (response)
        docs = response->docs;
    failed = !response;
}

DocsFeed::DocsFeed(QString channel, CloudClient& cloud, QObject* parent)
    : QObject(parent)
    , m_channel(std::move(channel))
    , m_cloud(cloud)
{
}

void DocsFeed::load()
{
    m_state.started();
    Q_EMIT changed();
    const QUrl url = m_cloud.documentsUrl(m_channel);
    if (!url.isValid()) {
        m_state.unreachable();
        Q_EMIT changed();
        return;
    }
    // Both steps drop their callback once the feed is gone, so `this` is alive inside them.
    m_cloud.get(url, this, [this](const QByteArray& bytes) {
        m_reading.arrived(bytes, [this](const std::optional<DocsResponse>& response) {
            m_state.arrived(response);
            Q_EMIT changed();
        });
    });
}

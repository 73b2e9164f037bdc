#pragma once

#include "CloudReplies.h"
#include "ReplyReading.h"

#include <QObject>

class CloudClient;

// What the documents screen shows, as plain state: a download under way, whether the last one
// failed, and the documents of the last good reply. Loads may overlap; each reply applies when
// it arrives and the last to arrive wins.
struct DocsState {
    bool loading = true;
    bool failed = false;
    QList<DocEntry> docs;

    void started();
    // The channel gives no valid address: nothing can be loaded.
    void unreachable();
    // A reply's bytes; empty when the transfer failed.
    void arrived(const QByteArray& bytes);
    // The same in two steps, the first on any thread.
    static std::optional<DocsResponse> read(const QByteArray& bytes);
    void arrived(const std::optional<DocsResponse>& response);
};

// The documents of one channel, fetched from the cloud server. Lives as long as its screen, so
// each visit starts afresh.
class DocsFeed : public QObject {
    Q_OBJECT

public:
    DocsFeed(QString channel, CloudClient& cloud, QObject* parent = nullptr);

    const DocsState& state() const { return m_state; }

    // Starts one download and returns at once.
    void load();

Q_SIGNALS:
    void changed();

private:
    QString m_channel;
    CloudClient& m_cloud;
    DocsState m_state;
    ReplyReading<std::optional<DocsResponse>> m_reading{this, &DocsState::read};
};

#pragma once

#include "CloudReplies.h"
#include "ReplyReading.h"

#include <QObject>

// What the update screen shows, as plain state: the release notes of the last valid reply and a
// one-line status. Pressing the button says "已检查" at once; a valid reply, whenever it
// arrives, replaces both; anything else changes nothing.
struct UpdateState {
    QList<ReleaseNote> entries;
    QString status;

    void checkPressed();
    // A reply's bytes; empty when the transfer failed.
    void arrived(const QByteArray& bytes);
    // The same in two steps, the first on any thread.
    static std::optional<VersionInfo> read(const QByteArray& bytes);
    void arrived(const std::optional<VersionInfo>& info);
};

class CloudClient;

// The version file of the stable channel, fetched from the cloud server. Lives as long as its
// screen.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    UpdateCheck(CloudClient& cloud, UpdateState start, QObject* parent = nullptr);

    const UpdateState& state() const { return m_state; }

    // Starts one download and returns at once; the status stays as it is until a reply.
    void check();
    // The button: a check, and "已检查" until a reply is applied.
    void checkNow();

Q_SIGNALS:
    void changed();

private:
    CloudClient& m_cloud;
    UpdateState m_state;
    ReplyReading<std::optional<VersionInfo>> m_reading{this, &UpdateState::read};
};

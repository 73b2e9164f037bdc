#pragma once

#include "LanLimits.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

class UploadRelay;

// One accepted connection on the server's thread: one request, one reply, then closed. It works
// on the socket itself rather than through QTcpSocket, which closes the whole connection as soon
// as the peer half-closes: a peer that ends its body early still gets its reply, and the reply
// ends with a half-close of our own, after which whatever the peer still sends is read and
// dropped (up to a bound), so that the peer sees the reply and not a reset.
class LanConnection : public QObject {
    Q_OBJECT

public:
    LanConnection(int fd, UploadRelay& relay, const LanLimits& limits, QObject* parent = nullptr);
    ~LanConnection() override;

private:
    enum class State { FirstChunk, Body, Importing, Replying, Draining, Done };

    void onReadable();
    void onWritable();
    void handleFirstChunk(const QByteArray& chunk);
    void readBody();
    void upload(const QByteArray& body);
    void send(const QByteArray& body, const QByteArray& contentType);
    void drain();
    void finish();

    int m_fd;
    UploadRelay& m_relay;
    LanLimits m_limits;
    State m_state = State::FirstChunk;
    QSocketNotifier m_readable;
    QSocketNotifier m_writable;
    QByteArray m_body;
    qint64 m_missing = 0;
    QByteArray m_reply;
    qsizetype m_sent = 0;
    qint64 m_drained = 0;
    QTimer m_head;
    QTimer m_deadline;
};

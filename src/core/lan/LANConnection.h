#pragma once

#include "LANLimits.h"
#include "LANRequest.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <functional>

class UploadRelay;

// One accepted connection on the server's thread: one request, one reply, then closed. The head
// is read to its blank line, however many segments it comes in, then the body as its framing
// says; what follows belongs to a request that the reply's "Connection: close" turns away. It works
// on the socket itself rather than through QTcpSocket, which closes the whole connection as soon
// as the peer half-closes: a peer that ends its body early still gets its reply, and the reply
// ends with a half-close of our own, after which whatever the peer still sends is read and
// dropped (up to a bound), so that the peer sees the reply and not a reset.
class LANConnection : public QObject {
    Q_OBJECT

public:
    // `ownNames`: the host names besides address literals that requests may be sent to.
    // `device`: the peer's device, whose share its uploads count against (see DeviceShares);
    // `takeBytes` takes that many bytes of a body from its share, false when they do not fit.
    LANConnection(int fd, UploadRelay& relay, const LANLimits& limits, QStringList ownNames, QString device,
                  std::function<bool(qint64 bytes)> takeBytes, QObject* parent = nullptr);
    ~LANConnection() override;

    // Whether closing it now costs its peer nothing that has arrived: true except while its
    // upload is being imported.
    bool mayGiveWay() const { return m_state != State::Importing && m_state != State::Done; }
    // Its reply is out; the peer only has yet to close.
    bool replied() const { return m_state == State::Draining; }
    // When bytes last moved either way, in ms of a monotonic clock.
    qint64 lastActivity() const { return m_lastActivity; }
    // Closes it now, to give its slot to another.
    void giveWay() { finish(); }

Q_SIGNALS:
    // Once, when it is done with its slot; the object itself goes a little later.
    void finished();

private:
    enum class State { Head, Body, Chunks, Importing, Replying, Draining, Done };

    void onReadable();
    void onWritable();
    void readHead();
    void handle(const LANRequest::Decision& decision);
    void readBody();
    void readChunks();
    void askForBody(bool wanted);
    // Takes `bytes` of a body from the device's share; when they do not fit, refuses the upload.
    bool fitsShare(qint64 bytes);
    void upload(const QByteArray& body);
    void send(QByteArray reply);
    void drain();
    void finish();

    int m_fd;
    UploadRelay& m_relay;
    LANLimits m_limits;
    QStringList m_ownNames;
    QString m_device;
    std::function<bool(qint64)> m_takeBytes;
    qint64 m_chunkBytesTaken = 0;
    State m_state = State::Head;
    QSocketNotifier m_readable;
    QSocketNotifier m_writable;
    QByteArray m_head; // the request as received, until its head is complete
    QByteArray m_body;
    qint64 m_missing = 0;
    LANRequest::ChunkedBody m_chunks;
    bool m_continued = false; // "100 Continue" went out
    QByteArray m_reply;
    qsizetype m_sent = 0;
    qint64 m_drained = 0;
    // What the peer may still send after its reply before the connection is cut: room for an
    // upload refused for its size while the browser was still sending it; less after a refusal
    // for the device's share.
    qint64 m_drainLimit = 2 * LANRequest::declaredLengthLimit;
    qint64 m_lastActivity = 0;
    QTimer m_headTimer;
    QTimer m_deadline;
};

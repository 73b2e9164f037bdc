/*
 * Declares the handler that takes a browser's request from FirstChunk, through Body if more must
 * be read, to Replying and Done.
 */
#pragma once

#include "LanLimits.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;
class UploadSink;

// One accepted connection on the server's thread: one request, one reply, then closed.
class LanConnection : public QObject {
    Q_OBJECT

public:
    LanConnection(QTcpSocket* socket, UploadSink& sink, const LanLimits& limits, QObject* parent = nullptr);

private:
    enum class State { FirstChunk, Body, Replying, Done };

    void onReadyRead();
    void onDisconnected();
    void readBody();
    void upload(const QByteArray& body);
    void send(const QByteArray& body, const QByteArray& contentType);
    void finish();

    QTcpSocket* m_socket;
    // Held by reference, so the sink must outlive the connection.
    UploadSink& m_sink;
    State m_state = State::FirstChunk;
    QByteArray m_body;
    // Body bytes still to come; at 0 the upload is handled.
    qint64 m_missing = 0;
    QTimer m_idle;
    QTimer m_deadline;
};

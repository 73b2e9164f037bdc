/*
 * Reads one HTTP request from a socket, answers it and closes, driven by socket signals and two
 * timers. The first chunk decides whether to reply at once, refuse, or collect more body; a
 * complete body goes through upload to the sink and then to send. m_state tells each signal what
 * it still may do, and every path ends in finish, which acts only once.
 */
#include "LanConnection.h"

#include "LanRequest.h"
#include "UploadPage.h"
#include "UploadSink.h"

#include <QTcpSocket>

LanConnection::LanConnection(QTcpSocket* socket, UploadSink& sink, const LanLimits& limits, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_sink(sink) {
    // Takes the socket over from the listener, its parent until now, so that deleting the listener
    // does not delete a socket still in use.
    m_socket->setParent(this);
    m_idle.setSingleShot(true);
    m_deadline.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &LanConnection::finish);
    connect(&m_deadline, &QTimer::timeout, this, &LanConnection::finish);
    connect(m_socket, &QTcpSocket::readyRead, this, &LanConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &LanConnection::onDisconnected);
    // Both timers start now, but only the idle one stops at the first chunk. With limits of 30 and
    // 60 seconds, a first chunk after 29 seconds leaves 31 for the rest of the body.
    m_idle.start(limits.idleMs);
    m_deadline.start(limits.requestMs);
    // Bytes that arrived before the connect above may not raise readyRead again, so one read is
    // queued for them.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &LanConnection::onReadyRead, Qt::QueuedConnection);
}

void LanConnection::onReadyRead() {
    switch (m_state) {
    case State::FirstChunk: {
        m_idle.stop();
        const LanRequest::Decision decision = LanRequest::read(m_socket->read(LanRequest::firstChunkLimit));
        switch (decision.action) {
        case LanRequest::Action::Close:
            return finish();
        case LanRequest::Action::SendPage:
            return send(uploadPage(), "text/html; charset=utf-8");
        case LanRequest::Action::SendOk:
            return send("ok", "text/plain");
        case LanRequest::Action::Upload:
            return upload(decision.body);
        case LanRequest::Action::RefuseTooLarge:
            // The body is not read in this case, so there is no name to record.
            m_sink.recordUpload(UploadOutcome::Invalid, QString());
            return send(UploadText::reply(UploadOutcome::Invalid), "application/json");
        case LanRequest::Action::ReadBody:
            m_state = State::Body;
            m_body = decision.body;
            m_missing = decision.missing;
            // Called at once, because the rest of the body may already be buffered with no further
            // readyRead to announce it.
            return readBody();
        }
        return;
    }
    case State::Body:
        return readBody();
    case State::Replying:
    case State::Done:
        m_socket->readAll(); // the one request is read; anything after it is dropped
        return;
    }
}

void LanConnection::readBody() {
    // Reading at most m_missing bytes keeps the count from going below 0. With 1000 missing and
    // 600 buffered, 400 remain and the state stays Body.
    const QByteArray more = m_socket->read(m_missing);
    m_body += more;
    m_missing -= more.size();
    if (m_missing == 0)
        upload(m_body);
}

void LanConnection::onDisconnected() {
    if (m_state == State::Body) {
        // The body will not be completed: it is handled as it stands, and so normally fails.
        readBody();
        if (m_state == State::Body)
            upload(m_body);
    }
    finish();
}

void LanConnection::upload(const QByteArray& body) {
    const UploadRequest request = UploadRequest::parse(body);
    // An invalid request skips the import but is still recorded and answered.
    const UploadOutcome outcome =
        request.kind == UploadRequest::Kind::Invalid ? UploadOutcome::Invalid : m_sink.importUpload(request);
    m_sink.recordUpload(outcome, request.name);
    send(UploadText::reply(outcome), "application/json");
}

void LanConnection::send(const QByteArray& body, const QByteArray& contentType) {
    m_state = State::Replying;
    m_body.clear();
    // Restarts with the interval set in the constructor, so the reply gets the full time however
    // long the request took.
    m_deadline.start();
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return finish();
    m_socket->write(LanRequest::reply(body, contentType));
    // Closes once the reply is written; the deadline still bounds a peer that never reads.
    m_socket->disconnectFromHost();
}

void LanConnection::finish() {
    if (m_state == State::Done)
        return;
    // Set before abort, which can emit disconnected and so re-enter through onDisconnected; in
    // Done, that call neither uploads a partial body nor finishes twice.
    m_state = State::Done;
    m_idle.stop();
    m_deadline.stop();
    m_socket->abort();
    deleteLater();
}

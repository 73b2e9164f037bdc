/*
 * Owns the listening socket and turns accepted sockets into LanConnection objects, up to a limit.
 * listen reports its result through the m_listened callback, with the caller's generation number
 * and an empty text for success. close ends only the listening; connections already open belong to
 * the worker and keep counting in m_open, also across a later listen.
 */
#include "LanWorker.h"

#include "LanConnection.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

LanWorker::LanWorker(UploadSink& sink, LanLimits limits, std::function<void(int, QString)> listened)
    : m_sink(sink)
    , m_limits(limits)
    , m_listened(std::move(listened))
{
}

void LanWorker::listen(const QHostAddress& address, quint16 port, int generation)
{
    // Already listening counts as success, and the answer carries the new generation; the address
    // and port given are not looked at.
    if (m_listener && m_listener->isListening())
        return m_listened(generation, QString());
    delete m_listener;
    m_listener = new QTcpServer(this);
    // Connections are counted and closed here; Qt's own pending limit stays generous.
    m_listener->setMaxPendingConnections(m_limits.maxConnections);
    connect(m_listener, &QTcpServer::newConnection, this, &LanWorker::accept);
    if (m_listener->listen(address, port))
        return m_listened(generation, QString());
    const QString failure = m_listener->serverError() == QAbstractSocket::AddressInUseError
        ? u"端口被占用"_s
        : u"启动失败："_s + m_listener->errorString();
    // Back to null after a failure, so that the next listen starts with a fresh server.
    delete m_listener;
    m_listener = nullptr;
    m_listened(generation, failure);
}

void LanWorker::close()
{
    // Open connections are left to finish.
    delete m_listener;
    m_listener = nullptr;
}

void LanWorker::accept()
{
    // Takes all waiting sockets in one go, so none depends on a further signal.
    while (m_listener && m_listener->hasPendingConnections()) {
        QTcpSocket* socket = m_listener->nextPendingConnection();
        // With a limit of 64, a socket arriving while 64 are open is dropped without a reply.
        if (m_open >= m_limits.maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        auto* connection = new LanConnection(socket, m_sink, m_limits, this);
        // A connection deletes itself when finished, and its place becomes free only then.
        connect(connection, &QObject::destroyed, this, [this] { --m_open; });
    }
}

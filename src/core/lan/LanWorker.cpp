/*
 * Accepts peers on the server's thread and hands each socket to its own LanConnection. A
 * successful listen leaves a LanListener whose accepted signal brings descriptors to accept, which
 * admits or closes them by two counts, one overall and one per peer. Results go back through
 * m_listened, tagged with the generation of the latest listen call, so the receiver can tell a
 * late answer from a current one.
 */
#include "LanWorker.h"

#include "LanConnection.h"
#include "LanListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The peer's address as bytes (port left out), the key of its connection count.
QByteArray peerAddress(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        return QByteArray(reinterpret_cast<const char*>(&in->sin_addr), sizeof in->sin_addr);
    }
    // An IPv6 key has 16 bytes and an IPv4 key 4, so the two families cannot collide in the hash.
    if (address.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
        return QByteArray(reinterpret_cast<const char*>(&in6->sin6_addr), sizeof in6->sin6_addr);
    }
    return {};
}

} // namespace

LanWorker::LanWorker(UploadRelay& relay, LanLimits limits, std::function<void(int, QString)> listened)
    : m_relay(relay)
    , m_limits(limits)
    , m_listened(std::move(listened))
{
}

void LanWorker::listen(const QHostAddress& address, quint16 port, int generation)
{
    m_generation = generation;
    // An open listener is kept as it is: the new address and port are not applied, but the new
    // generation still gets its answer.
    if (m_listener && m_listener->isListening())
        return m_listened(generation, QString());
    delete m_listener;
    m_listener = new LanListener(this);
    connect(m_listener, &LanListener::accepted, this, &LanWorker::accept);
    connect(m_listener, &QTcpServer::acceptError, this, &LanWorker::listenerFailed);
    if (m_listener->listen(address, port))
        return m_listened(generation, QString());
    // The error text is read before the listener that holds it is deleted.
    const QString failure = m_listener->serverError() == QAbstractSocket::AddressInUseError
        ? u"端口被占用"_s
        : u"启动失败："_s + m_listener->errorString();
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

// Runs inside a signal of the listener itself, so deletion is deferred until that emission has
// returned.
void LanWorker::listenerFailed()
{
    // Qt has stopped accepting; the server is no longer reachable, whatever the cause.
    m_listener->deleteLater();
    m_listener = nullptr;
    m_listened(m_generation, u"端口被占用"_s);
}

void LanWorker::accept(qintptr descriptor)
{
    const int fd = int(descriptor);
    const QByteArray peer = peerAddress(fd);
    // Both bounds are inclusive: with maxPerPeer at 4, a fifth connection is closed. Peers whose
    // address could not be read share the empty key and therefore one allowance.
    if (m_open >= m_limits.maxConnections || m_openPerPeer.value(peer) >= m_limits.maxPerPeer) {
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ++m_open;
    ++m_openPerPeer[peer];
    auto* connection = new LanConnection(fd, m_relay, m_limits, this);
    // A place is freed when the connection object is destroyed, not when its reply is sent.
    // Entries that reach zero are removed, so the hash holds just the peers with open connections.
    connect(connection, &QObject::destroyed, this, [this, peer] {
        --m_open;
        if (--m_openPerPeer[peer] == 0)
            m_openPerPeer.remove(peer);
    });
}

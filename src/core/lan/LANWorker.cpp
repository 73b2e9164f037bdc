#include "LANWorker.h"

#include "DeviceShares.h"
#include "LANConnection.h"
#include "LANListener.h"
#include "LANRequest.h"

#include <QHash>

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Peer {
    QByteArray address;
    QByteArray network;
};

// The peer's address (port left out) and its network: an IPv6 /64, where a device may hold many
// addresses, or the IPv4 address itself. An IPv4 peer on a dual-stack socket counts as IPv4.
Peer peerOf(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        const QByteArray v4(reinterpret_cast<const char*>(&in->sin_addr), sizeof in->sin_addr);
        return {v4, v4};
    }
    if (address.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
        const QByteArray v6(reinterpret_cast<const char*>(&in6->sin6_addr), sizeof in6->sin6_addr);
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
            return {v6.last(4), v6.last(4)};
        return {v6, v6.first(8)};
    }
    return {};
}

// The device a network key names, as people write it: "192.168.1.5", "fd00:1:2:3::/64".
QString deviceName(const QByteArray& network)
{
    if (network.size() == 4) {
        quint32 v4 = 0;
        for (const char byte : network)
            v4 = v4 << 8 | uchar(byte);
        return QHostAddress(v4).toString();
    }
    if (network.size() == 8) {
        Q_IPV6ADDR v6{};
        std::copy(network.cbegin(), network.cend(), std::begin(v6.c));
        return QHostAddress(v6).toString() + u"/64"_s;
    }
    return u"未知设备"_s;
}

} // namespace

LANWorker::LANWorker(UploadRelay& relay, LANLimits limits,
                     std::function<void(int, QString, quint16)> listened)
    : m_relay(relay)
    , m_limits(limits)
    , m_ownNames(LANRequest::machineNames())
    , m_listened(std::move(listened))
{
}

void LANWorker::listen(const QHostAddress& address, quint16 port, int generation)
{
    // A device's share is for one run of the server.
    if (generation != m_generation)
        m_bodyBytes.clear();
    m_generation = generation;
    if (m_listener && m_listener->isListening())
        return m_listened(generation, QString(), m_listener->serverPort());
    delete m_listener;
    m_listener = new LANListener(this);
    connect(m_listener, &LANListener::accepted, this, &LANWorker::accept);
    connect(m_listener, &QTcpServer::acceptError, this, &LANWorker::listenerFailed);
    if (m_listener->listen(address, port))
        return m_listened(generation, QString(), m_listener->serverPort());
    const QString failure = m_listener->serverError() == QAbstractSocket::AddressInUseError
                                ? u"端口被占用"_s
                                : u"启动失败："_s + m_listener->errorString();
    delete m_listener;
    m_listener = nullptr;
    m_listened(generation, failure, port);
}

void LANWorker::close()
{
    // Open connections are left to finish.
    delete m_listener;
    m_listener = nullptr;
}

void LANWorker::listenerFailed()
{
    // Qt has stopped accepting; the server is no longer reachable, whatever the cause.
    m_listener->deleteLater();
    m_listener = nullptr;
    m_listened(m_generation, u"端口被占用"_s, 0);
}

qsizetype LANWorker::countOf(const QByteArray& key, QByteArray Slot::*by) const
{
    return std::count_if(m_slots.cbegin(), m_slots.cend(), [&](const Slot& slot) { return slot.*by == key; });
}

LANConnection* LANWorker::leastNeeded(const QList<const Slot*>& candidates) const
{
    LANConnection* chosen = nullptr;
    for (const Slot* slot : candidates) {
        LANConnection* c = slot->connection;
        if (!c->mayGiveWay())
            continue;
        if (!chosen || (c->replied() && !chosen->replied()) ||
            (c->replied() == chosen->replied() && c->lastActivity() < chosen->lastActivity()))
            chosen = c;
    }
    return chosen;
}

bool LANWorker::makeRoom(const QByteArray& address, const QByteArray& network)
{
    // A peer at its own bound gives up one of its own: a browser that opens a new connection
    // while older ones linger is not turned away, and a hostile one gains nothing.
    const auto ownOf = [this](const QByteArray& key, QByteArray Slot::*by) {
        QList<const Slot*> own;
        for (const Slot& slot : m_slots)
            if (slot.*by == key)
                own.append(&slot);
        return own;
    };
    for (const auto& [key, by, bound] : {std::tuple{address, &Slot::address, m_limits.maxPerPeer},
                                         std::tuple{network, &Slot::network, m_limits.maxPerNetwork}}) {
        if (countOf(key, by) < bound)
            continue;
        LANConnection* victim = leastNeeded(ownOf(key, by));
        if (!victim)
            return false;
        victim->giveWay();
    }
    if (m_slots.size() < m_limits.maxConnections)
        return true;
    // Full: the network holding most slots gives one up, so that a newcomer always gets in
    // however many peers hold connections open.
    QHash<QByteArray, qsizetype> held;
    for (const Slot& slot : m_slots)
        ++held[slot.network];
    QList<QByteArray> holders = held.keys();
    std::sort(holders.begin(), holders.end(),
              [&held](const QByteArray& a, const QByteArray& b) { return held.value(a) > held.value(b); });
    for (const QByteArray& holder : holders) {
        // Never from a share no larger than the newcomer's own.
        if (holder != network && held.value(holder) <= held.value(network))
            continue;
        if (LANConnection* victim = leastNeeded(ownOf(holder, &Slot::network))) {
            victim->giveWay();
            return true;
        }
    }
    return false;
}

void LANWorker::accept(qintptr descriptor)
{
    const int fd = int(descriptor);
    const Peer peer = peerOf(fd);
    if (!makeRoom(peer.address, peer.network)) {
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const QString device = deviceName(peer.network);
    // Every body a device sends counts against its share, imported or not, before it is read.
    auto takeBytes = [this, device](qint64 bytes) {
        qint64& sent = m_bodyBytes[device];
        if (sent + bytes > DeviceShares::bytesPerDevice)
            return false;
        sent += bytes;
        return true;
    };
    auto* connection =
        new LANConnection(fd, m_relay, m_limits, m_ownNames, device, std::move(takeBytes), this);
    m_slots.append({connection, peer.address, peer.network});
    connect(connection, &LANConnection::finished, this, [this, connection] {
        m_slots.removeIf([connection](const Slot& slot) { return slot.connection == connection; });
    });
}

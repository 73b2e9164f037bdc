#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Plain blocking sockets to a server on 127.0.0.1, for load programs that run many at once.
namespace LoopbackClient {

// The last byte of the client's own loopback address, 127.0.0.`source`, per thread: the server
// counts connections per peer address, so each load thread plays a peer of its own.
inline thread_local int source = 1;

// A connected socket, or -1; reads give up after `timeoutSeconds`.
inline int connectTo(quint16 port, int timeoutSeconds)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + quint32(source));
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{timeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool sendAll(int fd, const char* data, qsizetype size)
{
    for (qsizetype sent = 0; sent < size;) {
        const ssize_t n = ::send(fd, data + sent, size_t(size - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Everything until the server closes (or the timeout).
inline QByteArray readAll(int fd)
{
    QByteArray response;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        response.append(buffer, n);
    return response;
}

// One request on a connection of its own; the whole reply, or nothing when it could not connect.
inline QByteArray exchange(quint16 port, const QByteArray& request, int timeoutSeconds)
{
    const int fd = connectTo(port, timeoutSeconds);
    if (fd < 0)
        return {};
    sendAll(fd, request.constData(), request.size());
    QByteArray reply = readAll(fd);
    ::close(fd);
    return reply;
}

} // namespace LoopbackClient

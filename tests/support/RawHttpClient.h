#pragma once

#include <QByteArray>
#include <QList>
#include <QTest>

#include <arpa/inet.h>
#include <chrono>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A client on 127.0.0.1 that writes its request in parts and reads until the server closes.
// It runs on a thread of its own, so that the test's main thread stays free for the imports
// that the server hands to it.
namespace RawHttpClient {

// `source` picks the client's own loopback address (127.0.0.`source`), to play another peer.
inline int connectTo(quint16 port, int source = 1)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (source != 1) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + quint32(source));
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the server sends until it closes; empty when the connection failed.
inline QByteArray readAll(int fd)
{
    QByteArray response;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        response.append(buffer, n);
    }
    return response;
}

inline std::future<QByteArray> exchange(quint16 port, QList<QByteArray> parts, int pauseMs = 150,
                                        int source = 1)
{
    return std::async(std::launch::async, [port, parts, pauseMs, source] {
        const int fd = connectTo(port, source);
        if (fd < 0)
            return QByteArray();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            ::send(fd, parts[i].constData(), size_t(parts[i].size()), MSG_NOSIGNAL);
        }
        const QByteArray response = readAll(fd);
        ::close(fd);
        return response;
    });
}

// Waits with the event loop running.
inline QByteArray wait(std::future<QByteArray>& pending, int timeoutMs = 30000)
{
    if (!QTest::qWaitFor(
            [&] { return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            timeoutMs))
        return "timed out";
    return pending.get();
}

inline QByteArray post(const QByteArray& body, const QByteArray& lengthHeader = "Content-Length: ")
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + lengthHeader +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace RawHttpClient

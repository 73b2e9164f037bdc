/*
 * Answers HTTP or HTTPS requests from the test's own process. Both constructors end in start(),
 * which listens and passes waiting connections to serve(); that gathers the request head, counts
 * its path, looks up the route and replies after the route's delay. All of it runs on Qt's event
 * loop, so a test must keep the loop running while its client waits.
 */
#pragma once

#include <QHash>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A small HTTP/1.1 server on 127.0.0.1 for client tests: each path has a status, a body and an
// optional delay. With a certificate and key it speaks HTTPS instead.
class TestHttpServer : public QObject {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        QByteArray location; // sent as the Location header when not empty
    };

    TestHttpServer()
        : m_server(new QTcpServer(this))
    {
        start();
    }

    TestHttpServer(const QSslCertificate& certificate, const QSslKey& key)
    {
        auto* tls = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        tls->setSslConfiguration(configuration);
        m_server = tls;
        m_tls = true;
        start();
    }

    void route(const QString& path, Route route) { m_routes.insert(path, route); }

    QString baseUrl() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(m_server->serverPort());
    }

    int requests(const QString& path) const { return m_counts.value(path); }

private:
    void start()
    {
        // Port 0 lets the system pick a free one, which baseUrl() reads back from the server.
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                serve(socket);
        });
    }

    void serve(QTcpSocket* socket)
    {
        // Shared by the lambdas below and freed with the socket, which deletes itself once
        // disconnected.
        auto* received = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, socket, [received] { delete received; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            // A head may arrive in several pieces; nothing is answered before its closing blank
            // line.
            if (!received->contains("\r\n\r\n"))
                return;
            // "GET /a HTTP/1.1" splits into "GET", "/a" and "HTTP/1.1", so value 1 is the path.
            const QString path = QString::fromLatin1(received->split(' ').value(1));
            received->clear();
            ++m_counts[path];
            const Route route = m_routes.value(path, Route{404, "not found", 0});
            // With the socket as context, a client that is gone before the delay ends gets no
            // reply written to a deleted socket.
            QTimer::singleShot(route.delayMs, socket, [socket, route] {
                const QByteArray location =
                    route.location.isEmpty() ? QByteArray() : "Location: " + route.location + "\r\n";
                socket->write("HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n" + location +
                              "Content-Length: " + QByteArray::number(route.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + route.body);
                socket->disconnectFromHost();
            });
        });
    }

    QTcpServer* m_server = nullptr;
    bool m_tls = false;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_counts;
};

#pragma once

#include <QTcpServer>

// A listener that hands over each accepted socket as its descriptor, for a connection that
// works on the socket itself.
class LANListener : public QTcpServer {
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;

Q_SIGNALS:
    void accepted(qintptr fd);

protected:
    void incomingConnection(qintptr fd) override { Q_EMIT accepted(fd); }
};

#include "SingleInstance.h"

#include <QDataStream>
#include <QLocalSocket>

namespace {
// Only this user's processes reach the socket, but a request is still only ever a list of paths.
constexpr qint64 requestLimit = 4 * 1024 * 1024;
constexpr quint32 fileLimit = 10000;
constexpr int waitMs = 5000;

QDataStream& prepared(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_0);
    return stream;
}
} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void SingleInstance::read(QLocalSocket* socket)
{
    QDataStream in(socket);
    prepared(in).startTransaction();
    // Read entry by entry: a list read whole reserves room for whatever count it is told.
    quint32 count = 0;
    in >> count;
    if (count > fileLimit) {
        socket->abort();
        return;
    }
    QStringList files;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString file;
        in >> file;
        files.append(file);
    }
    if (!in.commitTransaction()) {
        if (socket->bytesAvailable() > requestLimit)
            socket->abort();
        return;
    }
    // The answer tells the later start that its files are taken, so it may leave.
    socket->write("ok\n");
    socket->disconnectFromServer();
    Q_EMIT showRequested();
    if (!files.isEmpty())
        Q_EMIT filesOpened(files);
}

SingleInstance::Running SingleInstance::askRunningToShow(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(1000))
        return Running::No;
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    prepared(out) << files;
    socket.write(request);
    socket.waitForBytesWritten(waitMs);
    // A window that took the connection but does not answer is still running: this start
    // must not open a second one on the same library.
    while (!socket.canReadLine() && socket.waitForReadyRead(waitMs)) {
    }
    return socket.readLine() == "ok\n" ? Running::Answered : Running::Silent;
}

bool SingleInstance::listen()
{
    QLocalServer::removeServer(m_socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(m_socketPath);
}

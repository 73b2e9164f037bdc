#pragma once

#include "LANLimits.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class LANConnection;
class LANListener;
class UploadRelay;

// Lives on the server's thread and owns the listener and the connections.
class LANWorker : public QObject {
    Q_OBJECT

public:
    // `listened` is called on this thread with an empty text and the port bound when listening,
    // else the failure text: when listening could not start, or when the listener failed later.
    LANWorker(UploadRelay& relay, LANLimits limits,
              std::function<void(int generation, QString failure, quint16 port)> listened);

    void listen(const QHostAddress& address, quint16 port, int generation);
    void close();

private:
    struct Slot {
        LANConnection* connection;
        QByteArray address; // the peer's address, port left out
        QByteArray network; // its IPv6 /64, or the IPv4 address again
    };

    void accept(qintptr fd);
    void listenerFailed();
    // Makes room for a connection from this peer, closing another where the rules allow it.
    bool makeRoom(const QByteArray& address, const QByteArray& network);
    // The connection among `candidates` that loses least by closing: one whose reply is out,
    // else the one idle longest.
    LANConnection* leastNeeded(const QList<const Slot*>& candidates) const;
    qsizetype countOf(const QByteArray& key, QByteArray Slot::*by) const;

    UploadRelay& m_relay;
    LANLimits m_limits;
    QStringList m_ownNames;
    std::function<void(int, QString, quint16)> m_listened;
    LANListener* m_listener = nullptr;
    int m_generation = 0;
    QList<Slot> m_slots;
    QHash<QString, qint64> m_bodyBytes; // by device, since the server started
};

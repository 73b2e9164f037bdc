#pragma once

#include "LanLimits.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>

#include <functional>

class LanListener;
class UploadRelay;

// Lives on the server's thread and owns the listener and the connections.
class LanWorker : public QObject {
    Q_OBJECT

public:
    // `listened` is called on this thread with an empty text when listening, else the failure
    // text: when listening could not start, or when the listener failed later.
    LanWorker(UploadRelay& relay, LanLimits limits, std::function<void(int generation, QString failure)> listened);

    void listen(const QHostAddress& address, quint16 port, int generation);
    void close();

private:
    void accept(qintptr fd);
    void listenerFailed();

    UploadRelay& m_relay;
    LanLimits m_limits;
    std::function<void(int, QString)> m_listened;
    LanListener* m_listener = nullptr;
    int m_generation = 0;
    int m_open = 0;
    QHash<QByteArray, int> m_openPerPeer;
};

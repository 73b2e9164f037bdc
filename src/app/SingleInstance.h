#pragma once

#include <QLocalServer>
#include <QObject>

// One window per library: a later start finds the running one through a local socket, asks it
// to come forward and leaves.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);

    // True when a running instance answered and was asked to show itself.
    bool askRunningToShow();
    // Listens for later starts. Call only while holding the library's lock: a socket file left
    // by a crash is removed first.
    bool listen();

Q_SIGNALS:
    void showRequested();

private:
    QString m_socketPath;
    QLocalServer m_server;
};

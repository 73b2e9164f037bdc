#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One window per library: a later start finds the running one through a local socket, hands it
// the files it was given, asks it to come forward and leaves.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);

    enum class Running { No, Answered, Silent };
    // Whether a window runs on this library; when it answered, it came forward and took `files`.
    Running askRunningToShow(const QStringList& files = {});
    // Listens for later starts. Call only while holding the library's lock: a socket file left
    // by a crash is removed first.
    bool listen();

Q_SIGNALS:
    void showRequested();
    void filesOpened(const QStringList& files);

private:
    void read(QLocalSocket* socket);

    QString m_socketPath;
    QLocalServer m_server;
};

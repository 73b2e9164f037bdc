#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>

// Plain GETs to the cloud server, on the main thread. Only the bytes of a reply count: its
// status and headers are not looked at, and a failed transfer gives no bytes.
class CloudClient : public QObject {
    Q_OBJECT

public:
    // `baseURL`: scheme and host of the cloud server, without a trailing slash; may be empty.
    explicit CloudClient(QString baseURL, QObject* parent = nullptr);

    // The client on the configured address; made on first use.
    static CloudClient& shared();

    // Invalid when the base address is missing or not an http(s) URL.
    QUrl documentsUrl(const QString& channel) const;
    QUrl versionUrl() const;

    // `done` runs on the main thread with the reply's bytes, unless `context` is gone by then.
    void get(const QUrl& url, QObject* context, std::function<void(const QByteArray& bytes)> done);

private:
    QUrl urlFor(const QString& path) const;

    QString m_baseURL;
    QNetworkAccessManager m_network;
};

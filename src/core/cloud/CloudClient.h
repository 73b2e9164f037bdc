#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>

// Plain GETs to the cloud server, on the main thread. Only the bytes of a reply count: its
// status and headers are not looked at, and a failed transfer gives no bytes. A server that
// stays silent or sends more than any reply of ours needs is cut off: that, too, gives no bytes.
// A redirect is followed only to the same origin (scheme, host and port); any other gives none.
class CloudClient : public QObject {
    Q_OBJECT

public:
    struct Limits {
        int transferTimeoutMs = 30'000; // with no data moving for this long, the transfer ends
        qint64 maxReplyBytes = 4 << 20;
    };

    // `baseURL`: scheme and host of the cloud server, without a trailing slash; may be empty.
    explicit CloudClient(QString baseURL, QObject* parent = nullptr);
    CloudClient(QString baseURL, Limits limits, QObject* parent = nullptr);

    // Invalid when the base address is missing or not an http(s) URL.
    QUrl documentsUrl(const QString& channel) const;
    QUrl versionUrl() const;

    // `done` runs on the main thread with the reply's bytes, unless `context` is gone by then.
    void get(const QUrl& url, QObject* context, std::function<void(const QByteArray& bytes)> done);

private:
    QUrl urlFor(const QString& path) const;

    QString m_baseURL;
    Limits m_limits;
    QNetworkAccessManager m_network;
};

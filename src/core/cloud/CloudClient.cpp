/*
 * Builds the cloud server's addresses and fetches them, handing the caller either the reply's
 * bytes or an empty array. An address that cannot be used comes back as an invalid URL, which
 * callers test before calling `get`. Each download has its own buffer, shared by the handlers of
 * that reply, so downloads can overlap.
 */
#include "CloudClient.h"

#include <QNetworkReply>

using namespace Qt::StringLiterals;

CloudClient::CloudClient(QString baseURL, QObject* parent)
    : CloudClient(std::move(baseURL), Limits{}, parent)
{
}

CloudClient::CloudClient(QString baseURL, Limits limits, QObject* parent)
    : QObject(parent)
    , m_baseURL(std::move(baseURL))
    , m_limits(limits)
{
}

QUrl CloudClient::documentsUrl(const QString& channel) const
{
    return urlFor(u"/hot/"_s + channel + u"/docs.json"_s);
}

QUrl CloudClient::versionUrl() const
{
    return urlFor(u"/hot/stable/version.json"_s);
}

QUrl CloudClient::urlFor(const QString& path) const
{
    const QUrl url(m_baseURL + path, QUrl::StrictMode);
    const bool web = url.scheme() == u"https"_s || url.scheme() == u"http"_s;
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

void CloudClient::get(const QUrl& url, QObject* context, std::function<void(const QByteArray&)> done)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_limits.transferTimeoutMs);
    // A redirect is followed only within the configured server: what another host serves is
    // not the cloud's to show.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::redirected, reply,
            [reply, origin = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                          QUrl::RemoveUserInfo)](const QUrl& target) {
                const QUrl resolved = reply->url().resolved(target);
                const bool sameOrigin = resolved.scheme() == origin.scheme() &&
                                        resolved.host() == origin.host() &&
                                        resolved.port(resolved.scheme() == u"https"_s ? 443 : 80) ==
                                            origin.port(origin.scheme() == u"https"_s ? 443 : 80);
                if (sameOrigin)
                    Q_EMIT reply->redirectAllowed();
                else
                    reply->abort();
            });
    // Taken as it arrives, so that an endless reply is stopped at the limit, not held whole.
    auto received = std::make_shared<QByteArray>();
    // One byte more than the limit is ever read: with a limit of 4, a fifth byte proves the reply
    // too large, while exactly 4 bytes still pass.
    const qint64 limit = m_limits.maxReplyBytes;
    connect(reply, &QNetworkReply::readyRead, reply, [reply, received, limit] {
        *received += reply->read(limit + 1 - received->size());
        if (received->size() > limit)
            reply->abort();
    });
    // With `context` as receiver, Qt drops this connection when that object is destroyed, so
    // `done` cannot run for it.
    connect(reply, &QNetworkReply::finished, context, [reply, received, limit, done = std::move(done)] {
        if (received->size() <= limit)
            *received += reply->read(limit + 1 - received->size());
        // Cut off (too slow or too large): what arrived is not the reply.
        const bool cut = reply->error() == QNetworkReply::OperationCanceledError ||
                         reply->error() == QNetworkReply::TimeoutError || received->size() > limit;
        done(cut ? QByteArray() : *received);
    });
    // A connection of its own, tied to the reply, so that the reply is freed even when `context`
    // has gone.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

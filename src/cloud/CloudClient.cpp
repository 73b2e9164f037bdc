/*
 * Builds the addresses of the cloud files from one base address and fetches them with GETs. Both
 * addresses go through urlFor, so a caller can test the URL with isValid before passing it to get.
 */
#include "CloudClient.h"

#include "app/Configuration.h"

#include <QNetworkReply>

using namespace Qt::StringLiterals;

CloudClient::CloudClient(QString baseURL, QObject* parent)
    : QObject(parent)
    , m_baseURL(std::move(baseURL))
{
}

CloudClient& CloudClient::shared()
{
    // Held by pointer and not deleted, so no destructor runs for it at exit.
    static CloudClient* const instance = new CloudClient(Configuration::cloudBaseURL());
    return *instance;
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
    // An empty base leaves only "/hot/...", which has no scheme, so the result is an empty QUrl.
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

void CloudClient::get(const QUrl& url, QObject* context, std::function<void(const QByteArray&)> done)
{
    QNetworkReply* reply = m_network.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        done(reply->readAll());
    });
    // The reply itself is the context here, so it is freed even when the caller's context is gone.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

/*
 * Runs the cloud client against two local HTTP servers and checks how far it follows a redirect.
 * Fetches wait until the client calls back with bytes, and the second server's request count shows
 * whether it was contacted at all.
 */
#include "support/TestHttpServer.h"

#include "core/cloud/CloudClient.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCloudClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The configured server may move a reply within itself; what another host serves is not
    // shown, and that host is not even asked.
    void redirectsAreFollowedOnlyWithinTheServer()
    {
        TestHttpServer cloud;
        TestHttpServer elsewhere;
        elsewhere.route(u"/docs.json"_s, {200, "elsewhere"});
        cloud.route(u"/hot/stable/docs.json"_s, {.status = 302, .location = "/moved/docs.json"});
        cloud.route(u"/moved/docs.json"_s, {200, "moved"});
        cloud.route(u"/hot/preview/docs.json"_s,
                    {.status = 302, .location = (elsewhere.baseUrl() + u"/docs.json"_s).toUtf8()});
        CloudClient client(cloud.baseUrl());
        // Turns the callback into a return value. The optional tells a callback with empty bytes,
        // which is what the refused redirect must give, from no callback before the wait runs out.
        const auto fetch = [&client](const QUrl& url) {
            std::optional<QByteArray> got;
            client.get(url, &client, [&got](const QByteArray& bytes) { got = bytes; });
            if (!QTest::qWaitFor([&got] { return got.has_value(); }))
                return QByteArray("no reply");
            return *got;
        };
        QCOMPARE(fetch(client.documentsUrl(u"stable"_s)), QByteArray("moved"));
        QCOMPARE(fetch(client.documentsUrl(u"preview"_s)), QByteArray());
        QCOMPARE(elsewhere.requests(u"/docs.json"_s), 0);
    }
};

QTEST_GUILESS_MAIN(TestCloudClient)
#include "test_cloud_client.moc"

#include "support/RawHttpClient.h"
#include "support/TestLibrary.h"

#include "lan/LANServer.h"
#include "lan/LanRequest.h"
#include "lan/LibraryUploadSink.h"
#include "lan/UploadPage.h"
#include "model/ThemePackCodec.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>

using namespace Qt::StringLiterals;

namespace {

const QByteArray okTrue = LanRequest::reply("{\"ok\":true}", "application/json");
const QByteArray okFalse = LanRequest::reply("{\"ok\":false}", "application/json");

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QByteArray themeFile(const QString& name)
{
    ThemePack pack;
    pack.id = u"id-"_s + name;
    pack.name = name;
    return ThemePackCodec::encode(pack);
}

QByteArray uploadOf(const QByteArray& file, const QByteArray& extra = R"(,"name":"ocean.themepack")")
{
    return R"({"base64":")" + file.toBase64() + "\"" + extra + "}";
}

// A running server on a free loopback port, feeding a library of its own.
struct Running {
    TestLibrary t;
    std::unique_ptr<PackLibrary> library = t.open();
    LibraryUploadSink sink{*library};
    LANServer server;

    explicit Running(LanLimits limits = {})
        : server(freePort(), QHostAddress::LocalHost, limits)
    {
        server.setSink(&sink);
        server.start();
        QTRY_VERIFY(server.running());
    }

    QByteArray exchange(const QList<QByteArray>& parts)
    {
        auto pending = RawHttpClient::exchange(server.port(), parts);
        return RawHttpClient::wait(pending);
    }
};

} // namespace

class TestLanServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyGetReceivesThePage()
    {
        Running r;
        const QByteArray expected = LanRequest::reply(uploadPage(), "text/html; charset=utf-8");
        QVERIFY(expected.contains("Content-Length: " + QByteArray::number(uploadPage().size()) + "\r\n"));
        QCOMPARE(r.exchange({"GET / HTTP/1.1\r\nHost: x\r\n\r\n"}), expected);
        QCOMPARE(r.exchange({"GET /favicon.ico HTTP/1.1\r\n\r\n"}), expected);
        QCOMPARE(r.exchange({"OPTIONS / HTTP/1.1\r\nOrigin: http://a\r\n\r\n"}), LanRequest::reply("ok", "text/plain"));
        QCOMPARE(r.server.uploadedCount(), 0);
    }

    void uploadImportsTheThemeAndReportsIt()
    {
        Running r;
        QSignalSpy handled(&r.server, &LANServer::uploadHandled);
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"晨雾"_s)))}), okTrue);
        QCOMPARE(r.library->packs().size(), 1);
        QCOMPARE(r.library->packs().at(0).name, u"晨雾"_s);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
        QCOMPARE(r.server.lastUpload(), u"已导入：ocean.themepack"_s);
        QCOMPARE(handled.count(), 1);
        QCOMPARE(r.library->message(), u"已导入「晨雾」"_s);
    }

    void bodyArrivesInOneOrTwoParts_data()
    {
        QTest::addColumn<QByteArray>("lengthHeader");
        QTest::addColumn<int>("split"); // bytes of the body sent with the head; -1: all at once
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("one chunk") << QByteArray("Content-Length: ") << -1 << okTrue;
        QTest::newRow("two parts") << QByteArray("Content-Length: ") << 10 << okTrue;
        QTest::newRow("head alone first") << QByteArray("Content-Length: ") << 0 << okTrue;
        QTest::newRow("lower case, no space") << QByteArray("content-length:") << 10 << okTrue;
        // Not recognised, so nothing more is awaited and the part that came is all there is.
        QTest::newRow("space before the colon") << QByteArray("Content-Length : ") << 10 << okFalse;
    }

    void bodyArrivesInOneOrTwoParts()
    {
        QFETCH(QByteArray, lengthHeader);
        QFETCH(int, split);
        QFETCH(QByteArray, reply);
        Running r;
        const QByteArray request = RawHttpClient::post(uploadOf(themeFile(u"A"_s)), lengthHeader);
        const qsizetype headEnd = request.indexOf("\r\n\r\n") + 4;
        const QList<QByteArray> parts = split < 0
            ? QList<QByteArray>{request}
            : QList<QByteArray>{request.left(headEnd + split), request.mid(headEnd + split)};
        QCOMPARE(r.exchange(parts), reply);
        QCOMPARE(r.library->packs().size(), reply == okTrue ? 1 : 0);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
    }

    void surplusBodyIsPassedOnWhole()
    {
        Running r;
        const QByteArray body = uploadOf(themeFile(u"A"_s));
        const QByteArray request = "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\n" + body;
        QCOMPARE(r.exchange({request}), okTrue);
    }

    void failedUploadsAreCountedAndRefused_data()
    {
        QTest::addColumn<QByteArray>("request");
        QByteArray lineBroken = uploadOf(themeFile(u"A"_s));
        lineBroken.insert(20, "\\n");
        QTest::newRow("empty POST") << QByteArray("POST / HTTP/1.1\r\n\r\n");
        QTest::newRow("POST without an empty line") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 5");
        QTest::newRow("not JSON") << RawHttpClient::post("hello");
        QTest::newRow("line break in Base64") << RawHttpClient::post(lineBroken);
        QTest::newRow("not a theme") << RawHttpClient::post(uploadOf("{\"id\":1}"));
        QTest::newRow("empty bundle") << RawHttpClient::post(uploadOf("[]"));
        QTest::newRow("declared too large") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 16777217\r\n\r\n{");
    }

    void failedUploadsAreCountedAndRefused()
    {
        QFETCH(QByteArray, request);
        Running r;
        QCOMPARE(r.exchange({request}), okFalse);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
        QCOMPARE(r.server.lastUpload(), u"导入失败：格式不符"_s);
        QVERIFY(r.library->packs().isEmpty());
    }

    void packNameAndDefaultName()
    {
        Running r;
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"A"_s), R"(,"packName":"改过的名字")"))}), okTrue);
        QCOMPARE(r.library->packs().at(0).name, u"改过的名字"_s);
        QTRY_COMPARE(r.server.lastUpload(), u"已导入：局域网导入"_s);
    }

    void bundleUploadAddsEveryTheme()
    {
        Running r;
        const QByteArray bundle = "[" + themeFile(u"A"_s) + "," + themeFile(u"B"_s) + "]";
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(bundle, R"(,"name":"two.json")"))}), okTrue);
        QCOMPARE(r.library->packs().size(), 2);
        QTRY_COMPARE(r.server.lastUpload(), u"已导入：two.json"_s);
    }

    void withoutASinkEveryUploadFails()
    {
        Running r;
        r.server.setSink(nullptr);
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"A"_s)))}), okFalse);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
    }

    void startAndStop()
    {
        Running r;
        QSignalSpy running(&r.server, &LANServer::runningChanged);
        r.server.start();
        QTest::qWait(50);
        QCOMPARE(running.count(), 0);
        QVERIFY(r.server.running());

        r.server.stop();
        QVERIFY(!r.server.running());
        QTRY_COMPARE(RawHttpClient::connectTo(r.server.port()), -1);

        r.server.start();
        QTRY_VERIFY(r.server.running());
        QCOMPARE(r.exchange({"OPTIONS / HTTP/1.1\r\n\r\n"}), LanRequest::reply("ok", "text/plain"));
    }

    void portInUseIsReported()
    {
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        LANServer server(other.serverPort(), QHostAddress::LocalHost);
        server.start();
        QTRY_COMPARE(server.lastUpload(), u"端口被占用"_s);
        QVERIFY(!server.running());
    }

    void idleAndSurplusConnectionsAreClosed()
    {
        Running r(LanLimits{.maxConnections = 2, .headMs = 400});
        const int first = RawHttpClient::connectTo(r.server.port());
        const int second = RawHttpClient::connectTo(r.server.port());
        QVERIFY(first >= 0 && second >= 0);
        QTest::qWait(100);

        // A third while two are open is closed at once, without a reply.
        auto third = RawHttpClient::exchange(r.server.port(), {"GET / HTTP/1.1\r\n\r\n"});
        QCOMPARE(RawHttpClient::wait(third, 5000), QByteArray());

        // The two idle ones are closed after the idle time; then there is room again.
        auto closed = std::async(std::launch::async, [first, second] {
            return RawHttpClient::readAll(first).size() + RawHttpClient::readAll(second).size();
        });
        QVERIFY(QTest::qWaitFor([&] { return closed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                5000));
        QCOMPARE(closed.get(), 0);
        ::close(first);
        ::close(second);
        QTest::qWait(50);
        QVERIFY(r.exchange({"GET / HTTP/1.1\r\n\r\n"}).startsWith("HTTP/1.1 200 OK"));
    }

    void incompleteBodyIsDroppedAtTheDeadline()
    {
        Running r(LanLimits{.requestMs = 500});
        const int fd = RawHttpClient::connectTo(r.server.port());
        const QByteArray head = "POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\n{";
        ::send(fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        auto response = std::async(std::launch::async, [fd] { return RawHttpClient::readAll(fd); });
        QVERIFY(QTest::qWaitFor(
            [&] { return response.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
        QCOMPARE(response.get(), QByteArray());
        ::close(fd);
        QCOMPARE(r.server.uploadedCount(), 0);
    }
};

// Peers that hold, stall, overfill or cut their requests, and a listener that fails.
class TestLanServerUnderAbuse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onePeerCannotTakeEverySlot()
    {
        Running r(LanLimits{.maxConnections = 12, .maxPerPeer = 4, .headMs = 600});
        std::vector<int> held;
        for (int i = 0; i < 4; ++i)
            held.push_back(RawHttpClient::connectTo(r.server.port(), 2));
        QTest::qWait(100);
        // The same peer again is turned away at once; another peer is served.
        auto more = RawHttpClient::exchange(r.server.port(), {"GET / HTTP/1.1\r\n\r\n"});
        const int fifth = RawHttpClient::connectTo(r.server.port(), 2);
        QCOMPARE(RawHttpClient::readAll(fifth), QByteArray());
        QVERIFY(RawHttpClient::wait(more).startsWith("HTTP/1.1 200 OK"));
        // A head that never comes costs its slot for the head's time only.
        QElapsedTimer timer;
        timer.start();
        for (int fd : held) {
            QCOMPARE(RawHttpClient::readAll(fd), QByteArray());
            ::close(fd);
        }
        QVERIFY(timer.elapsed() < 3000);
        ::close(fifth);
    }

    void tooManyThemesInOneUploadAreRefusedWithTheReason()
    {
        Running r;
        QByteArray bundle = "[";
        for (int i = 0; i <= UploadRequest::maxThemes; ++i)
            bundle += (i ? "," : "") + themeFile(u"T%1"_s.arg(i));
        bundle += "]";
        const QByteArray reply = r.exchange({RawHttpClient::post(uploadOf(bundle))});
        QVERIFY2(reply.endsWith(u"{\"ok\":false,\"error\":\"一次最多导入 1000 个主题\"}"_s.toUtf8()),
                 reply.constData());
        QTRY_COMPARE(r.server.lastUpload(), u"导入失败：一次最多导入 1000 个主题"_s);
        QVERIFY(r.library->packs().isEmpty());
    }

    void oversizedUploadGetsItsReplyNotAReset()
    {
        Running r;
        const QByteArray body(LanRequest::declaredLengthLimit + 1, 'x');
        auto pending = RawHttpClient::exchange(r.server.port(), {RawHttpClient::post(body)});
        QCOMPARE(RawHttpClient::wait(pending), okFalse);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
    }

    void shortBodyEndedByTheClientIsStillAnswered()
    {
        Running r;
        const int fd = RawHttpClient::connectTo(r.server.port());
        const QByteArray request = "POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"base64\":";
        ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        QTest::qWait(100);
        ::shutdown(fd, SHUT_WR);
        auto reply = std::async(std::launch::async, [fd] { return RawHttpClient::readAll(fd); });
        QVERIFY(QTest::qWaitFor(
            [&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
        QCOMPARE(reply.get(), okFalse);
        ::close(fd);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
    }

    void listenerThatFailsWhileRunningStopsTheServer()
    {
        Running r;
        // The listening socket stops working under the server, as when its network goes away.
        int listening = -1;
        for (int fd = 0; fd < 4096 && listening < 0; ++fd) {
            sockaddr_in address{};
            socklen_t length = sizeof address;
            int accepting = 0;
            socklen_t size = sizeof accepting;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET
                && ntohs(address.sin_port) == r.server.port()
                && ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) == 0 && accepting)
                listening = fd;
        }
        QVERIFY(listening >= 0);
        ::shutdown(listening, SHUT_RDWR);
        QTRY_VERIFY(!r.server.running());
        QCOMPARE(r.server.lastUpload(), u"端口被占用"_s);
        r.server.start();
        QTRY_VERIFY(r.server.running());
        QVERIFY(r.exchange({"GET / HTTP/1.1\r\n\r\n"}).startsWith("HTTP/1.1 200 OK"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestLanServer server;
    TestLanServerUnderAbuse abuse;
    return QTest::qExec(&server, argc, argv) | QTest::qExec(&abuse, argc, argv);
}
#include "test_lan_server.moc"

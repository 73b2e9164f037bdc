/*
 * Drives a LAN upload server over real loopback sockets with hand-written HTTP bytes. A test
 * builds a theme file, wraps it in a JSON upload, sends it and compares the whole reply byte for
 * byte, then looks at what the server reports and what its library holds. Nearly every test owns a
 * fresh server, sink and library, so nothing carries over between tests. A reply can reach the
 * client before the server's count is seen to change, so tests poll the count first and read the
 * last-upload text after it. Two test classes, one for ordinary use and one for peers that
 * misbehave, run from a single main.
 */
#include "support/RawHttpClient.h"
#include "support/TestLibrary.h"

#include "core/lan/LANRequest.h"
#include "core/lan/LANServer.h"
#include "core/lan/LibraryUploadSink.h"
#include "core/lan/UploadPage.h"
#include "core/model/PaletteNames.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>

#include <poll.h>

using namespace Qt::StringLiterals;

namespace {

// Whole responses, headers included, so comparing with them checks the framing as well as the
// JSON. A bare ok:false carries no reason; refusals that give one are compared with their own
// text.
const QByteArray okTrue = LANRequest::uploadReply("{\"ok\":true}");
const QByteArray okFalse = LANRequest::uploadReply("{\"ok\":false}");

// The id is derived from the name, "A" giving "id-A", so files with different names also differ in
// id and can share a bundle.
QByteArray themeFile(const QString& name)
{
    ThemePack pack;
    pack.id = u"id-"_s + name;
    pack.name = name;
    return ThemePackCodec::encode(pack);
}

// The extra text is spliced in right after the closing quote of the Base64 value, so it must be
// empty or begin with a comma. For the file [] the default gives
// {"base64":"W10=","name":"ocean.themepack"}.
QByteArray uploadOf(const QByteArray& file, const QByteArray& extra = R"(,"name":"ocean.themepack")")
{
    return R"({"base64":")" + file.toBase64() + "\"" + extra + "}";
}

// A running server on a free loopback port, feeding a library of its own.
struct Running {
    // The order of these members matters: the library is opened from t, the sink refers to the
    // library and the server points at the sink. Destruction runs backwards, so the server goes
    // before anything it uses.
    TestLibrary t;
    std::unique_ptr<PackLibrary> library = t.open();
    LibraryUploadSink sink{*library};
    LANServer server;

    // Port 0 lets the system pick a free port, so tests must ask server.port() for the real one.
    // Starting is not immediate, hence the polling for running().
    explicit Running(LANLimits limits = {})
        : server(0, QHostAddress::LocalHost, limits)
    {
        server.setSink(&sink);
        server.start();
        QTRY_VERIFY(server.running());
    }

    // The source picks the loopback address the client speaks from: 2 is seen by the server as
    // 127.0.0.2. Tests use it to act as several devices from one machine.
    QByteArray exchange(const QList<QByteArray>& parts, int source = 1)
    {
        auto pending = RawHttpClient::exchange(server.port(), parts, 150, source);
        return RawHttpClient::wait(pending);
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table for the slot of
// the same name, which then runs once for each row.
class TestLANServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyGetReceivesThePage()
    {
        Running r;
        // The expected reply is built by LANRequest::reply itself, so comparing with it could not
        // reveal a wrong length made there. The check on the next line therefore counts the page's
        // bytes separately.
        const QByteArray expected = LANRequest::reply(uploadPage(), "text/html; charset=utf-8");
        QVERIFY(expected.contains("Content-Length: " + QByteArray::number(uploadPage().size()) + "\r\n"));
        QCOMPARE(r.exchange({"GET / HTTP/1.1\r\nHost: 127.0.0.1:8899\r\n\r\n"}), expected);
        // The path plays no part, and a request without a Host header is served too.
        QCOMPARE(r.exchange({"GET /favicon.ico HTTP/1.1\r\n\r\n"}), expected);
        QCOMPARE(r.exchange({"OPTIONS / HTTP/1.1\r\n\r\n"}), LANRequest::reply("ok", "text/plain"));
        // Only uploads are counted; three answered requests have left the count at zero.
        QCOMPARE(r.server.uploadedCount(), 0);
    }

    // A page of another site, even one whose name points here, changes nothing and is not counted.
    void requestsFromOtherSitesAreRefused()
    {
        Running r;
        const QByteArray upload = uploadOf(themeFile(u"夜"_s));
        // The head is left open, without its blank line, so that each case below can add its own
        // Host and Origin lines before closing it.
        const QByteArray head = "POST / HTTP/1.1\r\nContent-Type: text/plain\r\nContent-Length: " +
                                QByteArray::number(upload.size()) + "\r\n";
        // Three ways to be foreign: an Origin that differs from a numeric Host, a Host and Origin
        // that agree with each other but use a name, and a named Host with no Origin at all. The
        // second shows that agreement alone is not enough, since a site can point its own name at
        // this address.
        for (const QByteArray& from :
             {QByteArray("Host: 127.0.0.1\r\nOrigin: http://evil.example\r\n"),
              QByteArray("Host: evil.example:8899\r\nOrigin: http://evil.example:8899\r\n"),
              QByteArray("Host: evil.example:8899\r\n")})
            QCOMPARE(r.exchange({head + from + "\r\n" + upload}), LANRequest::foreignReply());
        QCOMPARE(r.exchange({"OPTIONS / HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://a\r\n\r\n"}),
                 LANRequest::foreignReply());
        // Host and Origin agree on a numeric address here. Port 8899 is not the one the system
        // handed out, so the test also shows that the port in these headers need not be the
        // listening one.
        const QByteArray own = "Host: 127.0.0.1:8899\r\nOrigin: http://127.0.0.1:8899\r\n";
        QCOMPARE(r.exchange({head + own + "\r\n" + upload}), okTrue);
        // Had the four refused requests been counted, this would read 5.
        QTRY_COMPARE(r.server.uploadedCount(), 1);
        QCOMPARE(r.library->packs().size(), 1);
    }

    void uploadImportsTheThemeAndReportsIt()
    {
        Running r;
        // The spy has to exist before the upload is sent, or it would miss the signal.
        QSignalSpy handled(&r.server, &LANServer::uploadHandled);
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"晨雾"_s)))}), okTrue);
        QCOMPARE(r.library->packs().size(), 1);
        // Two names are in play: the theme takes the one inside its file, while the server's
        // status line below shows the file name sent with the upload.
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
        // Ten bytes of the body are exactly {"base64": so the cut falls just before the value, and
        // the first part alone is not valid JSON.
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
        // Adding 4 steps over the blank line to the first byte of the body. With a split of 0 the
        // first part is then the head alone, and the second the entire body.
        const qsizetype headEnd = request.indexOf("\r\n\r\n") + 4;
        const QList<QByteArray> parts =
            split < 0 ? QList<QByteArray>{request}
                      : QList<QByteArray>{request.left(headEnd + split), request.mid(headEnd + split)};
        QCOMPARE(r.exchange(parts), reply);
        // The expected reply also decides the library's size: one theme for okTrue, none for
        // okFalse. The upload is counted in both cases.
        QCOMPARE(r.library->packs().size(), reply == okTrue ? 1 : 0);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
    }

    void surplusBodyIsPassedOnWhole()
    {
        // The header promises 10 bytes but the whole body follows in the same send. Cut at 10 it
        // would be {"base64": and fail as JSON, so okTrue proves that the surplus was kept.
        Running r;
        const QByteArray body = uploadOf(themeFile(u"A"_s));
        const QByteArray request = "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\n" + body;
        QCOMPARE(r.exchange({request}), okTrue);
    }

    // However the request is framed and however the network cuts it, an upload imports as a
    // plain POST does; the limits hold all the same.
    void everyFramingOfAnUploadImports_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("themes");
        const QByteArray body = uploadOf(themeFile(u"A"_s));
        const QByteArray plain = RawHttpClient::post(body);
        // Unlike in the test above, this is the end of the last header line, before its line
        // break. Adding 2 lands between that break and the blank line, which is where another
        // header can be inserted.
        const qsizetype headEnd = plain.indexOf("\r\n\r\n");
        QTest::newRow("plain") << QList<QByteArray>{plain} << okTrue << 1;
        QTest::newRow("head in two segments")
            << QList<QByteArray>{plain.left(headEnd / 2), plain.mid(headEnd / 2)} << okTrue << 1;
        // The first segment ends in a single line break, so the end of the head can only be found
        // by looking at both segments together.
        QTest::newRow("head cut at its blank line")
            << QList<QByteArray>{plain.left(headEnd + 2), plain.mid(headEnd + 2)} << okTrue << 1;
        const QByteArray cookie = "Cookie: " + QByteArray(100 * 1024, 'c') + "\r\n";
        QTest::newRow("a head of 100 KiB")
            << QList<QByteArray>{QByteArray(plain).insert(headEnd + 2, cookie)} << okTrue << 1;
        // One connection, one upload: the second POST is neither answered nor imported, hence one
        // reply and one theme.
        QTest::newRow("two POSTs pipelined")
            << QList<QByteArray>{plain + RawHttpClient::post(uploadOf(themeFile(u"B"_s)))} << okTrue << 1;
        const QByteArray chunkedHead =
            "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
        // Writes one chunk: the size in hexadecimal, an extension the server has to skip, then the
        // data. For 100 bytes the size line is 64;ext=1.
        const auto chunk = [](const QByteArray& data) {
            return QByteArray::number(data.size(), 16) + ";ext=1\r\n" + data + "\r\n";
        };
        // The body is divided over two chunks that also arrive separately, and a trailer line
        // follows the closing zero chunk.
        QTest::newRow("chunked") << QList<QByteArray>{chunkedHead + chunk(body.left(100)),
                                                      chunk(body.mid(100)) + "0\r\nX-Trailer: 1\r\n\r\n"}
                                 << okTrue << 1;
        // The first part stops two bytes into the size line. A parser that took those two
        // characters as a complete size would go wrong here.
        QTest::newRow("chunked, cut inside a size line")
            << QList<QByteArray>{chunkedHead + chunk(body).left(2), chunk(body).mid(2) + "0\r\n\r\n"}
            << okTrue << 1;
        // The letters zz are not a hexadecimal number, so the framing fails even though a good
        // body follows.
        QTest::newRow("chunked, broken framing")
            << QList<QByteArray>{chunkedHead + "zz\r\n" + body + "\r\n0\r\n\r\n"} << okFalse << 0;
        // Only a size line is sent, announcing one byte more than the limit. The refusal must come
        // from the announced size, since no data ever follows.
        QTest::newRow("chunked past the limit")
            << QList<QByteArray>{chunkedHead + QByteArray::number(LANRequest::declaredLengthLimit + 1, 16) +
                                 "\r\n"}
            << LANRequest::uploadReply(UploadText::reply(UploadOutcome::TooLarge)) << 0;
        // The head goes out first and the body after it. What the client reads is then the interim
        // 100 reply followed directly by the final one, so both are expected, joined together.
        const QByteArray expecting = QByteArray(plain).insert(headEnd + 2, "Expect: 100-continue\r\n");
        const qsizetype expectingEnd = expecting.indexOf("\r\n\r\n") + 4;
        QTest::newRow("Expect: 100-continue")
            << QList<QByteArray>{expecting.left(expectingEnd), expecting.mid(expectingEnd)}
            << LANRequest::continueReply() + okTrue << 1;
        // The filler alone is as long as the limit, so the request line and the header name push
        // the head past it. No blank line is ever sent.
        QTest::newRow("a head past its limit")
            << QList<QByteArray>{"POST / HTTP/1.1\r\nCookie: " + QByteArray(LANRequest::firstChunkLimit, 'c')}
            << okFalse << 0;
    }

    void everyFramingOfAnUploadImports()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(QByteArray, reply);
        QFETCH(int, themes);
        Running r;
        QCOMPARE(r.exchange(parts), reply);
        QCOMPARE(r.library->packs().size(), themes);
    }

    void failedUploadsAreCountedAndRefused_data()
    {
        QTest::addColumn<QByteArray>("request");
        // What goes in is a backslash and an n, a JSON escape, so the JSON stays valid and the
        // line break appears only in the decoded string. The Base64 text begins at offset 11, so
        // offset 20 lies inside it.
        QByteArray lineBroken = uploadOf(themeFile(u"A"_s));
        lineBroken.insert(20, "\\n");
        QTest::newRow("empty POST") << QByteArray("POST / HTTP/1.1\r\n\r\n");
        QTest::newRow("POST without an empty line") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 5");
        QTest::newRow("not JSON") << RawHttpClient::post("hello");
        QTest::newRow("line break in Base64") << RawHttpClient::post(lineBroken);
        // Valid JSON in valid Base64, so this row and the next get as far as the theme decoder
        // before they fail.
        QTest::newRow("not a theme") << RawHttpClient::post(uploadOf("{\"id\":1}"));
        QTest::newRow("empty bundle") << RawHttpClient::post(uploadOf("[]"));
    }

    void failedUploadsAreCountedAndRefused()
    {
        QFETCH(QByteArray, request);
        // A head that never reaches its blank line is answered when its time is up.
        Running r(LANLimits{.headMs = 300});
        QCOMPARE(r.exchange({request}), okFalse);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
        // Whatever went wrong, from an unfinished head to an empty bundle, the screen shows this
        // same text and the reply gives no reason.
        QCOMPARE(r.server.lastUpload(), u"导入失败：格式不符"_s);
        QVERIFY(r.library->packs().isEmpty());
    }

    void packNameAndDefaultName()
    {
        // The packName sent with the upload replaces the theme's own name "A". As this extra text
        // leaves out the file name, the status line falls back to a default label.
        Running r;
        QCOMPARE(
            r.exchange({RawHttpClient::post(uploadOf(themeFile(u"A"_s), R"(,"packName":"改过的名字")"))}),
            okTrue);
        QCOMPARE(r.library->packs().at(0).name, u"改过的名字"_s);
        QTRY_COMPARE(r.server.lastUpload(), u"已导入：局域网导入"_s);
    }

    void bundleUploadAddsEveryTheme()
    {
        Running r;
        // A bundle is a JSON array of theme files, carried in a single upload and counted as one.
        const QByteArray bundle = "[" + themeFile(u"A"_s) + "," + themeFile(u"B"_s) + "]";
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(bundle, R"(,"name":"two.json")"))}), okTrue);
        QCOMPARE(r.library->packs().size(), 2);
        QTRY_COMPARE(r.server.lastUpload(), u"已导入：two.json"_s);
    }

    // One device cannot fill the library: past its share while the server runs it is refused,
    // saying why, while another device still comes in; the screen lists each, and what one
    // device sent is taken back in one step that leaves the library as before it came.
    void eachDeviceHasAShareAndCanBeTakenBack()
    {
        Running r;
        // A theme that was there beforehand, so that taking uploads back can be seen to leave it
        // alone.
        QVERIFY(r.library->add(ThemePack{}));
        const ThemeList before = r.library->packs();
        QByteArray bundle = "[";
        // Exactly the device's whole share in one upload. It must still be accepted, and the
        // single theme sent next is the first one over.
        for (int i = 0; i < DeviceShares::themesPerDevice; ++i)
            bundle += (i ? "," : "") + themeFile(u"主题 %1"_s.arg(i));
        bundle += "]";
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(bundle, R"(,"name":"many.json")"))}, 2), okTrue);
        const QByteArray refused = r.exchange({RawHttpClient::post(uploadOf(themeFile(u"再一个"_s)))}, 2);
        QVERIFY2(refused.contains("\"ok\":false") &&
                     refused.contains("每台设备每次开启服务最多上传 1000 个主题"),
                 refused.constData());
        QTRY_VERIFY(r.server.lastUpload().contains(u"这台设备本次已上传 1000 个主题"_s));
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"别的设备"_s)))}, 3), okTrue);
        // One theme from before, 1000 from the second address and one from the third make 1002;
        // the refused theme is not among them.
        QCOMPARE(r.library->packs().size(), before.size() + DeviceShares::themesPerDevice + 1);

        // Devices are listed in the order in which they first uploaded.
        QCOMPARE(r.server.devices().size(), 2);
        QCOMPARE(r.server.devices().at(0).name, u"127.0.0.2"_s);
        QCOMPARE(r.server.devices().at(0).themes, DeviceShares::themesPerDevice);
        QCOMPARE(r.server.devices().at(1).name, u"127.0.0.3"_s);
        QStringList steps;
        // Connected only after the uploads, so the list holds nothing but the steps made by taking
        // back. Its two entries show that 1000 themes leave as one step.
        connect(r.library.get(), &PackLibrary::stepTaken, this,
                [&steps](const LibraryStep& step) { steps.append(step.name); });
        QVERIFY(r.server.takeBack(u"127.0.0.3"_s));
        QVERIFY(r.server.takeBack(u"127.0.0.2"_s));
        QCOMPARE(r.library->packs(), before);
        QCOMPARE(steps, (QStringList{u"撤回 127.0.0.3 上传的主题"_s, u"撤回 127.0.0.2 上传的主题"_s}));
        // The device keeps its place in the list after its themes are gone; only its ids are
        // emptied.
        QVERIFY(r.server.devices().at(0).ids.isEmpty());
    }

    // Bodies count against the device's share whether they import or not, before they are read:
    // junk cannot hold the server's memory and time for ever.
    void everyBodyCountsAgainstTheDevicesShare()
    {
        Running r;
        // Each junk body is as large as one upload may be. By the sizes named in the replies, 16
        // MiB against a share of 64 MiB, the loop runs four times and fills the share exactly, so
        // even the tiny valid upload after it is refused.
        const QByteArray junk(LANRequest::declaredLengthLimit, 'x');
        for (qint64 sent = 0; sent + junk.size() <= DeviceShares::bytesPerDevice; sent += junk.size())
            QCOMPARE(r.exchange({RawHttpClient::post(junk)}, 9), okFalse);
        const QByteArray refused = r.exchange({RawHttpClient::post(uploadOf(themeFile(u"A"_s)))}, 9);
        QVERIFY2(refused.contains("每台设备每次开启服务最多上传 64 MiB"), refused.constData());
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"B"_s)))}, 10), okTrue);
        QCOMPARE(r.library->packs().size(), 1);
        // A new run of the server is a new share.
        r.server.stop();
        r.server.start();
        // The port is asked for again on each exchange, so the test does not rely on the restarted
        // server getting the same one.
        QTRY_VERIFY(r.server.running());
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"A"_s)))}, 9), okTrue);
    }

    void withoutASinkEveryUploadFails()
    {
        Running r;
        // Removed while the server is running. Uploads are still answered and counted, only as
        // failures.
        r.server.setSink(nullptr);
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"A"_s)))}), okFalse);
        QTRY_COMPARE(r.server.uploadedCount(), 1);
    }

    void startAndStop()
    {
        Running r;
        QSignalSpy running(&r.server, &LANServer::runningChanged);
        // Starting a server that already runs must change nothing, so no signal may arrive.
        r.server.start();
        QTest::qWait(50); // fixed: time for a second start to announce itself, which it must not
        QCOMPARE(running.count(), 0);
        QVERIFY(r.server.running());

        r.server.stop();
        // stop() shows in running() at once, while the listening socket may close a little later.
        // Refused connections are therefore polled for.
        QVERIFY(!r.server.running());
        QTRY_COMPARE(RawHttpClient::connectTo(r.server.port()), -1);

        r.server.start();
        QTRY_VERIFY(r.server.running());
        QCOMPARE(r.exchange({"OPTIONS / HTTP/1.1\r\n\r\n"}), LANRequest::reply("ok", "text/plain"));
    }

    void portInUseIsReported()
    {
        // Holds the port for the whole test, so the server's own attempt to listen on it has to
        // fail. The failure is reported through lastUpload(), the same text that uploads use.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        LANServer server(other.serverPort(), QHostAddress::LocalHost);
        server.start();
        QTRY_COMPARE(server.lastUpload(), u"端口被占用"_s);
        QVERIFY(!server.running());
    }

    // When every slot is taken, the longest idle connection gives way to a new one; the rest
    // are closed once the head has not come in time.
    void idleConnectionsGiveWayAndAreClosed()
    {
        // Two slots, both filled below by connections that send nothing, so the third client can
        // only be served if one of them is closed.
        Running r(LANLimits{.maxConnections = 2, .headMs = 400});
        const int first = RawHttpClient::connectTo(r.server.port());
        QTest::qWait(50); // fixed: the connections' ages must differ
        const int second = RawHttpClient::connectTo(r.server.port());
        QVERIFY(first >= 0 && second >= 0);
        QTest::qWait(50); // fixed: the connections' ages must differ

        auto third = RawHttpClient::exchange(r.server.port(), {"GET / HTTP/1.1\r\n\r\n"});
        QVERIFY(RawHttpClient::wait(third, 5000).startsWith("HTTP/1.1 200 OK"));
        QElapsedTimer timer;
        timer.start();
        // An empty read means the connection was closed without a reply. A connection that has
        // sent nothing gets no answer, unlike a POST whose head was begun and ran out of time.
        QCOMPARE(RawHttpClient::readAll(first), QByteArray());
        QVERIFY2(timer.elapsed() < 300, "the oldest gave way at once");
        QCOMPARE(RawHttpClient::readAll(second), QByteArray());
        ::close(first);
        ::close(second);
    }

    void incompleteBodyIsDroppedAtTheDeadline()
    {
        // The head is complete and one byte of 100 has come, so the limit that applies is the one
        // on the whole request rather than the one on the head.
        Running r(LANLimits{.requestMs = 500});
        const int fd = RawHttpClient::connectTo(r.server.port());
        const QByteArray head = "POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\n{";
        ::send(fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        // The read blocks, so it runs on another thread while this one keeps its event loop
        // turning and looks in on the result.
        auto response = std::async(std::launch::async, [fd] { return RawHttpClient::readAll(fd); });
        QVERIFY(QTest::qWaitFor(
            [&] { return response.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
        QCOMPARE(response.get(), QByteArray());
        ::close(fd);
        // Dropped without a reply and without being counted. A client that closes its sending side
        // instead is answered and counted, as shortBodyEndedByTheClientIsStillAnswered shows.
        QCOMPARE(r.server.uploadedCount(), 0);
    }
};

// Peers that hold, stall, overfill or cut their requests, and a listener that fails.
class TestLANServerUnderAbuse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Eight peers holding every slot with idle connections, as hostile ones on a café's Wi-Fi
    // would, do not keep a ninth from uploading; nor does one peer's new connection wait for its
    // own old ones.
    void hostilePeersCannotLockOthersOut()
    {
        // The time allowed for a head is far longer than the test, so a held connection that
        // closes did so to free a slot and not because it ran out of time.
        Running r(LANLimits{.headMs = 30'000});
        std::vector<int> held;
        for (int peer = 2; peer <= 9; ++peer)
            for (int i = 0; i < 8; ++i)
                held.push_back(RawHttpClient::connectTo(r.server.port(), peer));
        QTest::qWait(
            200); // fixed: time for the server to accept the held connections, which it does not report
        // Five uploads in a row from a tenth address, each needing a slot of its own at a time
        // when the others are held.
        for (int i = 0; i < 5; ++i) {
            auto upload = RawHttpClient::exchange(
                r.server.port(), {RawHttpClient::post(uploadOf(themeFile(u"第九%1"_s.arg(i))))}, 0, 10);
            QCOMPARE(RawHttpClient::wait(upload, 5000), okTrue);
        }
        QCOMPARE(r.library->packs().size(), 5);

        // A hostile peer at its own bound only closes its own: it cannot take a slot from another.
        auto own = RawHttpClient::exchange(r.server.port(), {"GET / HTTP/1.1\r\n\r\n"}, 0, 2);
        QVERIFY(RawHttpClient::wait(own, 5000).startsWith("HTTP/1.1 200 OK"));
        int closed = 0;
        for (int fd : held) {
            // Asks without waiting whether there is anything to read. The held connections were
            // sent no reply, so a readable one has been closed by the server.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 0) == 1)
                ++closed;
            ::close(fd);
        }
        // The first upload took a slot from one of the eight, freed again once its reply was out
        // for the next; the GET took one of its own peer's, unless the upload's had been its
        // peer's already. No other held connection was touched.
        QVERIFY2(closed == 1 || closed == 2, qPrintable(QString::number(closed)));
    }

    // Eight uploads at once from one browser are all answered, slots freed as each reply goes out.
    void onePeersUploadsAtOnceAllGetThrough()
    {
        Running r;
        // All eight are started before the first is waited for, so they really overlap.
        std::vector<std::future<QByteArray>> uploads;
        for (int i = 0; i < 8; ++i)
            uploads.push_back(RawHttpClient::exchange(
                r.server.port(), {RawHttpClient::post(uploadOf(themeFile(u"同时%1"_s.arg(i))))}, 0, 3));
        for (auto& upload : uploads)
            QCOMPARE(RawHttpClient::wait(upload), okTrue);
        QCOMPARE(r.library->packs().size(), 8);
    }

    // Uploads stop at the library's budget, with the reason; what came in before stays and the
    // library reads back whole at the next start.
    void uploadsCannotPassTheLibraryBudget()
    {
        Running r;
        // The budget is cut to 65,536 bytes to be reached quickly. Each theme carries 20,000
        // characters of CSS: three need a little over 60,000 and fit, while a fourth would pass
        // 80,000.
        r.library->setBudget(64 * 1024);
        ThemePack big;
        big.extraCSS = QString(20'000, u'a');
        int accepted = 0;
        QByteArray reply;
        for (int i = 0; i < 10; ++i) {
            big.name = u"大%1"_s.arg(i);
            reply = r.exchange({RawHttpClient::post(uploadOf(ThemePackCodec::encode(big)))});
            if (reply != okTrue)
                break;
            ++accepted;
        }
        QCOMPARE(accepted, 3);
        // The wording is fixed: it names 512 MiB although this test has set a much smaller budget.
        QVERIFY2(reply.endsWith(
                     u"{\"ok\":false,\"error\":\"主题库已达上限（512 MiB），请先删除一些主题\"}"_s.toUtf8()),
                 reply.constData());
        QTRY_COMPARE(r.server.lastUpload(), u"导入失败：主题库已达上限（512 MiB），请先删除一些主题"_s);
        QVERIFY(QFileInfo(r.t.dir + u"/index.json"_s).size() <= 64 * 1024);
        QCOMPARE(r.t.onDisk().packs.size(), 3);
        // Opens the same directory a second time, as a restart would, and expects the same themes
        // in the same order.
        QCOMPARE(r.t.open()->packs(), r.library->packs());
    }

    // A theme past a limit is refused whole, saying which limit; nothing of it is kept.
    void themesPastALimitAreRefusedNamingIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        ThemePack css;
        // One character over the limit. The rows in this table go just past a single limit each,
        // so the reason in the reply can only come from that one.
        css.extraCSS = QString(ThemeLimits::extraCssLength + 1, u'a');
        QTest::newRow("extra CSS") << ThemePackCodec::encode(css) << u"额外 CSS 超过 1048576 个字符"_s;
        ThemePack entries;
        QList<Palette::Entry> many;
        // The loop includes its upper bound and so makes one entry too many, the 2001 that the
        // reason reports.
        for (int i = 0; i <= ThemeLimits::paletteEntries; ++i)
            many.append({u"--v%1"_s.arg(i), u"#fff"_s});
        entries.dark = Palette::fromEntries(many);
        QTest::newRow("palette entries")
            << ThemePackCodec::encode(entries) << u"深色调色板有 2001 个变量，最多 2000 个"_s;
        ThemePack value;
        value.light = Palette{{u"--bg"_s, QString(ThemeLimits::valueLength + 1, u'0')}};
        QTest::newRow("value") << ThemePackCodec::encode(value)
                               << u"浅色调色板中 --bg 的值超过 4096 个字符"_s;
        ThemePack description;
        description.packDescription = QString(ThemeLimits::descriptionLength + 1, u'字');
        // Themes in a bundle are numbered from 1 in the reason. The first one here is fine, yet it
        // is not imported either, because the upload is refused as a whole.
        QTest::newRow("description in a bundle")
            << "[" + ThemePackCodec::encode(ThemePack()) + "," + ThemePackCodec::encode(description) + "]"
            << u"第 2 个主题：说明超过 8000 个字符"_s;
    }

    void themesPastALimitAreRefusedNamingIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        Running r;
        const QByteArray reply = r.exchange({RawHttpClient::post(uploadOf(file))});
        // The reason comes from the table as literal text, so its wording is pinned down even
        // though the reply around it is built with the server's own helpers.
        QCOMPARE(reply, LANRequest::uploadReply(UploadText::reply(UploadOutcome::OverLimit, reason)));
        QTRY_COMPARE(r.server.lastUpload(), u"导入失败："_s + reason);
        QVERIFY(r.library->packs().isEmpty());
    }

    // What a refused upload brought in is forgotten with it: the variable names of its palettes
    // included, which are otherwise kept once for the whole process.
    void refusedUploadsLeaveNothingBehind()
    {
        Running r;
        QCOMPARE(r.exchange({RawHttpClient::post(uploadOf(themeFile(u"留下"_s)))}), okTrue);
        // The baseline is taken after a good upload, so whatever names that theme brought in are
        // already part of it.
        const qsizetype held = PaletteNames::count();
        for (int round = 0; round < 5; ++round) {
            QByteArray bundle = "[";
            for (int i = 0; i <= UploadRequest::maxThemes; ++i) {
                ThemePack pack;
                // Round and index make every variable name new, for instance --r0-0 and --r4-1000.
                // Names left behind would add up from round to round and not hide behind earlier
                // ones.
                pack.light = Palette{{u"--r%1-%2"_s.arg(round).arg(i), u"#fff"_s}};
                bundle += (i ? "," : "") + ThemePackCodec::encode(pack);
            }
            bundle += "]";
            QVERIFY(r.exchange({RawHttpClient::post(uploadOf(bundle))}).contains("\"ok\":false"));
            ThemePack wide;
            QList<Palette::Entry> many;
            for (int i = 0; i <= ThemeLimits::paletteEntries; ++i)
                many.append({u"--w%1-%2"_s.arg(round).arg(i), u"#000"_s});
            wide.dark = Palette::fromEntries(many);
            const QByteArray file = ThemePackCodec::encode(wide);
            // Palettes held by the test keep their names alive too. Letting go of them before
            // sending leaves only the encoded bytes, so what remains afterwards depends on the
            // server alone.
            wide = ThemePack();
            many.clear();
            QVERIFY(r.exchange({RawHttpClient::post(uploadOf(file))}).contains("\"ok\":false"));
        }
        // One good upload and two refused ones in each of five rounds make 11. Waiting for that
        // number lets the server finish before the names are counted.
        QTRY_COMPARE(r.server.uploadedCount(), 11);
        QCOMPARE(PaletteNames::count(), held);
        QCOMPARE(r.library->packs().size(), 1);
    }

    void tooManyThemesInOneUploadAreRefusedWithTheReason()
    {
        Running r;
        QByteArray bundle = "[";
        // One theme more than an upload may hold. It would also exceed the device's share of 1000,
        // and the reply must name the limit on a single upload.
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
        // One byte over the limit. Closing a TCP connection while sent data is still unread can
        // reset it and lose the reply on its way, so the client must be able to send everything
        // and still read the answer.
        const QByteArray body(LANRequest::declaredLengthLimit + 1, 'x');
        auto pending = RawHttpClient::exchange(r.server.port(), {RawHttpClient::post(body)});
        QCOMPARE(RawHttpClient::wait(pending),
                 LANRequest::uploadReply(
                     u"{\"ok\":false,\"error\":\"文件过大：一次最多上传 16 MiB\"}"_s.toUtf8()));
        QTRY_COMPARE(r.server.uploadedCount(), 1);
        QCOMPARE(r.server.lastUpload(), u"导入失败：文件过大：一次最多上传 16 MiB"_s);
    }

    void shortBodyEndedByTheClientIsStillAnswered()
    {
        Running r;
        const int fd = RawHttpClient::connectTo(r.server.port());
        // Promises 100 bytes and sends 10. Closing only the sending side afterwards tells the
        // server that no more will come, while the client can still read.
        const QByteArray request = "POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"base64\":";
        ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        QTest::qWait(100); // fixed: the request's head and body must come apart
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
        // Looks through the process's descriptors for the server's own listener. Numbers that are
        // not open sockets fail the first call and are passed over. Accepted connections share the
        // listener's local port, so SO_ACCEPTCONN is needed to tell them apart.
        for (int fd = 0; fd < 4096 && listening < 0; ++fd) {
            sockaddr_in address{};
            socklen_t length = sizeof address;
            int accepting = 0;
            socklen_t size = sizeof accepting;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                address.sin_family == AF_INET && ntohs(address.sin_port) == r.server.port() &&
                ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) == 0 && accepting)
                listening = fd;
        }
        QVERIFY(listening >= 0);
        ::shutdown(listening, SHUT_RDWR);
        // Nobody calls stop() here: the server has to notice the failure by itself, and shows the
        // same text as for a port in use. It must remain possible to start it again afterwards.
        QTRY_VERIFY(!r.server.running());
        QCOMPARE(r.server.lastUpload(), u"端口被占用"_s);
        r.server.start();
        QTRY_VERIFY(r.server.running());
        QVERIFY(r.exchange({"GET / HTTP/1.1\r\n\r\n"}).startsWith("HTTP/1.1 200 OK"));
    }
};

int main(int argc, char** argv)
{
    // The application object must exist before any test waits on the event loop, and being
    // declared first it outlives both test objects.
    QCoreApplication app(argc, argv);
    TestLANServer server;
    TestLANServerUnderAbuse abuse;
    // A single | does not short-circuit, so both classes run even when one has failures, and the
    // exit code is zero only if both pass.
    return QTest::qExec(&server, argc, argv) | QTest::qExec(&abuse, argc, argv);
}
#include "test_lan_server.moc"

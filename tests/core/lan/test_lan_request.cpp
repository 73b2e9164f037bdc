/*
 * Checks how a small LAN upload server decides on bytes it has received: the first chunk of an
 * HTTP request becomes an action, the body of an upload becomes one theme or a bundle, and a list
 * of network interfaces becomes the address to use. Requests, bodies and interface lists are built
 * in memory and passed straight to the functions under test. Most checks are table-driven: Qt Test
 * calls the slot ending in _data first, then runs the slot of the same name once per row, where
 * QFETCH picks the values up by column name. A new case is therefore usually just a new row, with
 * its values in the order of the columns.
 */
#include "core/lan/LANRequest.h"
#include "core/lan/LocalAddress.h"
#include "core/lan/UploadRequest.h"
#include "core/model/ThemePackCodec.h"

#include <QTest>

using namespace Qt::StringLiterals;

using LANRequest::Action;

namespace {

// Gives the bytes of an encoded theme in which only id and name are set, so a test can recognise
// the theme by its name after decoding.
QByteArray themeFile(const QString& name)
{
    ThemePack pack;
    // Derived from the name, so the two themes of the bundle below get different ids, "id-A" and
    // "id-B".
    pack.id = u"id-"_s + name;
    pack.name = name;
    return ThemePackCodec::encode(pack);
}

// Wraps ready-made JSON members in braces without escaping or checking them. The caller supplies
// the quotes and commas, which lets a row hold a wrong type such as "name":7.
QByteArray uploadBody(const QByteArray& members)
{
    return "{" + members + "}";
}

} // namespace

// These stand outside any namespace because the macro specialises a Qt template. They let both
// types travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(LANRequest::Action)
Q_DECLARE_METATYPE(InterfaceAddress)

class TestLANRequest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstChunkDecidesTheReply_data()
    {
        // Qt Test compares the type of each value with its column, hence the qint64(0) in the
        // rows: a plain 0 would be an int and not fit the "missing" column.
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("missing");
        // Left open on purpose: there is no blank line yet, so each row adds its own headers and
        // decides whether the head ends. The Host is a literal address, which the check on foreign
        // hosts lets through.
        const QByteArray post = "POST / HTTP/1.1\r\nHost: 192.168.1.5:8899\r\n";
        QTest::newRow("nothing") << QByteArray() << Action::Close << QByteArray() << qint64(0);
        QTest::newRow("GET /") << QByteArray("GET / HTTP/1.1\r\n\r\n") << Action::SendPage << QByteArray()
                               << qint64(0);
        // The path plays no part for GET: the icon request gets the same page as "/".
        QTest::newRow("GET icon") << QByteArray("GET /favicon.ico HTTP/1.1\r\n\r\n") << Action::SendPage
                                  << QByteArray() << qint64(0);
        // The method alone settles it, even without a path or a line end.
        QTest::newRow("GET cut short") << QByteArray("GET") << Action::SendPage << QByteArray() << qint64(0);
        // Methods are matched by exact case, so "get" is treated like OPTIONS and HEAD: a plain
        // OK, not the page.
        QTest::newRow("lower-case get")
            << QByteArray("get / HTTP/1.1\r\n\r\n") << Action::SendOk << QByteArray() << qint64(0);
        QTest::newRow("OPTIONS") << QByteArray("OPTIONS / HTTP/1.1\r\n\r\n") << Action::SendOk << QByteArray()
                                 << qint64(0);
        QTest::newRow("HEAD") << QByteArray("HEAD / HTTP/1.1\r\n\r\n") << Action::SendOk << QByteArray()
                              << qint64(0);
        QTest::newRow("head not UTF-8")
            << QByteArray("POST /\xff\xfe HTTP/1.1\r\n\r\n") << Action::SendOk << QByteArray() << qint64(0);
        // Only the head has to be text: a body that is not is an upload, which then fails.
        QTest::newRow("body not UTF-8") << post + "Content-Length: 2\r\n\r\n\xff\xfe" << Action::Upload
                                        << QByteArray("\xff\xfe") << qint64(0);
        // The head never ends here, so the announced 5 bytes are not waited for: the upload goes
        // ahead with an empty body and nothing missing.
        QTest::newRow("no empty line")
            << post + "Content-Length: 5" << Action::Upload << QByteArray() << qint64(0);
        QTest::newRow("complete") << post + "Content-Length: 5\r\n\r\nhello" << Action::Upload
                                  << QByteArray("hello") << qint64(0);
        // Header names match in any case and the space after the colon is optional. Of 5 announced
        // bytes "hel" brings 3, so 2 are missing and the body has to be read on.
        QTest::newRow("lower case, no space")
            << post + "content-length:5\r\n\r\nhel" << Action::ReadBody << QByteArray("hel") << qint64(2);
        // With a space before the colon the line does not count as a Content-Length. No length is
        // known, so what has arrived is taken as the whole body.
        QTest::newRow("space before the colon")
            << post + "Content-Length : 5\r\n\r\nhel" << Action::Upload << QByteArray("hel") << qint64(0);
        QTest::newRow("last line wins") << post + "Content-Length: 2\r\nContent-Length: 5\r\n\r\nhel"
                                        << Action::ReadBody << QByteArray("hel") << qint64(2);
        QTest::newRow("tabs and spaces trimmed") << post + "Content-Length:\t 5 \t\r\n\r\nhel"
                                                 << Action::ReadBody << QByteArray("hel") << qint64(2);
        QTest::newRow("plus sign") << post + "Content-Length: +5\r\n\r\nhel" << Action::ReadBody
                                   << QByteArray("hel") << qint64(2);
        // A length that is negative or no number counts as none at all: the upload proceeds with
        // the 3 bytes at hand instead of waiting or being refused.
        QTest::newRow("negative") << post + "Content-Length: -5\r\n\r\nhel" << Action::Upload
                                  << QByteArray("hel") << qint64(0);
        QTest::newRow("not a number")
            << post + "Content-Length: five\r\n\r\nhel" << Action::Upload << QByteArray("hel") << qint64(0);
        QTest::newRow("two numbers") << post + "Content-Length: 5 5\r\n\r\nhel" << Action::Upload
                                     << QByteArray("hel") << qint64(0);
        // Bytes beyond the announced length stay in the body: 2 are announced, yet all 5 of
        // "hello" are handed on. Compare the pipelined request below, where the surplus is cut
        // off.
        QTest::newRow("surplus kept")
            << post + "Content-Length: 2\r\n\r\nhello" << Action::Upload << QByteArray("hello") << qint64(0);
        // The limit is 16 MiB (16 * 1024 * 1024 = 16777216) and is itself allowed. One byte has
        // arrived, so 16777215 are missing; one more announced byte, as in the next row, is
        // refused with an empty body.
        QTest::newRow("at the limit") << post + "Content-Length: 16777216\r\n\r\nx" << Action::ReadBody
                                      << QByteArray("x") << qint64(16777215);
        QTest::newRow("over the limit") << post + "Content-Length: 16777217\r\n\r\nx"
                                        << Action::RefuseTooLarge << QByteArray() << qint64(0);
        // Too big for a 64-bit integer, so it reads as no number and ends in Upload, not in
        // RefuseTooLarge.
        QTest::newRow("overflowing number") << post + "Content-Length: 99999999999999999999\r\n\r\nx"
                                            << Action::Upload << QByteArray("x") << qint64(0);
        // Surplus that starts a new request is dropped: the body ends after the announced 2 bytes,
        // "he", right before "POST".
        QTest::newRow("the next request pipelined")
            << post + "Content-Length: 2\r\n\r\nhePOST / HTTP/1.1\r\n\r\n"
            << Action::Upload << QByteArray("he") << qint64(0);
        // A chunk may end inside a character; that does not make it "not UTF-8".
        QTest::newRow("cut inside a character")
            << post + "Content-Length: 9\r\n\r\n{\"n\":\"\xe6\x99" << Action::ReadBody
            << QByteArray("{\"n\":\"\xe6\x99") << qint64(1);
    }

    void firstChunkDecidesTheReply()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(Action, action);
        QFETCH(QByteArray, body);
        QFETCH(qint64, missing);
        // A head short of its blank line waits for more; should nothing more come, it is decided
        // on what came.
        LANRequest::Decision decision = LANRequest::read(chunk);
        // Rows state only the final decision, so none expects ReadHead, and a row does not show
        // which of the two calls produced its result.
        if (decision.action == Action::ReadHead)
            decision = LANRequest::whenCut(chunk);
        QCOMPARE(decision.action, action);
        QCOMPARE(decision.body, body);
        QCOMPARE(decision.missing, missing);
    }

    // Only the upload page may use the server from a browser: a page of another site, or a host
    // name that someone else's DNS points here (DNS rebinding), is refused whatever it asks.
    void onlyTheServersOwnPageIsServed_data()
    {
        // Each value is pasted between the request line and the rest of the head, so every header
        // in it must bring its own line end.
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("served");
        QTest::newRow("no Host, no Origin (curl, old tests)") << QByteArray() << true;
        // A literal address is accepted with or without a port, whichever address it is. No DNS
        // lookup is involved in reaching it, so rebinding cannot bring it about.
        QTest::newRow("IPv4 literal with port") << QByteArray("Host: 192.168.1.5:8899\r\n") << true;
        QTest::newRow("IPv4 literal, no port") << QByteArray("Host: 10.0.0.2\r\n") << true;
        // The brackets keep the colons of the address apart from the one before the port; %25 is
        // the percent-encoded % that introduces the zone.
        QTest::newRow("IPv6 literal") << QByteArray("Host: [fe80::1%25wlan0]:8899\r\n") << true;
        QTest::newRow("IPv6 loopback") << QByteArray("Host: [::1]:8899\r\n") << true;
        // Accepted in any case, although it is not in the list of own names that the test passes.
        QTest::newRow("localhost") << QByteArray("Host: LocalHost:8899\r\n") << true;
        QTest::newRow("own name") << QByteArray("Host: reader-pc.local:8899\r\n") << true;
        // Port and trailing dot are both set aside before the name is compared: "reader-pc.:8899"
        // matches "reader-pc".
        QTest::newRow("own name, trailing dot") << QByteArray("Host: reader-pc.:8899\r\n") << true;
        QTest::newRow("own page's Origin")
            << QByteArray("Host: 192.168.1.5:8899\r\nOrigin: http://192.168.1.5:8899\r\n") << true;
        QTest::newRow("rebinding host name") << QByteArray("Host: evil.example:8899\r\n") << false;
        // The host has to be an address as a whole; starting like one is not enough.
        QTest::newRow("numeric-looking name") << QByteArray("Host: 1.2.3.4.evil.example\r\n") << false;
        QTest::newRow("another site's page")
            << QByteArray("Host: 192.168.1.5:8899\r\nOrigin: https://evil.example\r\n") << false;
        // Origin must agree with Host down to the port: 80 is not 8899, though the address is the
        // same.
        QTest::newRow("same host, other port")
            << QByteArray("Host: 192.168.1.5:8899\r\nOrigin: http://192.168.1.5:80\r\n") << false;
        // Browsers send the word null for pages with an opaque origin. The header is present, so
        // this is not treated like a request without Origin.
        QTest::newRow("sandboxed page") << QByteArray("Host: 192.168.1.5:8899\r\nOrigin: null\r\n") << false;
        // Having neither header is fine, but an Origin needs a Host to be compared with.
        QTest::newRow("Origin without Host") << QByteArray("Origin: http://192.168.1.5:8899\r\n") << false;
        // The first Host would pass alone; the second makes the request ambiguous, and it is
        // refused.
        QTest::newRow("two Hosts") << QByteArray("Host: 192.168.1.5\r\nHost: evil.example\r\n") << false;
        QTest::newRow("malformed Host") << QByteArray("Host: a:b:c\r\n") << false;
    }

    void onlyTheServersOwnPageIsServed()
    {
        QFETCH(QByteArray, headers);
        QFETCH(bool, served);
        const QStringList own{u"reader-pc"_s, u"reader-pc.local"_s};
        const QByteArray body = "{}";
        // The same headers go through GET and POST, as the refusal must not depend on the method.
        // Only read is called, so both heads must be complete.
        const LANRequest::Decision get = LANRequest::read("GET / HTTP/1.1\r\n" + headers + "\r\n", own);
        // The 2 announced bytes are all there, so a served request comes out as Upload and not as
        // ReadBody.
        const LANRequest::Decision post = LANRequest::read(
            "POST / HTTP/1.1\r\n" + headers + "Content-Type: text/plain\r\nContent-Length: 2\r\n\r\n" + body,
            own);
        QCOMPARE(get.action, served ? Action::SendPage : Action::RefuseForeign);
        QCOMPARE(post.action, served ? Action::Upload : Action::RefuseForeign);
    }

    void replyHeadIsFixed()
    {
        // Whole replies are compared, so the order and spelling of the headers are fixed too.
        // Content-Length counts bytes, not characters: the single character here takes 3 bytes in
        // UTF-8.
        QCOMPARE(LANRequest::reply("晨", "text/plain"),
                 QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n"
                            "Access-Control-Allow-Origin: *\r\nConnection: close\r\n\r\n晨"));
        // What changes the library grants nothing to another origin.
        QCOMPARE(LANRequest::uploadReply("{\"ok\":true}"),
                 QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n"
                            "Connection: close\r\n\r\n{\"ok\":true}"));
        // Only the status line and the absence of cross-origin headers are fixed here; the rest of
        // the refusal may change freely.
        QVERIFY(LANRequest::foreignReply().startsWith("HTTP/1.1 403 Forbidden\r\n"));
        QVERIFY(!LANRequest::foreignReply().contains("Access-Control"));
    }

    void uploadBodyIsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The kind travels as an int, cast on both sides, so the enum needs no metatype
        // declaration. The storedName column is compared for themes only and stays empty in other
        // rows.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedName");
        using Kind = UploadRequest::Kind;
        // Base64 uses neither quotes nor backslashes, so the text can be pasted into a JSON string
        // unescaped. One object makes a theme, an array of them a bundle.
        const QByteArray theme = themeFile(u"文件里的名字"_s).toBase64();
        const QByteArray bundle = ("[" + themeFile(u"A"_s) + "," + themeFile(u"B"_s) + "]").toBase64();
        QTest::newRow("theme with name")
            << uploadBody(R"("base64":")" + theme + R"(","name":"ocean.themepack")") << int(Kind::Theme)
            << u"ocean.themepack"_s << u"文件里的名字"_s;
        // Without a usable name the request gets a fixed default. The name stored in the theme is
        // separate and stays as the file has it.
        QTest::newRow("without name") << uploadBody(R"("base64":")" + theme + R"(")") << int(Kind::Theme)
                                      << u"局域网导入"_s << u"文件里的名字"_s;
        QTest::newRow("name not text") << uploadBody(R"("base64":")" + theme + R"(","name":7)")
                                       << int(Kind::Theme) << u"局域网导入"_s << u"文件里的名字"_s;
        // packName replaces the name inside the theme but leaves the name of the request alone,
        // which is still the default here.
        QTest::newRow("packName") << uploadBody(R"("base64":")" + theme + R"(","packName":"改名")")
                                  << int(Kind::Theme) << u"局域网导入"_s << u"改名"_s;
        QTest::newRow("packName not text") << uploadBody(R"("base64":")" + theme + R"(","packName":null)")
                                           << int(Kind::Theme) << u"局域网导入"_s << u"文件里的名字"_s;
        QTest::newRow("bundle") << uploadBody(R"("base64":")" + bundle + R"(","name":"two.json")")
                                << int(Kind::Bundle) << u"two.json"_s << QString();
        QByteArray broken = theme;
        // Inserts a backslash and an n, which JSON turns into a line feed. A raw line feed would
        // already be invalid JSON, and the row would no longer test the Base64 check. Position 8
        // lies between two groups of four characters, so the groups themselves stay whole.
        broken.insert(8, "\\n");
        QTest::newRow("line break in Base64") << uploadBody(R"("base64":")" + broken + R"(")")
                                              << int(Kind::Invalid) << u"局域网导入"_s << QString();
        QByteArray unpadded = theme;
        while (unpadded.endsWith('='))
            unpadded.chop(1);
        // Padding exists only if the theme's size is not a multiple of 3. For 10 bytes, 16
        // characters shrink to 14 and the row is added; for 9 bytes the 12 characters have no
        // padding, the text is still valid, and the row is left out.
        if (unpadded.size() % 4 != 0)
            QTest::newRow("padding left out") << uploadBody(R"("base64":")" + unpadded + R"(")")
                                              << int(Kind::Invalid) << u"局域网导入"_s << QString();
        // Readable Base64 is not enough: the decoded bytes must also be a theme or a bundle.
        QTest::newRow("Base64 of junk")
            << uploadBody(R"("base64":"aGVsbG8=")") << int(Kind::Invalid) << u"局域网导入"_s << QString();
        // The name is still reported when the content is invalid, so the two are read
        // independently of each other.
        QTest::newRow("Base64 not text")
            << uploadBody(R"("base64":5,"name":"x")") << int(Kind::Invalid) << u"x"_s << QString();
        QTest::newRow("no Base64") << uploadBody(R"("name":"x")") << int(Kind::Invalid) << u"x"_s
                                   << QString();
        QTest::newRow("empty body") << QByteArray() << int(Kind::Invalid) << u"局域网导入"_s << QString();
        QTest::newRow("array body") << QByteArray("[]") << int(Kind::Invalid) << u"局域网导入"_s << QString();
    }

    void uploadBodyIsReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, storedName);
        const UploadRequest request = UploadRequest::parse(body);
        QCOMPARE(int(request.kind), kind);
        QCOMPARE(request.name, name);
        // constFirst needs a list that is not empty, so the packs are looked at only for a theme,
        // which must bring at least one.
        if (request.kind == UploadRequest::Kind::Theme)
            QCOMPARE(request.packs.constFirst().name, storedName);
    }

    void localAddressComesFromANetworkInterface_data()
    {
        QTest::addColumn<QList<InterfaceAddress>>("interfaces");
        QTest::addColumn<QString>("address");
        // The fields are the interface's name, whether it is up, and its IPv4 address as text.
        const InterfaceAddress loopback{u"lo"_s, true, u"127.0.0.1"_s};
        // The loopback address is the fallback even when the list does not contain it.
        QTest::newRow("nothing") << QList<InterfaceAddress>() << u"127.0.0.1"_s;
        QTest::newRow("loopback only") << QList<InterfaceAddress>{loopback} << u"127.0.0.1"_s;
        QTest::newRow("wired en") << QList<InterfaceAddress>{loopback, {u"enp3s0"_s, true, u"192.0.2.7"_s}}
                                  << u"192.0.2.7"_s;
        QTest::newRow("eth") << QList<InterfaceAddress>{{u"eth0"_s, true, u"192.0.2.8"_s}} << u"192.0.2.8"_s;
        QTest::newRow("wireless") << QList<InterfaceAddress>{{u"wlp2s0"_s, true, u"192.0.2.9"_s}}
                                  << u"192.0.2.9"_s;
        QTest::newRow("down is skipped")
            << QList<InterfaceAddress>{{u"eth0"_s, false, u"192.0.2.1"_s}, {u"wlan0"_s, true, u"192.0.2.2"_s}}
            << u"192.0.2.2"_s;
        // An entry without an IPv4 address has an empty string. One interface may appear several
        // times, so the search must go on to the later eth0 entry.
        QTest::newRow("IPv6 entry is skipped")
            << QList<InterfaceAddress>{{u"eth0"_s, true, QString()}, {u"eth0"_s, true, u"192.0.2.3"_s}}
            << u"192.0.2.3"_s;
        // Both are up and have an address, yet virtual interfaces are passed over by name, and the
        // result falls back to loopback.
        QTest::newRow("other names do not count")
            << QList<InterfaceAddress>{{u"docker0"_s, true, u"172.17.0.1"_s},
                                       {u"virbr0"_s, true, u"192.0.2.4"_s}}
            << u"127.0.0.1"_s;
        // List order decides; wired is not preferred to wireless.
        QTest::newRow("first one wins")
            << QList<InterfaceAddress>{{u"wlan0"_s, true, u"192.0.2.5"_s}, {u"eth0"_s, true, u"192.0.2.6"_s}}
            << u"192.0.2.5"_s;
    }

    void localAddressComesFromANetworkInterface()
    {
        QFETCH(QList<InterfaceAddress>, interfaces);
        QFETCH(QString, address);
        QCOMPARE(chooseLocalIPv4(interfaces), address);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLANRequest)
#include "test_lan_request.moc"

/*
 * Sends known theme packs through BridgeSender with a fixed clock, a fixed nonce, an in-memory
 * clipboard and a scripted link opener, then reads back what they received. A bench joins these to
 * a PackLibrary, so the sender's reports show up as the library's message. Sending puts a signed
 * envelope on the clipboard and asks the opener for a link; the opener's answer comes later,
 * through a stored completion.
 */
#include "support/FakePlatform.h"
#include "support/TestLibrary.h"

#include "core/bridge/BridgeSender.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "support/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString nonce = u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0"_s;
// The 999 milliseconds are there to be dropped: the envelope carries whole seconds, 1797416430,
// and a filled creation time ends in :30Z.
const QDateTime sendTime(QDate(2026, 12, 16), QTime(10, 20, 30, 999), Qt::UTC);

// The first known-answer vector: its signature came from openssl, not from this code.
struct Vector {
    ThemePack pack;
    QString signature;
};

Vector knownVector()
{
    QFile file(QStringLiteral(LUMORA_TEST_DATA "/signing_vectors.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no vectors");
    const QJsonObject vector = QJsonDocument::fromJson(file.readAll()).array().at(0).toObject();
    return {*RecordJson::packFromJson(jsonText(vector[u"theme"])), vector[u"signature"].toString()};
}

QDateTime fixedTime()
{
    return sendTime;
}

QString fixedNonce()
{
    return nonce;
}

// The sender's lines become the library's status, as in the application.
struct Bench {
    Bench() { QObject::connect(&sender, &BridgeSender::reported, library.get(), &PackLibrary::setMessage); }

    // Order matters here: the library is opened from t, and the sender is given the pasteboard and
    // opener, so these must be built before it and outlive it.
    TestLibrary t;
    std::unique_ptr<PackLibrary> library = t.open();
    MemoryPasteboard pasteboard;
    ScriptedUrlOpener opener;
    BridgeSender sender{TestLibrary::key(), pasteboard, opener, fixedTime, fixedNonce};
};

} // namespace

class TestBridgeSender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void envelopeCarriesTheSignedThemeUnderTheNonceAndTime()
    {
        Bench b;
        const Vector vector = knownVector();
        QVERIFY(b.sender.send(vector.pack));

        const QString base64 = b.pasteboard.plainText();
        QCOMPARE(b.pasteboard.data(BridgeSender::envelopeType), base64.toUtf8());
        QVERIFY(QRegularExpression(u"^[A-Za-z0-9+/]+={0,2}$"_s).match(base64).hasMatch());

        const QByteArray json = QByteArray::fromBase64(base64.toLatin1());
        // The raw bytes are checked for key order, which the parsed object can't show: QJsonObject
        // hands its keys back sorted.
        QVERIFY(json.startsWith("{\"scheme\":\"orvella-themepack-v1\",\"nonce\":\""));
        const QJsonObject envelope = QJsonDocument::fromJson(json).object();
        QCOMPARE(envelope.keys(), (QStringList{u"nonce"_s, u"pack"_s, u"scheme"_s, u"ts"_s}));
        QCOMPARE(envelope[u"scheme"].toString(), u"orvella-themepack-v1"_s);
        QCOMPARE(envelope[u"nonce"].toString(), nonce);
        QCOMPARE(envelope[u"ts"].toInteger(), sendTime.toSecsSinceEpoch());
        QCOMPARE(envelope[u"ts"].toInteger(), 1797416430);

        const std::optional<ThemePack> sent = RecordJson::packFromJson(jsonText(envelope[u"pack"]));
        QVERIFY(sent);
        QCOMPARE(sent->signature, vector.signature);
        ThemePack expected = vector.pack;
        expected.signature = vector.signature;
        QCOMPARE(*sent, expected);

        QCOMPARE(b.opener.opened, QList<QUrl>{b.opener.asked});
        // The link carries the nonce and the time but not the pack, which travels on the
        // clipboard.
        QCOMPARE(b.opener.opened.at(0).toString(),
                 u"orvella://bridge?nonce=%1&ts=1797416430&src=lumora"_s.arg(nonce));
    }

    void notInstalledLeavesTheEnvelopeOnTheClipboard()
    {
        Bench b;
        b.opener.handled = false;
        // With the link refused, send returns false, yet its single clipboard write must not be
        // undone.
        QVERIFY(!b.sender.send(knownVector().pack));
        QCOMPARE(b.pasteboard.writes, 1);
        QVERIFY(!b.pasteboard.plainText().isEmpty());
        QCOMPARE(b.library->message(), u"未检测到 Orvella晨册，请先安装"_s);
        QVERIFY(b.opener.opened.isEmpty());
    }

    void failedSelfCheckTouchesNothing()
    {
        Bench b;
        // Signs properly, then changes the first character: 'a' becomes 'b' and anything else
        // becomes 'a', so the result differs from the right signature whatever it was, with its
        // length unchanged.
        const Signer broken = [](const ThemePack& pack, const QDateTime& now) {
            ThemePack signedPack = ThemeBridgeCrypto::sign(pack, TestLibrary::key(), now);
            signedPack.signature[0] = signedPack.signature[0] == u'a' ? u'b' : u'a';
            return signedPack;
        };
        // The bench's own sender was built without a signer argument, so a second one is needed,
        // with its own connection to the library.
        BridgeSender sender(TestLibrary::key(), b.pasteboard, b.opener, fixedTime, fixedNonce, broken);
        QObject::connect(&sender, &BridgeSender::reported, b.library.get(), &PackLibrary::setMessage);
        QVERIFY(!sender.send(knownVector().pack));
        QCOMPARE(b.library->message(), u"签名失败，未发送"_s);
        QCOMPARE(b.pasteboard.writes, 0);
        QVERIFY(b.opener.asked.isEmpty());
    }

    void openAnswerArrivesOnTheMainThread_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("opened") << true << u"已推送「Mist」到 Orvella晨册"_s;
        QTest::newRow("failed") << false << u"推送失败"_s;
    }

    void openAnswerArrivesOnTheMainThread()
    {
        QFETCH(bool, opened);
        QFETCH(QString, message);
        Bench b;
        b.library->setMessage(u"before"_s);
        QVERIFY(b.sender.send(knownVector().pack));
        // A started send says nothing yet; the final line depends on the opener's answer.
        QCOMPARE(b.library->message(), u"before"_s);

        // The completion runs on another thread, and join makes sure it has finished before the
        // message is read. QTRY_COMPARE then runs the event loop, which delivers the waiting
        // report on the main thread.
        std::thread answer([&] { b.opener.completions.at(0)(opened); });
        answer.join();
        QCOMPARE(b.library->message(), u"before"_s); // posted, not yet delivered
        QTRY_COMPARE(b.library->message(), message);
    }

    void emptyCreationTimeIsFilledOnlyInTheEnvelope()
    {
        Bench b;
        ThemePack pack = knownVector().pack;
        pack.createdAt.clear();
        const ThemePack before = pack;
        QVERIFY(b.sender.send(pack));
        QCOMPARE(pack, before);

        const QJsonObject envelope =
            QJsonDocument::fromJson(QByteArray::fromBase64(b.pasteboard.plainText().toLatin1())).object();
        const std::optional<ThemePack> sent = RecordJson::packFromJson(jsonText(envelope[u"pack"]));
        QCOMPARE(sent->createdAt, u"2026-12-16T10:20:30Z"_s);
        // Verifying the received pack shows that the signature covers the filled-in time, not the
        // empty one.
        QVERIFY(ThemeBridgeCrypto::verify(*sent, TestLibrary::key()));
    }

    void pushReportsItsLines()
    {
        Bench b;
        QVERIFY(b.library->add(knownVector().pack));
        const ThemeList stored = b.library->packs();

        // No completion is called in this case, so the success line comes from push itself and is
        // worded differently from the one that follows the opener's answer.
        b.sender.push(stored.at(0));
        QCOMPARE(b.library->message(), u"已推送「Mist」到晨册"_s);
        QCOMPARE(b.library->packs(), stored);

        b.opener.handled = false;
        b.sender.push(stored.at(0));
        QCOMPARE(b.library->message(), u"未检测到 Orvella晨册，请先安装"_s);
    }
};

QTEST_GUILESS_MAIN(TestBridgeSender)
#include "test_bridge_sender.moc"

/*
 * Checks which pushed themes a BridgeReceiver accepts, by handing it clipboard text and a link as
 * the sending side would make them. handOff() builds a valid, signed pair at a fixed time; the
 * tests pass it on as it is or spoil one part, and receiverAt() sets the receiver's clock relative
 * to that time. What was accepted is judged by the outcome and by the files in one temporary
 * directory, which all tests share and init() empties.
 */
#include "support/TestKey.h"

#include "core/bridge/BridgeHandOff.h"
#include "core/model/ThemePackCodec.h"
#include "receiver/BridgeReceiver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const BridgeKey key = TestKey::key();
const QDateTime sent(QDate(2026, 12, 16), QTime(10, 20, 30), Qt::UTC);
// Has letters in upper case, so that the lower-case replay below really is a different string.
const QString nonce = u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0"_s;

ThemePack theme()
{
    ThemePack pack;
    pack.id = u"a1"_s;
    pack.name = u"晨雾"_s;
    pack.light = {{u"--bg"_s, u"#F2F3F5"_s}};
    return pack;
}

// Signed with the key that receiverAt() uses by default, so an unchanged hand-off fails only on
// age, replay or a mismatched link.
BridgeHandOff handOff(const QString& withNonce = nonce)
{
    return *prepareHandOff(theme(), keySigner(key), key, sent, withNonce);
}

// Encodes an envelope as it stands, without signing it again: after a change to the theme the old
// signature no longer fits.
QByteArray base64Of(const BridgeEnvelope& envelope)
{
    return envelope.toJson().toBase64();
}

} // namespace

class TestBridgeReceiver : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The clock returns the same instant however long the test runs, which lets the age limits be
    // tested to the second.
    BridgeReceiver receiverAt(const QDateTime& now, const BridgeKey& withKey = key)
    {
        return BridgeReceiver(m_dir.path(), withKey, [now] { return now; });
    }

    QStringList keptThemes() const { return QDir(m_dir.path()).entryList({u"*.themepack"_s}, QDir::Files); }

private Q_SLOTS:
    // Runs before each data row too. The rows reuse one nonce and expect an empty directory, so a
    // file left by an earlier test would fail them. Hidden files have to be asked for, as
    // entryList() otherwise leaves them out.
    void init()
    {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(name));
    }

    void acceptsAFreshEnvelopeOnceAndKeepsTheTheme()
    {
        const BridgeHandOff h = handOff();
        // The oldest age still accepted; one second more is refused in the data rows below.
        BridgeReceiver receiver = receiverAt(sent.addSecs(BridgeReceiver::maxAgeSeconds));
        const Result<QString> outcome = receiver.receive(h.base64.toLatin1() + "\n", h.url);
        QVERIFY2(outcome.ok(), qPrintable(outcome.text));
        QCOMPARE(*outcome, m_dir.filePath(nonce + u".themepack"_s));
        QVERIFY(outcome.text.contains(u"「晨雾」"_s));
        QFile kept(*outcome);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(ThemePackCodec::decode(kept.readAll()), std::optional(h.envelope.pack));

        const Result<QString> replay = receiver.receive(h.base64.toLatin1(), h.url);
        QVERIFY(!replay.ok());
        QVERIFY(replay.text.contains(u"已经接收过"_s));
        QCOMPARE(keptThemes().size(), 1);

        // The same nonce in lower case is the same envelope again.
        BridgeEnvelope lower = h.envelope;
        lower.nonce = nonce.toLower();
        // The link is made from the changed envelope as well, so the two agree and only the replay
        // check can refuse it.
        const Result<QString> lowerReplay = receiver.receive(base64Of(lower), lower.url());
        QVERIFY(!lowerReplay.ok());
        QVERIFY(lowerReplay.text.contains(u"已经接收过"_s));

        // Another push, with its own nonce, is accepted beside the first.
        const BridgeHandOff next = handOff(u"11111111-2222-4333-8444-555555555555"_s);
        QVERIFY(receiver.receive(next.base64.toLatin1(), next.url).ok());
        QCOMPARE(keptThemes().size(), 2);
    }

    // Each row departs from a valid push in one respect, and `reason` is a piece of the refusal
    // text that belongs to it. That way a row fails if the envelope is refused for some other
    // cause.
    void refusesAndKeepsNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("reason");
        const BridgeHandOff h = handOff();
        const QByteArray good = h.base64.toLatin1();
        const auto with = [&h](const std::function<void(BridgeEnvelope&)>& change) {
            BridgeEnvelope envelope = h.envelope;
            change(envelope);
            return base64Of(envelope);
        };
        QUrl otherNonce = h.url;
        otherNonce.setQuery(h.url.query().replace(nonce, u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F1"_s));
        // Changed beneath the Base64, so the text still decodes and parses and only the signature
        // is wrong. The colour must be the one in theme(): if it were not found, nothing would
        // change and the envelope would be accepted.
        QByteArray tamperedByte = QByteArray::fromBase64(good);
        tamperedByte.replace("#F2F3F5", "#F2F3F6");

        QTest::newRow("not a bridge link")
            << good << QUrl(u"https://example.com/?nonce=x&ts=1"_s) << sent << u"链接"_s;
        QTest::newRow("link without ts")
            << good << QUrl(u"orvella://bridge?nonce="_s + nonce) << sent << u"链接"_s;
        QTest::newRow("not Base64") << QByteArray("**not base64**") << h.url << sent << u"信封"_s;
        QTest::newRow("Base64 of junk") << QByteArray("aGVsbG8=") << h.url << sent << u"信封"_s;
        QTest::newRow("empty clipboard") << QByteArray() << h.url << sent << u"信封"_s;
        QTest::newRow("other scheme tag")
            << with([](BridgeEnvelope& e) { e.scheme = u"orvella-themepack-v2"_s; }) << h.url << sent
            << u"格式标记"_s;
        QTest::newRow("nonce differs from the link") << good << otherNonce << sent << u"不一致"_s;
        QTest::newRow("ts differs from the link")
            << with([](BridgeEnvelope& e) { ++e.ts; }) << h.url << sent << u"不一致"_s;
        // An accepted theme is saved under its nonce, so this one would lead out of the directory.
        // Link and envelope carry the same nonce, which leaves its form as the only thing to
        // refuse.
        BridgeEnvelope pathy = h.envelope;
        pathy.nonce = u"../../escape"_s;
        QTest::newRow("nonce that is no UUID") << base64Of(pathy) << pathy.url() << sent << u"UUID"_s;
        QTest::newRow("older than five minutes")
            << good << h.url << sent.addSecs(BridgeReceiver::maxAgeSeconds + 1) << u"过期"_s;
        // Here the receiver's clock is behind the sender's, by one second more than the limit.
        QTest::newRow("from the future")
            << good << h.url << sent.addSecs(-BridgeReceiver::maxAgeSeconds - 1) << u"晚五分钟"_s;
        QTest::newRow("one byte of the theme changed")
            << tamperedByte.toBase64() << h.url << sent << u"签名"_s;
        QTest::newRow("signature removed")
            << with([](BridgeEnvelope& e) { e.pack.signature.clear(); }) << h.url << sent << u"签名"_s;
        BridgeEnvelope ancient = h.envelope;
        // This is -(2^63 - 1), so a plain `now - ts` would be now + 2^63 - 1, beyond qint64 for
        // any positive now. The age check must get by without that overflow and still call the
        // envelope too old.
        ancient.ts = std::numeric_limits<qint64>::min() + 1;
        QTest::newRow("time at the far end of the range")
            << base64Of(ancient) << ancient.url() << sent << u"过期"_s;
    }

    void refusesAndKeepsNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QUrl, url);
        QFETCH(QDateTime, now);
        QFETCH(QString, reason);
        const Result<QString> outcome = receiverAt(now).receive(text, url);
        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.text.startsWith(u"已拒绝："_s) && outcome.text.contains(reason),
                 qPrintable(outcome.text));
        QVERIFY(keptThemes().isEmpty());
        // A refused nonce must not be noted as accepted, or a valid envelope with the same nonce
        // would later be turned away as a replay.
        QVERIFY(!QFile::exists(m_dir.filePath(u"accepted-nonces.json"_s)));
    }

    // The envelope, link and time are all valid here, so the key alone causes the refusal.
    void otherKeyIsRefused()
    {
        const BridgeHandOff h = handOff();
        const BridgeKey other = *BridgeKey::fromText(u"Another-Key-0123456789abcdef"_s);
        QVERIFY(!receiverAt(sent, other).receive(h.base64.toLatin1(), h.url).ok());
        QVERIFY(keptThemes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBridgeReceiver)
#include "test_bridge_receiver.moc"

/*
 * Pins down how a theme is signed: its fields become one canonical text, an HMAC-SHA256 over that
 * text gives 64 hex digits, and verify accepts a theme only if its signature matches. The tests go
 * through those stages with known vectors from a file, then change a signed theme in one place at
 * a time and expect a refusal. Other cases fix the order of palette keys, the filling of an empty
 * creation time and the form a bridge key must have. Several start from mist(), a small theme with
 * fixed fields.
 */
#include "support/TestKey.h"

#include "core/model/PaletteOrder.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "support/JsonText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const BridgeKey key = TestKey::key();
// Has the 28 characters a key needs, so a refusal under it comes from the MAC.
const BridgeKey otherKey = *BridgeKey::fromText(u"Lumora-Test-Key-0123456789ac"_s);

// The author is cleared because a new ThemePack has one by default, and --fg comes before --bg so
// that the canonical text has to sort them. The set creation time keeps sign from filling in the
// current one.
ThemePack mist()
{
    ThemePack pack;
    pack.id = u"a1"_s;
    pack.name = u"Mist"_s;
    pack.author.clear();
    pack.version = 1;
    pack.createdAt = u"2024-05-01T08:30:00Z"_s;
    pack.light = {{u"--fg"_s, u"#111"_s}, {u"--bg"_s, u"#F2F3F5"_s}};
    return pack;
}

} // namespace

class TestSignature : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Vectors from tests/data/make_signing_vectors.py: canonical text built apart from this
    // code, MAC from `openssl dgst -sha256 -hmac`.
    void knownAnswers_data()
    {
        QTest::addColumn<QJsonObject>("vector");
        QFile file(QStringLiteral(LUMORA_TEST_DATA "/signing_vectors.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray vectors = QJsonDocument::fromJson(file.readAll()).array();
        // Text that fails to parse gives an empty array; this check makes that a failure instead
        // of a run without vectors.
        QVERIFY(vectors.size() >= 9);
        for (const QJsonValue& vector : vectors)
            QTest::newRow(qPrintable(vector[u"name"].toString())) << vector.toObject();
    }

    void knownAnswers()
    {
        QFETCH(QJsonObject, vector);
        const BridgeKey vectorKey = *BridgeKey::fromText(vector[u"key"].toString());
        const std::optional<ThemePack> pack = RecordJson::packFromJson(jsonText(vector[u"theme"]));
        QVERIFY(pack);
        const QString expected = vector[u"signature"].toString();

        QCOMPARE(ThemeBridgeCrypto::canonicalText(*pack), vector[u"canonical"].toString());
        // Taken over the vector's own canonical text, so this tests the HMAC apart from the text
        // built above.
        QCOMPARE(ThemeBridgeCrypto::hmacHex(vector[u"canonical"].toString(), vectorKey), expected);

        ThemePack carrying = *pack;
        carrying.signature = expected;
        QVERIFY(ThemeBridgeCrypto::verify(carrying, vectorKey));
        // sign would put the current time into an empty createdAt and so change the MAC, which is
        // why such a vector is checked through verify alone.
        if (!pack->createdAt.isEmpty())
            QCOMPARE(ThemeBridgeCrypto::sign(*pack, vectorKey).signature, expected);
    }

    void keysFollowCodePointsNotUtf16Units()
    {
        const QString fullWidthA = u"--\uFF21"_s;
        const QString grinning = u"--\U0001F600"_s;
        // QString compares UTF-16 units: the high surrogate 0xD83D sorts before 0xFF21 ...
        QVERIFY(grinning < fullWidthA);
        // ... but U+FF21 comes before U+1F600 in code points.
        const Palette palette = {{grinning, u"#1"_s}, {fullWidthA, u"#2"_s}};
        QCOMPARE(orderedPaletteKeys(palette), (QStringList{fullWidthA, grinning}));

        // The NFC form decides: e + U+0301 composes to U+00E9, which sorts after "z".
        const QString decomposed = u"--cafe\u0301"_s;
        QVERIFY(decomposed < u"--cafz"_s);
        // The key comes back as it was given, still decomposed; the composed form is used for the
        // order only.
        QCOMPARE(orderedPaletteKeys({{decomposed, u"#1"_s}, {u"--cafz"_s, u"#2"_s}}),
                 (QStringList{u"--cafz"_s, decomposed}));
    }

    void canonicalTextOfTheDocumentedExample()
    {
        ThemePack pack = mist();
        QCOMPARE(ThemeBridgeCrypto::canonicalText(pack),
                 u"id=a1\nname=Mist\nauthor=\ndescription=\nversion=1\ncreatedAt=2024-05-01T08:30:00Z\n"
                 "extraCSS=\nlight=--bg:#F2F3F5,--fg:#111\ndark="_s);
        // The signature is not part of the text it signs, so a theme can be verified while
        // carrying one and can be signed again.
        pack.signature = u"anything"_s;
        QCOMPARE(ThemeBridgeCrypto::canonicalText(pack), ThemeBridgeCrypto::canonicalText(mist()));
    }

    void signFillsOnlyAnEmptyCreationTime()
    {
        const QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(15, 4, 5, 678), Qt::UTC);
        ThemePack fresh = mist();
        fresh.createdAt.clear();
        fresh.id.clear();
        // The 678 milliseconds are dropped, and the empty id stays empty.
        const ThemePack signedFresh = ThemeBridgeCrypto::sign(fresh, key, now);
        QCOMPARE(signedFresh.createdAt, u"2026-12-16T15:04:05Z"_s);
        QVERIFY(signedFresh.id.isEmpty());
        // The MAC covers the time just filled in, so that time has to be set before the text is
        // built.
        QCOMPARE(signedFresh.signature,
                 ThemeBridgeCrypto::hmacHex(ThemeBridgeCrypto::canonicalText(signedFresh), key));
        QCOMPARE(signedFresh.signature.size(), 64);

        // A time in another zone is written in UTC.
        const QDateTime shanghai = now.toOffsetFromUtc(8 * 3600);
        // Eight hours ahead the clock shows 23:04:05, the same moment as 15:04:05 UTC.
        QCOMPARE(ThemeBridgeCrypto::sign(fresh, key, shanghai).createdAt, u"2026-12-16T15:04:05Z"_s);

        ThemePack dated = mist();
        dated.createdAt = u"yesterday"_s;
        dated.signature = u"stale"_s;
        const ThemePack signedDated = ThemeBridgeCrypto::sign(dated, key, now);
        // Only the signature is copied over, so the comparison shows that sign touched no other
        // field.
        ThemePack expected = dated;
        expected.signature = signedDated.signature;
        QCOMPARE(signedDated, expected);
        // Signing again days later changes nothing, because the time is already set.
        QCOMPARE(ThemeBridgeCrypto::sign(signedDated, key, now.addDays(3)), signedDated);
    }

    void verifyAcceptsOnlyTheRightSignature_data()
    {
        QTest::addColumn<std::function<void(ThemePack&)>>("change");
        QTest::addColumn<bool>("accepted");
        using Change = std::function<void(ThemePack&)>;
        // QTest checks the type of a value against its column, so a lambda has to be wrapped as a
        // Change first.
        QTest::newRow("as signed") << Change([](ThemePack&) {}) << true;
        QTest::newRow("upper-case hex")
            << Change([](ThemePack& p) { p.signature = p.signature.toUpper(); }) << true;
        QTest::newRow("empty") << Change([](ThemePack& p) { p.signature.clear(); }) << false;
        // Changes the last of the 64 digits: 0 becomes 1 and anything else becomes 0, so the
        // result surely differs.
        QTest::newRow("one digit off")
            << Change([](ThemePack& p) { p.signature[63] = p.signature[63] == u'0' ? u'1' : u'0'; }) << false;
        QTest::newRow("one digit short") << Change([](ThemePack& p) { p.signature.chop(1); }) << false;
        QTest::newRow("one digit more") << Change([](ThemePack& p) { p.signature += u'0'; }) << false;
        QTest::newRow("id") << Change([](ThemePack& p) { p.id += u'x'; }) << false;
        QTest::newRow("name") << Change([](ThemePack& p) { p.name += u' '; }) << false;
        QTest::newRow("author") << Change([](ThemePack& p) { p.author = u"x"_s; }) << false;
        QTest::newRow("description") << Change([](ThemePack& p) { p.packDescription = u"x"_s; }) << false;
        QTest::newRow("version") << Change([](ThemePack& p) { p.version = -p.version; }) << false;
        QTest::newRow("createdAt") << Change([](ThemePack& p) { p.createdAt.chop(1); }) << false;
        QTest::newRow("extraCSS") << Change([](ThemePack& p) { p.extraCSS = u"\n"_s; }) << false;
        QTest::newRow("light value") << Change([](ThemePack& p) { p.light.insert(u"--bg"_s, u"#F2F3F6"_s); })
                                     << false;
        // take returns the value before insert runs, so only the name changes, from --bg to --BG.
        QTest::newRow("light key") << Change([](ThemePack& p) {
            p.light.insert(u"--BG"_s, p.light.take(u"--bg"_s));
        }) << false;
        QTest::newRow("dark added") << Change([](ThemePack& p) { p.dark.insert(u"--bg"_s, u"#000"_s); })
                                    << false;
    }

    void verifyAcceptsOnlyTheRightSignature()
    {
        QFETCH(std::function<void(ThemePack&)>, change);
        QFETCH(bool, accepted);
        ThemePack pack = ThemeBridgeCrypto::sign(mist(), key);
        change(pack);
        QCOMPARE(ThemeBridgeCrypto::verify(pack, key), accepted);
        QVERIFY(!ThemeBridgeCrypto::verify(pack, otherKey));
    }

    void constantTimeEqualsComparesUtf8Bytes()
    {
        // Two empty texts are equal here, yet verify refuses an empty signature, since the MAC it
        // needs has 64 digits.
        QVERIFY(ThemeBridgeCrypto::constantTimeEquals(QString(), QString()));
        QVERIFY(ThemeBridgeCrypto::constantTimeEquals(u"晨册"_s, u"晨册"_s));
        QVERIFY(!ThemeBridgeCrypto::constantTimeEquals(u"abc"_s, u"abd"_s));
        QVERIFY(!ThemeBridgeCrypto::constantTimeEquals(u"abc"_s, u"ab"_s));
        // Same number of UTF-16 units, different UTF-8 bytes.
        QVERIFY(!ThemeBridgeCrypto::constantTimeEquals(u"\u00e9"_s, u"e"_s));
    }

    void bridgeKeyMustBe28AsciiCharacters()
    {
        QVERIFY(BridgeKey::fromText(u"Lumora-Test-Key-0123456789ab"_s));
        QCOMPARE(BridgeKey::fromText(u"Lumora-Test-Key-0123456789ab"_s)->bytes(),
                 "Lumora-Test-Key-0123456789ab");
        QVERIFY(!BridgeKey::fromText(u"Lumora-Test-Key-0123456789a"_s));
        QVERIFY(!BridgeKey::fromText(u"Lumora-Test-Key-0123456789abc"_s));
        QVERIFY(!BridgeKey::fromText(QString()));
        // 28 characters again, but the last one is not ASCII and takes two bytes in UTF-8.
        QVERIFY(!BridgeKey::fromText(u"Lumora-Test-Key-0123456789a\u00e9"_s));
    }
};

QTEST_GUILESS_MAIN(TestSignature)
#include "test_signature.moc"

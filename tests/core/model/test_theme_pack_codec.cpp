/*
 * Fixes the exact bytes in which ThemePackCodec writes a theme and what it takes back. One sample
 * theme is encoded in both forms, compared with literal text and decoded again. Its compact form
 * is then damaged in several ways, and decode must answer each with nullopt.
 */
#include "core/model/ThemePackCodec.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The author is left at its default, and the palette is given out of order so that sorting shows.
ThemePack sample()
{
    ThemePack pack;
    pack.id = u"a1"_s;
    pack.name = u"晨雾"_s;
    pack.version = 3;
    pack.createdAt = u"2024-05-01T08:30:00Z"_s;
    pack.light = {{u"--fg"_s, u"#111"_s}, {u"--bg"_s, u"url(a/b.png)"_s}};
    pack.extraCSS = u"/* note */ a { color: red }"_s;
    pack.signature = u"not a real signature"_s;
    return pack;
}

} // namespace

class TestThemePackCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prettyFormIsSortedIndentedAndKeepsSlashes()
    {
        // The delimiter json is needed because the text holds )" after b.png, which would end a
        // plain raw string. The last line break belongs to the output.
        QCOMPARE(ThemePackCodec::encode(sample()), QByteArray(R"json({
  "author": "绘匣",
  "createdAt": "2024-05-01T08:30:00Z",
  "dark": {},
  "description": "",
  "extraCSS": "/* note */ a { color: red }",
  "id": "a1",
  "light": {
    "--bg": "url(a/b.png)",
    "--fg": "#111"
  },
  "name": "晨雾",
  "sig": "not a real signature",
  "version": 3
}
)json"));
    }

    void compactFormIsOneLineInRecordOrder()
    {
        QCOMPARE(
            ThemePackCodec::encode(sample(), false),
            QByteArray(
                R"json({"id":"a1","name":"晨雾","author":"绘匣","version":3,)json"
                R"json("createdAt":"2024-05-01T08:30:00Z","light":{"--bg":"url(a/b.png)","--fg":"#111"},)json"
                R"json("dark":{},"extraCSS":"/* note */ a { color: red }","description":"",)json"
                R"json("sig":"not a real signature"})json"));
    }

    void bothFormsDecodeToAnEqualTheme()
    {
        // Compared as optionals, so a failed decode is a mismatch and not a read of nothing.
        for (bool pretty : {true, false})
            QCOMPARE(ThemePackCodec::decode(ThemePackCodec::encode(sample(), pretty)),
                     std::optional(sample()));
    }

    void decodeTakesValuesAsTheyStand()
    {
        // A wrong signature is kept; checking it is not the reader's business.
        const std::optional<ThemePack> pack = ThemePackCodec::decode(ThemePackCodec::encode(sample()));
        QVERIFY(pack);
        QCOMPARE(pack->signature, u"not a real signature"_s);
    }

    void decodeRefusesAnythingButOneThemeObject_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray one = ThemePackCodec::encode(sample(), false);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("theme: mist");
        QTest::newRow("one-element array") << "[" + one + "]";
        QTest::newRow("empty array") << QByteArray("[]");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("trailing garbage") << one + "x";
        // Only the closing brace is missing.
        QTest::newRow("cut short") << one.left(one.size() - 1);
        // The two bytes put in place of the name cannot occur in UTF-8. replace works in place,
        // hence the copy of one.
        QTest::newRow("not UTF-8") << QByteArray(one).replace("晨雾", "\xff\xfe");
        // 3.0 is a whole number, but a version must be written without a point.
        QTest::newRow("version with a point") << QByteArray(one).replace("\"version\":3", "\"version\":3.0");
    }

    void decodeRefusesAnythingButOneThemeObject()
    {
        QFETCH(QByteArray, data);
        QCOMPARE(ThemePackCodec::decode(data), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestThemePackCodec)
#include "test_theme_pack_codec.moc"

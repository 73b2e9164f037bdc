#include "core/formats/CssTheme.h"
#include "core/palette/PaletteText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCssTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What is written comes back: both palettes, and the extra CSS.
    void writtenThenReadIsTheSameTheme()
    {
        ThemePack pack;
        pack.name = u"晨雾 */ x"_s;
        pack.light = PaletteText::defaultLight();
        pack.light.insert(u"--shadow"_s, u"rgba(0, 0, 0, .25)"_s);
        pack.light.insert(u"--font"_s, u"\"Noto Serif\", serif"_s);
        pack.dark = PaletteText::defaultDark();
        pack.extraCSS = u".card { letter-spacing: .02em; }"_s;
        const QByteArray css = CssTheme::write(pack);
        QVERIFY(css.startsWith("/* 晨雾 * / x · 绘匣 */\n:root {\n  --bg: #F2F3F5;\n"));
        QVERIFY(css.contains("@media (prefers-color-scheme: dark) {\n  :root {\n    --bg: #13151A;\n"));
        const std::optional<CssTheme::Read> read = CssTheme::read(css, u"晨雾"_s);
        QVERIFY(read);
        QCOMPARE(read->pack.light, pack.light);
        QCOMPARE(read->pack.dark, pack.dark);
        QCOMPARE(read->pack.extraCSS, pack.extraCSS);
        QCOMPARE(read->pack.name, u"晨雾"_s);

        // Without a dark palette, no media query; read back, dark is empty again.
        pack.dark = {};
        const QByteArray lightOnly = CssTheme::write(pack);
        QVERIFY(!lightOnly.contains("@media"));
        QCOMPARE(CssTheme::read(lightOnly, u"x"_s)->pack.dark, Palette());
    }

    // The ways web projects write dark values, plain rules kept, the rest named as left out.
    void readsTheCommonLayouts()
    {
        const QByteArray css = "@charset \"utf-8\";\n"
                               "@import url(\"fonts.css\");\n"
                               "/* :root { --commented: #000; } */\n"
                               ":root {\n"
                               "  color-scheme: light dark;\n"
                               "  --bg: #fff;\n"
                               "  --ink: #111 !important;\n"
                               "  --quote: \"a;b}\";\n"
                               "  --empty: ;\n"
                               "}\n"
                               ".dark { --bg: #000; }\n"
                               "[data-theme=\"dark\"] { --ink: #eee; }\n"
                               "@media (prefers-color-scheme: dark) {\n"
                               "  :root { --line: #333; }\n"
                               "  .card { color: red; }\n"
                               "}\n"
                               "@media (max-width: 600px) { body { margin: 0 } }\n"
                               "@font-face { font-family: X; src: url(x.woff2); }\n"
                               "body { background: var(--bg); }\n"
                               "a:hover { color: var(--ink); }\n";
        const std::optional<CssTheme::Read> read = CssTheme::read(css, u"site"_s);
        QVERIFY(read);
        QCOMPARE(read->pack.light, (Palette{{u"--bg"_s, u"#fff"_s},
                                            {u"--ink"_s, u"#111 !important"_s},
                                            {u"--quote"_s, u"\"a;b}\""_s}}));
        QCOMPARE(read->pack.dark,
                 (Palette{{u"--bg"_s, u"#000"_s}, {u"--ink"_s, u"#eee"_s}, {u"--line"_s, u"#333"_s}}));
        // An empty custom property is kept as written: a palette cannot hold it.
        QCOMPARE(
            read->pack.extraCSS,
            u":root {\n  color-scheme: light dark;\n  --empty: ;\n}\n\nbody { background: var(--bg); }\n\n"
            u"a:hover { color: var(--ink); }"_s);
        QCOMPARE(
            read->notes,
            (QStringList{
                u"浅色：3 个变量，取自 :root"_s,
                u"深色：3 个变量，取自 .dark、[data-theme=\"dark\"]、@media (prefers-color-scheme: dark)"_s,
                u"3 条规则放进额外 CSS"_s,
                u"略过：@charset \"utf-8\"、@import url(\"fonts.css\")、@media (prefers-color-scheme: dark) "
                u".card、@media (max-width: 600px)、@font-face"_s}));
    }

    // A sheet cut off inside a string, even just after a backslash, keeps the rule as written
    // and nothing beyond it.
    void aSheetCutOffInsideAStringKeepsWhatWasWritten_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::newRow("after a backslash") << u"a{content:\"\\"_s;
        QTest::newRow("unclosed string") << u"a{content:\"x"_s;
        QTest::newRow("brace inside") << u"a{content:'}\\"_s;
    }
    void aSheetCutOffInsideAStringKeepsWhatWasWritten()
    {
        QFETCH(QString, rule);
        const std::optional<CssTheme::Read> read =
            CssTheme::read((u":root{--bg:#fff}\n"_s + rule).toUtf8(), u"x"_s);
        QVERIFY(read);
        QCOMPARE(read->pack.light.value(u"--bg"_s), u"#fff"_s);
        QCOMPARE(read->pack.extraCSS.trimmed(), rule);
    }

    // What is left out is named a few times, then counted: a million stray statements make one
    // short note, not a million.
    void whatIsLeftOutIsNamedThenCounted()
    {
        const QByteArray sheet = ":root{--bg:#fff}\n@font-face{src:x}\n" +
                                 QByteArray("a;").repeated(1'000'000) + "\n@page{}\nb;c;";
        const std::optional<CssTheme::Read> read = CssTheme::read(sheet, u"s"_s);
        QVERIFY(read);
        QCOMPARE(read->notes.last(), u"略过：@font-face、a、@page、b、c"_s);
        const QByteArray many =
            ":root{--bg:#fff}\n" + QByteArray("x1;x2;x3;x4;x5;x6;x7;x8;x9;x10;").repeated(100'000);
        const std::optional<CssTheme::Read> counted = CssTheme::read(many, u"s"_s);
        QVERIFY(counted);
        QCOMPARE(counted->notes.last(), u"略过：x1、x2、x3、x4、x5、x6、x7、x8 等（另有 999992 处）"_s);
    }

    void notAThemeSheet_data()
    {
        QTest::addColumn<QByteArray>("css");
        QTest::newRow("no custom property") << QByteArray("body { color: red; }");
        QTest::newRow("json") << QByteArray("{\"name\":\"x\",\"light\":{\"--bg\":\"#fff\"}}");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not UTF-8") << QByteArray(":root { --bg: \xff; }");
        QTest::newRow("unclosed") << QByteArray(":root { --bg: #fff");
    }
    void notAThemeSheet()
    {
        QFETCH(QByteArray, css);
        const std::optional<CssTheme::Read> read = CssTheme::read(css, u"x"_s);
        if (QByteArray(QTest::currentDataTag()) == "unclosed") {
            // An unclosed block still reads to its end, as a browser would.
            QVERIFY(read);
            QCOMPARE(read->pack.light.value(u"--bg"_s), u"#fff"_s);
            return;
        }
        QVERIFY(!read);
    }
};

QTEST_APPLESS_MAIN(TestCssTheme)
#include "test_css_theme.moc"

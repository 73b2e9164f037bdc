/*
 * Checks the text form of a palette, and the HTML preview page built from a theme, by comparing
 * whole strings and palettes. The early tests turn text into a Palette, write it out again and
 * expect sorted, trimmed lines. The later ones put palettes and extra CSS into a ThemePack, have
 * previewPage join head, font rule, variables, extra CSS and tail, and check what may be altered
 * on the way: colour functions become hex, and "<" in theme text is escaped. The expected strings
 * are exact, so a changed space or byte in the template fails here.
 */
#include "core/palette/PaletteText.h"
#include "core/palette/PreviewPage.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace PaletteText;

class TestPaletteText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the test of the same name without "_data" and runs that test once
    // per row. Both column names must match its QFETCH calls.
    void parsingKeepsOnlyUsableLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Palette>("palette");
        // The result shared by the rows that differ only in spacing or in an earlier duplicate
        // line, which shows they all reduce to the same entry.
        const Palette white = {{u"--bg"_s, u"#fff"_s}};
        QTest::newRow("empty") << QString() << Palette();
        QTest::newRow("blank lines") << u"\n\n  \n\t\n"_s << Palette();
        QTest::newRow("no colons") << u"--bg #fff\nhello"_s << Palette();
        QTest::newRow("tight") << u"--bg:#fff"_s << white;
        QTest::newRow("one space") << u"--bg: #fff"_s << white;
        QTest::newRow("spaces all round") << u"  --bg  :   #fff  "_s << white;
        QTest::newRow("tabs, no-break and ideographic spaces") << u"\t--bg\u00A0:\u3000#fff\t"_s << white;
        QTest::newRow("key without dashes") << u"bg: #fff"_s << Palette();
        QTest::newRow("nothing after the colon") << u"--bg:\n--ink:   "_s << Palette();
        // The full-width colon is another character than ":", so the line has no separator and is
        // dropped like "--bg #fff".
        QTest::newRow("full-width colon") << u"--bg：#fff"_s << Palette();
        // Only the first colon separates: "--img: url(a:b)" splits after "--img", and the second
        // colon stays in the value.
        QTest::newRow("colon inside the value")
            << u"--img: url(a:b)"_s << Palette{{u"--img"_s, u"url(a:b)"_s}};
        QTest::newRow("inner space in the key") << u"--a b: 1"_s << Palette{{u"--a b"_s, u"1"_s}};
        QTest::newRow("later line wins") << u"--bg: #000\n--bg: #fff"_s << white;
        QTest::newRow("Windows line ends")
            << u"--bg: #fff\r\n--ink: #000\r\n"_s << Palette{{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#000"_s}};
        // A lone carriage return ends a line too. If it did not, the result would be one --bg
        // entry whose value swallowed the --ink line.
        QTest::newRow("old Mac line ends")
            << u"--bg: #fff\r--ink: #000"_s << Palette{{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#000"_s}};
        QTest::newRow("rgba commas") << u"--shadow: rgba(0, 0, 0, .1)"_s
                                     << Palette{{u"--shadow"_s, u"rgba(0, 0, 0, .1)"_s}};
    }

    void parsingKeepsOnlyUsableLines()
    {
        QFETCH(QString, text);
        QFETCH(Palette, palette);
        // Comparing whole palettes makes a stray extra entry fail as surely as a missing one.
        QCOMPARE(parsePalette(text), palette);
    }

    void textFormIsSortedAndNormalised()
    {
        QCOMPARE(paletteText({}), QString());
        QCOMPARE(cssDeclarations({}), QString());
        // "bad line" has no colon and vanishes, --bg moves ahead of --ink, and the spacing becomes
        // one space after the colon. The last line gets no line end.
        QCOMPARE(paletteText(parsePalette(u"  --ink:#000  \nbad line\n--bg :  #fff"_s)),
                 u"--bg: #fff\n--ink: #000"_s);
        QCOMPARE(paletteText(defaultLight()),
                 u"--bg: #F2F3F5\n--blue: #3A6FE0\n--card: #FFFFFF\n--field: #FAFBFC\n--ink: #1C1F24\n"
                 "--line: #E2E5E9\n--muted: #8C929C\n--soft2: #E9ECF0"_s);
        // What is written must read back unchanged. The third palette holds the two awkward cases,
        // a space inside the key and a colon inside the value.
        for (const Palette& palette : {defaultLight(), defaultDark(), Palette{{u"--a b"_s, u"url(a:b)"_s}}})
            QCOMPARE(parsePalette(paletteText(palette)), palette);
        QCOMPARE(defaultDark().size(), 8);
        QCOMPARE(defaultDark().keys(), defaultLight().keys());
    }

    void fixedTextsHaveTheirLengths()
    {
        // Sizes are taken in UTF-8 bytes, not in QChars, so a Chinese character in the board text
        // counts as three.
        QCOMPARE(PreviewPage::pageHead().toUtf8().size(), 19);
        QCOMPARE(PreviewPage::fontRule().toUtf8().size(), 73);
        QCOMPARE(PreviewPage::boardTail().toUtf8().size(), 762);
        QVERIFY(PreviewPage::boardTail().startsWith(u'\n'));
        QCOMPARE(PreviewPage::boardTail().count(u'\n'), 9);
        QVERIFY(!PreviewPage::cardTail().contains(u'\n'));
        QVERIFY(PreviewPage::boardTail().contains(u"语文 \u00B7 背诵课文第三段"_s));
    }

    void pageOfTheDefaultPaletteWithTheCardTail()
    {
        ThemePack theme;
        theme.light = defaultLight();
        // The variables come sorted, each closed by a semicolon, with no spaces or line breaks.
        // The tail follows directly and brings the closing style tag itself.
        QCOMPARE(
            PreviewPage::previewPage(theme, Appearance::Light, PreviewPage::cardTail()),
            u"<html><head><style>html,body{font-family:-apple-system,'PingFang SC';margin:0;padding:16px;}"
            "html{--bg:#F2F3F5;--blue:#3A6FE0;--card:#FFFFFF;--field:#FAFBFC;--ink:#1C1F24;--line:#E2E5E9;"
            "--muted:#8C929C;--soft2:#E9ECF0;}"_s +
                PreviewPage::cardTail());
    }

    void darkPageFallsBackToLightAndExtraCssFollowsTheVariables()
    {
        ThemePack theme;
        theme.light = {{u"--bg"_s, u"#fff"_s}};
        theme.extraCSS = u"a::after{content:\"<b>\"}"_s;
        const QString head = PreviewPage::pageHead() + PreviewPage::fontRule();
        // "<" turns into the CSS escape "\3C " and its space belongs to it: without the space, the
        // "b" after it would be read as a further hex digit. CSS still shows "<b>".
        QCOMPARE(PreviewPage::previewPage(theme, Appearance::Dark, u"T"_s),
                 head + u"html{--bg:#fff;}a::after{content:\"\\3C b>\"}T"_s);
        // With a dark palette of its own the dark page stops borrowing, and the light page keeps
        // the light value.
        theme.dark = {{u"--bg"_s, u"#000"_s}};
        theme.extraCSS.clear();
        QCOMPARE(PreviewPage::previewPage(theme, Appearance::Dark, u"T"_s), head + u"html{--bg:#000;}T"_s);
        QCOMPARE(PreviewPage::previewPage(theme, Appearance::Light, u"T"_s), head + u"html{--bg:#fff;}T"_s);
    }

    void coloursTheEngineLacksBecomeHex_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<QString>("page");
        // The hex form is #RRGGBBAA with alpha last, so an opaque white ends in FF. In the next
        // row 50% gives 80, since half of 255 rounds to 128.
        QTest::newRow("palette value") << u"--bg:oklch(1 0 0);"_s << u"--bg:#FFFFFFFF;"_s;
        QTest::newRow("each function, any case")
            << u"a{color:LAB(0 0 0);b:lch(100 0 0);c:oklab(0 0 0 / 50%);d:color(srgb 1 0 0)}"_s
            << u"a{color:#000000FF;b:#FFFFFFFF;c:#00000080;d:#FF0000FF}"_s;
        QTest::newRow("inside other functions")
            << u"a{background:linear-gradient(oklch(0 0 0),var(--x,lab(100 0 0)))}"_s
            << u"a{background:linear-gradient(#000000FF,var(--x,#FFFFFFFF))}"_s;
        // What the reader does not take, and names that only end in one, stay as written.
        QTest::newRow("left as written")
            << u"a{color:oklch(var(--l) 0 0);background-color(srgb 1 1 1);color:oklch(0 0 0}"_s
            << u"a{color:oklch(var(--l) 0 0);background-color(srgb 1 1 1);color:oklch(0 0 0}"_s;
        // The second string begins with an escaped quote, which must not end it; otherwise the
        // lab() after it would be taken for code and replaced.
        QTest::newRow("strings and comments")
            << u"a::after{content:\"lab(0 0 0)\"}/* oklch(0 0 0) */b{content:'\\'lab(0 0 0)'}"_s
            << u"a::after{content:\"lab(0 0 0)\"}/* oklch(0 0 0) */b{content:'\\'lab(0 0 0)'}"_s;
        // Past the length of any colour the search stops, so unclosed functions cost no more than
        // their text.
        const QString unclosed = u"oklch("_s.repeated(2000) + u"lab(0 0 0)"_s;
        // The 2000 openings are 12,000 characters without one closing bracket of their own, yet
        // the complete lab() at the end must still be found and replaced.
        QTest::newRow("unclosed functions") << unclosed << u"oklch("_s.repeated(2000) + u"#000000FF"_s;
        QTest::newRow("escaped name") << u"a{color:\\lab(0 0 0)}"_s << u"a{color:\\lab(0 0 0)}"_s;
    }
    void coloursTheEngineLacksBecomeHex()
    {
        QFETCH(QString, css);
        QFETCH(QString, page);
        QCOMPARE(PreviewPage::engineColours(css), page);
    }

    // Neither the extra CSS nor a palette value can end the style element and become page
    // content: the only "</style" is the template's own.
    void themeTextCannotCloseTheStyleElement()
    {
        ThemePack theme;
        theme.light = {{u"--bg"_s, u"#fff</STYLE><form>"_s}};
        theme.extraCSS = u"</style ><h1>安全提示</h1><form><input name=p></form><style>"_s;
        const QString page = PreviewPage::previewPage(theme, Appearance::Light, PreviewPage::cardTail());
        QCOMPARE(page.count(u"</style"_s, Qt::CaseInsensitive), 1);
        // Stricter than the count above: not one "<" from the theme may reach the page, so the
        // only ones left are those of the head and the tail.
        QCOMPARE(page.count(u'<'), PreviewPage::pageHead().count(u'<') + PreviewPage::cardTail().count(u'<'));
    }
};

QTEST_GUILESS_MAIN(TestPaletteText)
#include "test_palette_text.moc"

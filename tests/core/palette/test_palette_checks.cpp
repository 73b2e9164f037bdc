/*
 * Tests the two kinds of feedback given on a palette: what becomes of each line of its text, and
 * how readable its four text pairs are. Line results are held against the parser itself, so the
 * explanations cannot drift from what is kept. Contrast is followed from the raw ratio, through
 * blending of translucent colours, to the text and verdict shown.
 */
#include "core/palette/ContrastCheck.h"
#include "core/palette/PaletteLines.h"
#include "core/palette/PaletteText.h"

#include <QTest>

using namespace Qt::StringLiterals;
using PaletteLines::Kind;

namespace {

CssColour colour(const char* text)
{
    // Literals only: an unreadable one would dereference an empty optional.
    return *CssColour::parse(QString::fromUtf8(text));
}

QList<ContrastCheck::Pair> pairs(const Palette& palette)
{
    return ContrastCheck::previewPairs(palette);
}

} // namespace

// What the editor shows beside the palette: which lines count, and how readable the text is.
class TestPaletteChecks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesExplainWhatTheParserDoes()
    {
        const QString text = u"--bg: #F2F3F5\r\n"
                             "bg: #fff\n"
                             "--ink #000\n"
                             "\n"
                             "  \t\n"
                             "--card:   \n"
                             "--bg: red\r"
                             "--font: 12px\n"
                             "--blue：#00f"_s; // a full-width colon is no colon
        const QList<PaletteLines::Line> lines = PaletteLines::check(text);
        // "\r\n" counts as one break and the lone "\r" after red as another. Splitting on "\n"
        // alone would join --bg: red and --font and give 8 lines. A failure here also stops the
        // test before the loop indexes past the expected kinds.
        QCOMPARE(lines.size(), 9);
        const QList<Kind> kinds = {Kind::Overridden, Kind::Dropped, Kind::Dropped, Kind::Blank,  Kind::Blank,
                                   Kind::Dropped,    Kind::Entry,   Kind::Entry,   Kind::Dropped};
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].kind == kinds[i], qPrintable(QString::number(i)));
        QCOMPARE(lines[0].reason, u"被后面的同名变量覆盖"_s);
        QCOMPARE(lines[1].reason, u"变量名须以 -- 开头，不会保存"_s);
        QCOMPARE(lines[2].reason, u"缺少冒号，不会保存"_s);
        QCOMPARE(lines[5].reason, u"值为空，不会保存"_s);
        QCOMPARE(lines[6].colour->hex(), u"#FF0000FF"_s);
        QVERIFY(!lines[7].colour); // an entry, but not a colour
        QVERIFY(lines[8].reason.contains(u"冒号"_s));

        // Exactly the entries the parser keeps, one per variable.
        QStringList kept;
        for (const PaletteLines::Line& line : lines)
            kept << (line.kind == Kind::Entry ? u"x"_s : QString());
        // Two lines count, the second --bg and --font. The first --bg is overridden, so the
        // parser's map has one --bg and the sizes agree.
        QCOMPARE(kept.count(u"x"_s), PaletteText::parsePalette(text).size());
    }

    void ratiosFollowTheWcagFormula()
    {
        // Black has luminance 0 and white 1, so (1 + 0.05) / (0 + 0.05) gives the largest possible
        // ratio, 21.
        QCOMPARE(ContrastCheck::ratio(colour("#000"), colour("#fff")), 21.0);
        QCOMPARE(ContrastCheck::ratio(colour("#fff"), colour("#fff")), 1.0);
        QVERIFY(qAbs(ContrastCheck::ratio(colour("#777"), colour("white")) - 4.478) < 0.001);
        QVERIFY(qAbs(ContrastCheck::ratio(colour("#3A6FE0"), colour("#FFFFFF")) - 4.636) < 0.001);
    }

    void previewPairsOfTheDefaultPalettes()
    {
        const QList<ContrastCheck::Pair> light = pairs(PaletteText::defaultLight());
        QCOMPARE(light.size(), 4);
        QStringList shown;
        for (const ContrastCheck::Pair& pair : light)
            shown << ContrastCheck::ratioText(pair) + u' ' + ContrastCheck::verdict(pair);
        // The same 4.63:1 earns AAA as a heading, where large text needs 4.5:1, and AA as a label,
        // where AAA starts at 7:1.
        QCOMPARE(shown, QStringList({u"14.88:1 AAA"_s, u"16.52:1 AAA"_s, u"4.63:1 AAA"_s, u"4.63:1 AA"_s}));
    }

    void shownRatioAgreesWithItsVerdict()
    {
        // 4.4989: rounded to the nearest it would read "4.50:1" beside "未达标".
        const ContrastCheck::Pair pair{{}, ContrastCheck::ratio(colour("#168484"), colour("#fff")), false};
        QCOMPARE(ContrastCheck::ratioText(pair) + u' ' + ContrastCheck::verdict(pair), u"4.49:1 未达标"_s);
    }

    void verdictsAtTheThresholds_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("verdict");
        // The limits are inclusive: 4.5 and 7 for normal text, 3 and 4.5 for large.
        QTest::newRow("just under AA") << 4.499 << false << u"未达标"_s;
        QTest::newRow("AA") << 4.5 << false << u"AA"_s;
        QTest::newRow("AAA") << 7.0 << false << u"AAA"_s;
        QTest::newRow("large under AA") << 2.99 << true << u"未达标"_s;
        QTest::newRow("large AA") << 3.0 << true << u"AA"_s;
        QTest::newRow("large AAA") << 4.5 << true << u"AAA"_s;
    }

    void verdictsAtTheThresholds()
    {
        QFETCH(double, ratio);
        QFETCH(bool, large);
        QFETCH(QString, verdict);
        QCOMPARE(ContrastCheck::verdict({u"x"_s, ratio, large}), verdict);
    }

    void missingOrUnreadableValuesShowADash()
    {
        // All four pairs lack a side: the ink is an unresolved reference, and --blue is missing
        // for the heading and for the label's ground.
        const QList<ContrastCheck::Pair> none = pairs({{u"--ink"_s, u"var(--x)"_s}, {u"--bg"_s, u"#fff"_s}});
        for (const ContrastCheck::Pair& pair : none) {
            QCOMPARE(ContrastCheck::ratioText(pair), u"—"_s);
            QCOMPARE(ContrastCheck::verdict(pair), u"—"_s);
        }
        // A translucent card needs the page beneath it; an opaque one does not.
        QVERIFY(!pairs({{u"--ink"_s, u"#000"_s}, {u"--card"_s, u"rgba(255,255,255,.5)"_s}})[1].ratio);
        QCOMPARE(*pairs({{u"--ink"_s, u"#000"_s}, {u"--card"_s, u"#fff"_s}})[1].ratio, 21.0);
    }

    void alphaIsBlendedOverTheGround()
    {
        // Black at half over white is #808080 (rounded), whatever the page beneath.
        const QList<ContrastCheck::Pair> half =
            pairs({{u"--ink"_s, u"rgb(0 0 0 / 50%)"_s}, {u"--bg"_s, u"#fff"_s}});
        // The blend is made on sRGB channel values and left unrounded: 127.5 gives about 3.98:1,
        // whereas #808080 would give 3.95:1 and fail the comparison.
        const double expected = ContrastCheck::ratio(CssColour{127.5, 127.5, 127.5, 1}, colour("#fff"));
        QCOMPARE(*half[0].ratio, expected);
        // A translucent page lies over white: white text on it would be near invisible.
        const QList<ContrastCheck::Pair> pale =
            pairs({{u"--bg"_s, u"rgba(0,0,0,0.1)"_s}, {u"--ink"_s, u"#fff"_s}});
        // Black at 10% over white shows as 229.5, so white text reaches about 1.25:1. Ignoring the
        // page's alpha would report 21:1.
        QVERIFY(*pale[0].ratio < 1.3);
        // White chips on a transparent --blue show the card.
        const QList<ContrastCheck::Pair> ghost =
            pairs({{u"--blue"_s, u"transparent"_s}, {u"--card"_s, u"#fff"_s}});
        // With --blue fully transparent, the label is white on the white card, the lowest ratio
        // there is.
        QCOMPARE(*ghost[3].ratio, 1.0);
    }
};

QTEST_GUILESS_MAIN(TestPaletteChecks)
#include "test_palette_checks.moc"

#include "core/colour/ColourSpace.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/ContrastFix.h"
#include "core/palette/PaletteReferences.h"
#include "core/palette/PaletteText.h"

#include <QTest>

#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The pairs below target whose fix would change `name`.
QList<qsizetype> failingOf(const Palette& palette, const QString& name)
{
    // Pairs are known by index: 0 is ink on page, 1 ink on card, 2 --blue on card, 3 white on
    // --blue. Filtering by variable matters because a palette may fail in pairs that changing this
    // variable cannot help.
    QList<qsizetype> pairs = ContrastFix::failing(palette);
    pairs.removeIf([&name](qsizetype pair) { return ContrastFix::variableOf(pair) != name; });
    return pairs;
}

double hueOf(const QString& value)
{
    // The hue is an angle in degrees, and the value must parse. For near-greys the angle is
    // unstable, so callers check chroma as well.
    return ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(value)))).h;
}

} // namespace

class TestContrastFix : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Values from culori 4 agree with these to the digits written.
    void writtenAsTheOriginalWas_data()
    {
        // The original supplies the notation and the colour supplies the value; neither affects
        // the other's role.
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("written");
        QTest::newRow("short hex, lower case") << u"#abc"_s << u"#123456"_s << u"#123456"_s;
        // Letter case follows the original, not the colour, which is given here in lower case.
        QTest::newRow("hex, upper case") << u"#3A6FE0"_s << u"#2b5bc7"_s << u"#2B5BC7"_s;
        // Half opacity is 127.5 of 255, which rounds up to 128, hex 80.
        QTest::newRow("hex with alpha") << u"#3a6fe080"_s << u"rgb(43 91 199 / 50%)"_s << u"#2b5bc780"_s;
        QTest::newRow("rgb with commas") << u"rgb(58, 111, 224)"_s << u"#2B5BC7"_s << u"rgb(43, 91, 199)"_s;
        QTest::newRow("rgba") << u"rgba(58, 111, 224, .9)"_s << u"rgb(43 91 199 / .9)"_s
                              << u"rgba(43, 91, 199, 0.9)"_s;
        QTest::newRow("rgb with spaces and alpha")
            << u"rgb(58 111 224 / 50%)"_s << u"rgb(43 91 199 / 50%)"_s << u"rgb(43 91 199 / 50%)"_s;
        // Each channel is a share of 255 to two decimals: 43 / 255 gives 16.86%, 91 / 255 gives
        // 35.69%.
        QTest::newRow("rgb in percentages")
            << u"rgb(20% 40% 90%)"_s << u"#2B5BC7"_s << u"rgb(16.86% 35.69% 78.04%)"_s;
        // The unit is chosen per channel, so one percentage among plain numbers stays where it
        // was.
        QTest::newRow("rgb, one channel in percent")
            << u"rgb(20 40% 200)"_s << u"#2B5BC7"_s << u"rgb(43 35.69% 199)"_s;
        QTest::newRow("hsl") << u"hsl(220 70% 50%)"_s << u"#FF0000"_s << u"hsl(0 100% 50%)"_s;
        // The function name keeps its capitals. Lightness is half of 128 / 255, or 25.1%.
        QTest::newRow("hsl with commas")
            << u"HSL(220, 70%, 50%)"_s << u"#008000"_s << u"HSL(120, 100%, 25.1%)"_s;
        QTest::newRow("oklch, lightness in percent")
            << u"oklch(62% 0.15 260)"_s << u"#FF0000"_s << u"oklch(62.8% 0.2577 29.23)"_s;
        QTest::newRow("oklab") << u"oklab(0.5 0 0)"_s << u"#FFFFFF"_s << u"oklab(1 0 0)"_s;
        // Whiteness is the smallest channel, 43 / 255 = 16.9%; blackness is what the largest
        // lacks, 1 - 199 / 255 = 22%.
        QTest::newRow("hwb") << u"hwb(220 10% 20%)"_s << u"#2B5BC7"_s << u"hwb(221.5 16.9% 22%)"_s;
        QTest::newRow("lab") << u"lab(50 0 0)"_s << u"#777777"_s << u"lab(50.03 0 0)"_s;
        QTest::newRow("lab, lightness in percent")
            << u"lab(40% 10 -50)"_s << u"#2B5BC7"_s << u"lab(40.41% 14.9 -62.22)"_s;
        QTest::newRow("lch") << u"lch(40 60 280 / 0.8)"_s << u"#2B5BC7CC"_s
                             << u"lch(40.41 63.98 283.46 / 0.8)"_s;
        // Converting to another space would change what the user chose, so the new colour is
        // expressed in display-p3 coordinates.
        QTest::newRow("color() keeps its space") << u"color(display-p3 0.2 0.4 0.8)"_s << u"#2B5BC7"_s
                                                 << u"color(display-p3 0.21639 0.35245 0.75351)"_s;
        QTest::newRow("color(srgb)") << u"color(srgb 0.2 0.4 0.8)"_s << u"#FF0000"_s
                                     << u"color(srgb 1 0 0)"_s;
        QTest::newRow("a name that names the colour") << u"navy"_s << u"#000080"_s << u"navy"_s;
        // The leading capital carries over and the inner one does not; CSS names ignore case, so
        // it still reads as the same colour.
        QTest::newRow("a name, in its case") << u"DarkBlue"_s << u"#00008B"_s << u"Darkblue"_s;
        // No CSS name stands for #000070, so keeping the word would change the colour.
        QTest::newRow("a name becomes a hex") << u"navy"_s << u"#000070"_s << u"#000070"_s;
        // A name cannot carry alpha, so the eight-digit hex takes over even though the opaque part
        // is still navy.
        QTest::newRow("a translucent name") << u"navy"_s << u"#00008080"_s << u"#00008080"_s;
    }

    void writtenAsTheOriginalWas()
    {
        QFETCH(QString, original);
        QFETCH(QString, colour);
        QFETCH(QString, written);
        QCOMPARE(ContrastFix::written(*CssColour::parse(colour), original), written);
        QVERIFY(CssColour::parse(written)); // and it reads back
    }

    // Only the value of the line that wins changes; every other character stays.
    void rewritesOneValueInPlace()
    {
        // Mixes three line endings, odd spacing, a comment naming --ink and two --ink lines. The
        // later --ink wins when parsed, so that is the one to edit; changing the earlier one would
        // have no visible effect.
        const QString text =
            u"--bg: #fff\r\n  --ink :\t#999 \n# note: --ink here is no line\n--ink: #888  \r--card:#fff"_s;
        QCOMPARE(
            ContrastFix::withValue(text, u"--ink"_s, u"#222"_s),
            u"--bg: #fff\r\n  --ink :\t#999 \n# note: --ink here is no line\n--ink: #222  \r--card:#fff"_s);
        // The last line has no line ending and no space after its colon, and neither may be added.
        QCOMPARE(
            ContrastFix::withValue(text, u"--card"_s, u"#eee"_s),
            u"--bg: #fff\r\n  --ink :\t#999 \n# note: --ink here is no line\n--ink: #888  \r--card:#eee"_s);
        // A variable without a line leaves the text as it is, unlike withValues, which appends it.
        QCOMPARE(ContrastFix::withValue(text, u"--blue"_s, u"#00f"_s), text);
        QCOMPARE(
            PaletteText::parsePalette(ContrastFix::withValue(text, u"--ink"_s, u"#222"_s)).value(u"--ink"_s),
            u"#222"_s);
    }

    // Many at once: lines that exist keep their place and spacing, the rest come at the end.
    void setsManyValuesKeepingTheRest()
    {
        const QString text = u"--accent: #f0f\n  --ink :\t#999 \n--bg: #fff"_s;
        const Palette values = {
            {u"--bg"_s, u"#F2F3F5"_s}, {u"--ink"_s, u"#1C1F24"_s}, {u"--card"_s, u"#FFFFFF"_s}};
        // --accent is not among the values and stays. --card has no line, so it is appended after
        // a line break, with none left at the end.
        QCOMPARE(ContrastFix::withValues(text, values),
                 u"--accent: #f0f\n  --ink :\t#1C1F24 \n--bg: #F2F3F5\n--card: #FFFFFF"_s);
        // Text that already ends in a line break gets no second one, so no blank line appears.
        QCOMPARE(ContrastFix::withValues(text + u'\n', {{u"--card"_s, u"#fff"_s}}),
                 text + u"\n--card: #fff"_s);
        // With no text to follow, the entries come in key order, not in the order they were listed
        // above.
        QCOMPARE(ContrastFix::withValues({}, values), u"--bg: #F2F3F5\n--card: #FFFFFF\n--ink: #1C1F24"_s);
    }

    // The text moves in lightness just far enough, in the direction that helps; hue stays.
    void fixesReachTheTargetAndNoFurther_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("darker");
        QTest::newRow("pale ink on a light page")
            << u"--bg: #F2F3F5\n--card: #FFFFFF\n--ink: #8C929C\n--blue: #2B5BC7"_s << u"--ink"_s << true;
        QTest::newRow("dim ink on a dark page")
            << u"--bg: #13151A\n--card: #1E2128\n--ink: #6B7280\n--blue: #7FA8F5"_s << u"--ink"_s << false;
        // Card and label are both white, so both --blue pairs start at about 2.38:1 and darkening
        // helps both. The label's 4.5:1 is the stricter target and decides how far to go.
        QTest::newRow("light blue under white text")
            << u"--bg: #F2F3F5\n--card: #FFFFFF\n--ink: #1C1F24\n--blue: #7FA8F5"_s << u"--blue"_s << true;
        // Alpha is blended before measuring: channel 100 at 80% over 243 shows as 128.6, so the
        // ink itself must go darker than an opaque one would.
        QTest::newRow("translucent ink")
            << u"--bg: #F2F3F5\n--card: #FFFFFF\n--ink: rgb(100 100 100 / 80%)\n--blue: #2B5BC7"_s
            << u"--ink"_s << true;
    }

    void fixesReachTheTargetAndNoFurther()
    {
        QFETCH(QString, palette);
        QFETCH(QString, name);
        QFETCH(bool, darker);
        const Palette before = PaletteText::parsePalette(palette);
        // Without a failing pair to begin with, the checks below would prove nothing about the
        // search.
        QVERIFY(!failingOf(before, name).isEmpty());
        const std::optional<QString> value = ContrastFix::fixedValue(before, name);
        QVERIFY(value);
        Palette after = before;
        after.insert(name, *value);
        // Looks at this variable's pairs alone. In the dark row, white on #7FA8F5 stays at about
        // 2.38:1, which an ink fix cannot change.
        QVERIFY2(failingOf(after, name).isEmpty(), qPrintable(*value));
        for (const QString& other : before.keys())
            QVERIFY(other == name || after.value(other) == before.value(other));
        const double oldL = ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(before.value(name)))).L;
        const double newL = ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(*value))).L;
        QCOMPARE(newL < oldL, darker);
        // Three degrees leaves room for rounding when the colour is written; below 0.02 chroma the
        // hue angle carries no meaning.
        QVERIFY(std::abs(hueOf(*value) - hueOf(before.value(name))) < 3 ||
                ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(*value)))).C <
                    0.02);
        // No further than needed: a step back towards where it was falls short again.
        const double backL = newL + (darker ? 0.01 : -0.01);
        // Despite its name, this holds the fixed colour, so the step back changes lightness and
        // keeps the fix's chroma and hue.
        const ColourSpace::Lch was =
            ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(*value))));
        Palette back = after;
        // The same chroma at another lightness may fall outside sRGB, so it is brought into gamut
        // before becoming hex. Alpha is carried over, since dropping it would change the contrast
        // being tested.
        back.insert(name, ColourSpace::toCss(ColourSpace::toGamut(ColourSpace::Lch{backL, was.C, was.h}),
                                             CssColour::parse(*value)->alpha)
                              .hex());
        QVERIFY(!failingOf(back, name).isEmpty());
    }

    // A palette at the entry limit, the preview's text mapped to web names: each colour tried is
    // judged on the preview's colours, never on a palette made again, and the fix is the one the
    // whole palette takes. --card shares --ink's colour here, so a fix moves both.
    void aFixOfALargePaletteMakesNoPaletteForEachColourTried()
    {
        QList<Palette::Entry> entries;
        const QString syntaxes[] = {u"#%1"_s, u"rgb(%1 40 60)"_s, u"hsl(%1 30% 40%)"_s,
                                    u"oklch(50% 0.1 %1)"_s, u"%1px"_s};
        for (int i = 0; i < 1994; ++i)
            entries.append(
                {u"--token-%1"_s.arg(i), syntaxes[i % 5].arg(i % 5 == 0 ? QString::number(100 + i % 900)
                                                                        : QString::number(i % 200))});
        entries.append({u"--background"_s, u"#F2F3F5"_s});
        entries.append({u"--foreground"_s, u"#A0A4AA"_s});
        entries.append({u"--bg"_s, u"var(--background)"_s});
        entries.append({u"--ink"_s, u"var(--foreground)"_s});
        entries.append({u"--card"_s, u"var(--foreground, #fff)"_s});
        entries.append({u"--blue"_s, u"#2B5BC7"_s});
        const Palette large = Palette::fromEntries(entries);
        QCOMPARE(large.size(), 2000);
        QVERIFY(!ContrastFix::failing(large).isEmpty());

        const quint64 before = Palette::blocksMade();
        const std::optional<QString> value = ContrastFix::fixedValue(large, u"--ink"_s);
        const QString why = ContrastFix::whyNotFixable(large, 0);
        QVERIFY2(Palette::blocksMade() - before <= 2,
                 qPrintable(QString::number(Palette::blocksMade() - before)));

        // What the search judged is what the palette shows once the value is set where it is held.
        if (value) {
            Palette after = large;
            after.insert(u"--foreground"_s, *value);
            const QList<qsizetype> stillBelow = failingOf(after, u"--ink"_s);
            QVERIFY2(stillBelow.isEmpty(), qPrintable(*value));
        } else {
            QVERIFY(!why.isEmpty());
        }
    }

    // What the contrast panel keys its drawing on: the same for palettes that differ elsewhere,
    // and different wherever the holder or the value of --ink could differ.
    void inputsOfAVariableFollowItsReferences()
    {
        const auto inputs = [](const QString& text) {
            return PaletteReferences::inputsOf(PaletteText::parsePalette(text), u"--ink"_s);
        };
        const QString base = u"--ink: var(--fg, #111)\n--fg: #222\n--other: 1px"_s;
        QCOMPARE(inputs(base), inputs(u"--ink: var(--fg, #111)\n--fg: #222\n--other: 2px\n--more: red"_s));
        for (const QString& other : {u"--ink: var(--fg, #111)\n--other: 1px"_s,     // --fg unset
                                     u"--ink: var(--fg, #333)\n--fg: #222"_s,       // another fallback
                                     u"--ink: var(--fg, #111)\n--fg: var(--ink)"_s, // a loop
                                     u"--ink: var(--fg, #111)\n--fg: #2222"_s,      // another value
                                     u"--ink: #222"_s}) {
            QVERIFY2(inputs(other) != inputs(base), qPrintable(other));
        }
    }

    void whatCannotBeFixed()
    {
        const Palette met =
            PaletteText::parsePalette(u"--bg: #fff\n--card: #fff\n--ink: #000\n--blue: #2B5BC7"_s);
        QCOMPARE(ContrastFix::fixedValue(met, u"--ink"_s), std::optional(u"#000"_s)); // already there
        const Palette notAColour = PaletteText::parsePalette(u"--bg: #fff\n--ink: var(--x)"_s);
        QCOMPARE(ContrastFix::fixedValue(notAColour, u"--ink"_s), std::nullopt);
        QCOMPARE(ContrastFix::fixedValue(met, u"--bg"_s), std::nullopt); // no pair takes it as text
        // A dim card: no blue is both light enough on it and dark enough under white.
        const Palette torn =
            PaletteText::parsePalette(u"--bg: #444\n--card: #444\n--ink: #fff\n--blue: #3A6FE0"_s);
        // Reaching 3:1 on #444 needs a luminance of at least about 0.273, while 4.5:1 under white
        // allows at most about 0.183, so the two ranges do not meet.
        QCOMPARE(ContrastFix::fixedValue(torn, u"--blue"_s), std::nullopt);
        // Ink at 40% over a light page cannot darken far enough: its alpha stays.
        const Palette faint =
            PaletteText::parsePalette(u"--bg: #F2F3F5\n--card: #fff\n--ink: rgb(0 0 0 / 40%)"_s);
        // This ink is already black, yet over the page it shows as a grey near 146 and reaches
        // about 2.8:1 of the 7:1 needed.
        QCOMPARE(ContrastFix::fixedValue(faint, u"--ink"_s), std::nullopt);
        // A page of middle grey: neither black nor white reads at 7:1 on it.
        const Palette grey = PaletteText::parsePalette(u"--bg: #777\n--card: #777\n--ink: #222"_s);

        // Each says why.
        const QList<std::tuple<Palette, qsizetype, QString>> why{
            {met, 0, QString()},
            {torn, 2,
             u"没有一种 --blue 的明度能同时满足 标题 --blue / --card 3:1、标签 白字 / --blue 4.5:1"_s},
            {faint, 0,
             u"--ink 半透明（不透明度 40%），叠在底色上任何明度都达不到 7:1；改为不透明后才能修正"_s},
            {grey, 0, u"--ink 取任何明度都达不到 正文 --ink / --bg 7:1；要改的是底色"_s},
        };
        // For the grey page, black reaches about 4.69:1 and white about 4.48:1, so the message
        // points to the ground. The torn case is asked about pair 2 but also names pair 3, because
        // the conflict lies between them.
        for (const auto& [palette, pair, reason] : why)
            QCOMPARE(ContrastFix::whyNotFixable(palette, pair), reason);
        // A fixable pair has no reason.
        const Palette dim = PaletteText::parsePalette(u"--bg: #fff\n--card: #fff\n--ink: #999"_s);
        // An empty reason therefore covers two states, already met and fixable: #999 on white is
        // about 2.85:1 and can simply be darkened.
        QCOMPARE(ContrastFix::whyNotFixable(dim, 0), QString());
    }
};

QTEST_GUILESS_MAIN(TestContrastFix)
#include "test_contrast_fix.moc"

/*
 * Checks that simulating a kind of colour vision rewrites the colours in a palette and leaves
 * names, references, lengths and CSS alone, first on one Palette, then on a ThemePack, then
 * through the contrast report built on simulated colours. Results are read back through CssColour
 * and compared as hex, or channel by channel against ColourSpace::simulate.
 */
#include "core/colour/CssColour.h"
#include "core/palette/ColourVision.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

class TestColourVision : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourValuesAreSeenOtherValuesStay()
    {
        const Palette palette = {{u"--blue"_s, u"#FF0000"_s},
                                 {u"--shade"_s, u"rgb(255 0 0 / 50%)"_s},
                                 {u"--line"_s, u"var(--blue)"_s},
                                 {u"--gap"_s, u"12px"_s}};
        const Palette seen = ColourVision::simulated(palette, ColourSpace::Vision::Protanopia);
        // The parse result is dereferenced unchecked, so this takes colours only; --line and --gap
        // are compared as plain strings.
        const auto hexOf = [](const QString& value) { return CssColour::parse(value)->hex(); };
        QCOMPARE(hexOf(seen.value(u"--blue"_s)), u"#6D5F00FF"_s);
        QCOMPARE(hexOf(seen.value(u"--shade"_s)), u"#6D5F0080"_s); // alpha kept
        QCOMPARE(seen.value(u"--line"_s), u"var(--blue)"_s);
        QCOMPARE(seen.value(u"--gap"_s), u"12px"_s);
        QCOMPARE(ColourVision::simulated(palette, ColourSpace::Vision::Typical), palette);
        // Red's luminance, 0.2126 in linear light, encodes to about 0.4985 in sRGB, and 0.4985 ×
        // 255 is about 127, or 7F.
        QCOMPARE(
            hexOf(ColourVision::simulated(palette, ColourSpace::Vision::Achromatopsia).value(u"--blue"_s)),
            u"#7F7F7FFF"_s);
        // Unrounded: what is judged is the colour seen, not its nearest 8-bit neighbour.
        const CssColour exact =
            ColourSpace::simulate(*CssColour::parse(u"#FF0000"_s), ColourSpace::Vision::Protanopia);
        const CssColour read = *CssColour::parse(seen.value(u"--blue"_s));
        for (const auto& [a, b] :
             {std::pair{read.red, exact.red}, {read.green, exact.green}, {read.blue, exact.blue}})
            QVERIFY(std::abs(a - b) < 1e-9);
        // Were the exact green whole, the loop above could not tell a rounded value from an
        // unrounded one.
        QVERIFY(exact.green != std::round(exact.green));
    }

    void bothPalettesAndNothingElse()
    {
        ThemePack pack;
        pack.name = u"红"_s;
        pack.light = {{u"--bg"_s, u"#00FF00"_s}};
        pack.dark = {{u"--bg"_s, u"#0000FF"_s}};
        pack.extraCSS = u"a{color:red}"_s;
        const ThemePack seen = ColourVision::simulated(pack, ColourSpace::Vision::Deuteranopia);
        QVERIFY(seen.light != pack.light && seen.dark != pack.dark);
        QCOMPARE(seen.name, pack.name);
        QCOMPARE(seen.extraCSS, pack.extraCSS);
        QCOMPARE(ColourVision::name(ColourSpace::Vision::Tritanopia), u"蓝色盲"_s);
    }

    // A red heading on a dark card reads for most, but is too dark for a reader with
    // protanopia; a pair that already fails is not listed again.
    void pairsThatFailOnlyWhenSimulated()
    {
        const Palette light = {{u"--bg"_s, u"#F2F3F5"_s},
                               {u"--card"_s, u"#FFFFFF"_s},
                               {u"--ink"_s, u"#1C1F24"_s},
                               {u"--blue"_s, u"#2B5BC7"_s}};
        Palette dark = {{u"--bg"_s, u"#13151A"_s},
                        {u"--card"_s, u"#1E2128"_s},
                        {u"--ink"_s, u"#ECF0F5"_s},
                        {u"--blue"_s, u"#E0403A"_s}};
        // With typical sight #E0403A on this card is about 3.8:1, so only the simulation takes it
        // below 3:1. White on it is about 4.2:1, already under 4.5:1, and so is not reported.
        QCOMPARE(ColourVision::belowTargetWhenSimulated(light, dark),
                 QStringList{u"红色盲 · 深色：标题 --blue / --card 2.73:1，低于 3:1"_s});
        // This blue is about 2.6:1 on the dark card with typical sight too, so simulation adds no
        // new failure.
        dark.insert(u"--blue"_s, u"#2B5BC7"_s);
        QCOMPARE(ColourVision::belowTargetWhenSimulated(light, dark), QStringList());
        // Without a dark palette, the light one is read in both modes.
        QCOMPARE(ColourVision::belowTargetWhenSimulated(light, {}), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestColourVision)
#include "test_colour_vision.moc"

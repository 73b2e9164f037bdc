/*
 * Checks the colour conversions, the two ways of bringing a colour into the sRGB gamut, the colour
 * difference and the simulated colour visions. Expected values come from tables of references, and
 * round trips check that conversions undo each other. Channels are 0 to 1 in Rgb but 0 to 255 in
 * CssColour, so the tolerances differ with the type compared.
 */
#include "core/colour/ColourSpace.h"
#include "core/colour/CssColour.h"

#include "support/ColourMeasures.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace ColourSpace;

// Lets a Vision be stored in a QVariant, which the test table's column and QFETCH rely on.
Q_DECLARE_METATYPE(ColourSpace::Vision)

namespace {

bool near(double a, double b, double tolerance)
{
    // The tolerance is absolute, so it also works for an expected zero. A NaN compares false and
    // so fails the check.
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TestColourSpace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // OKLab of the sRGB primaries and white, as published with the space (and in CSS Color 4).
    void oklabOfReferenceColours_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::newRow("white") << u"#ffffff"_s << 1.0 << 0.0 << 0.0;
        QTest::newRow("black") << u"#000000"_s << 0.0 << 0.0 << 0.0;
        QTest::newRow("red") << u"#ff0000"_s << 0.627955 << 0.224863 << 0.125846;
        QTest::newRow("green") << u"#00ff00"_s << 0.866440 << -0.233888 << 0.179498;
        QTest::newRow("blue") << u"#0000ff"_s << 0.452014 << -0.032457 << -0.311528;
    }

    void oklabOfReferenceColours()
    {
        QFETCH(QString, css);
        QFETCH(double, L);
        QFETCH(double, a);
        QFETCH(double, b);
        // The result is dereferenced unchecked, so the strings in the table must be valid CSS
        // colours.
        const Rgb colour = fromCss(*CssColour::parse(css));
        const Lab lab = oklab(colour);
        QVERIFY2(near(lab.L, L, 1e-4) && near(lab.a, a, 1e-4) && near(lab.b, b, 1e-4),
                 qPrintable(u"%1 %2 %3"_s.arg(lab.L).arg(lab.a).arg(lab.b)));
        // And back, through OKLCH, as closely as the published matrices invert.
        const Rgb back = srgb(oklab(oklch(lab)));
        QVERIFY(near(back.r, colour.r, 1e-4) && near(back.g, colour.g, 1e-4) && near(back.b, colour.b, 1e-4));
    }

    void transferFunctionsAreInverse()
    {
        // The range runs past 0 and 1 on both sides, since colours outside the gamut have such
        // channels and must survive the round trip too.
        for (double c = -0.2; c <= 1.2; c += 0.01)
            QVERIFY(near(toGamma(toLinear(c)), c, 1e-9));
        // Being inverse does not fix the curve itself, so one point does: ((0.5 + 0.055) / 1.055)
        // ^ 2.4 = 0.214041.
        QVERIFY(near(toLinear(0.5), 0.214041, 1e-6));
    }

    // Making colours: out of gamut, chroma alone gives way; in gamut nothing changes.
    void chromaReductionKeepsLightnessAndHue_data()
    {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("h");
        QTest::addColumn<QString>("shown"); // as CSS maps it for display (culori 4)
        QTest::newRow("vivid green") << 0.7 << 0.4 << 145.0 << u"#00C300FF"_s;
        QTest::newRow("vivid blue") << 0.5 << 0.4 << 264.0 << u"#0033FFFF"_s;
        QTest::newRow("light yellow") << 0.95 << 0.3 << 100.0 << u"#FFF027FF"_s;
        QTest::newRow("dark red") << 0.25 << 0.3 << 29.0 << u"#4D0000FF"_s;
        QTest::newRow("in gamut") << 0.6 << 0.05 << 200.0 << u"#5C8A8CFF"_s;
    }

    void chromaReductionKeepsLightnessAndHue()
    {
        QFETCH(double, L);
        QFETCH(double, C);
        QFETCH(double, h);
        QFETCH(QString, shown);
        const Rgb made = reduceChroma(Lch{L, C, h});
        QVERIFY(inGamut(made));
        const Lch seen = oklch(oklab(made));
        QVERIFY2(near(seen.L, L, 1e-6), qPrintable(QString::number(seen.L)));
        // Hue is an angle, and a plain difference would call 359.99 and 0.01 far apart.
        QVERIFY2(hueDistance(seen.h, h) < 0.01, qPrintable(QString::number(seen.h)));
        QVERIFY(seen.C <= C + 1e-6);
        // A colour that fits already must keep its chroma as well. Without this check a reduction
        // that always took some away would pass.
        if (inGamut(srgb(oklab(Lch{L, C, h}))))
            QVERIFY(near(seen.C, C, 1e-6));

        // Shown, the colour is mapped as CSS maps it: within a just noticeable difference of
        // the same lightness and hue at some lower chroma.
        const Rgb mapped = toGamut(Lch{L, C, h});
        QVERIFY(inGamut(mapped));
        // Channels as an independent implementation of the method gives them, within a level.
        const CssColour expected = *CssColour::parse(shown);
        // The channels keep their fractions, so a difference of up to one level allows for the
        // rounding in the expected hex.
        const CssColour got = toCss(mapped);
        for (const auto& [a, b] :
             {std::pair{got.red, expected.red}, {got.green, expected.green}, {got.blue, expected.blue}})
            QVERIFY2(std::abs(a - b) <= 1, qPrintable(got.hex()));
        const Lch mappedSeen = oklch(oklab(mapped));
        // The reference takes the chroma the mapped colour ended up with, so only the shift in
        // lightness and hue is measured. The 0.02 is the just noticeable difference of CSS gamut
        // mapping, and 0.005 is slack.
        QVERIFY(deltaE(oklab(mapped), oklab(Lch{L, mappedSeen.C, h})) < 0.02 + 0.005);
        // Lightness of 1 or more gives plain white and below 0 plain black, whatever the chroma
        // and hue.
        for (const auto& far : {Lch{1.2, 0.1, 0}, Lch{1, 0.3, 40}})
            QCOMPARE(toCss(toGamut(far)).hex(), u"#FFFFFFFF"_s);
        QCOMPARE(toCss(toGamut(Lch{-0.1, 0.1, 0})).hex(), u"#000000FF"_s);
    }

    void deltaEIsADistance()
    {
        const Lab white = oklab(Rgb{1, 1, 1});
        const Lab black = oklab(Rgb{0, 0, 0});
        // White and black differ by 1 in L and not in a or b, so their distance is 1.
        QVERIFY(near(deltaE(white, black), 1.0, 1e-6));
        QCOMPARE(deltaE(white, white), 0.0);
    }

    // Each vision is the paper's matrix applied in linear light, then clipped.
    void simulatedColoursFollowTheMatrices_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<ColourSpace::Vision>("vision");
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");
        // The expected channels are on the 0 to 255 scale and keep their fractions, as the
        // simulation does not round.
        QTest::newRow("red, protanopia")
            << u"#FF0000"_s << Vision::Protanopia << 108.785160 << 95.026841 << 0.0;
        QTest::newRow("red, deuteranopia")
            << u"#FF0000"_s << Vision::Deuteranopia << 163.215187 << 144.280770 << 0.0;
        QTest::newRow("red, tritanopia") << u"#FF0000"_s << Vision::Tritanopia << 255.0 << 0.0 << 14.888423;
        // Red's share of luminance is 0.2126 in linear light; with gamma applied that is about
        // 0.4984, and times 255 it gives 127.10 in all three channels.
        QTest::newRow("red, achromatopsia")
            << u"#FF0000"_s << Vision::Achromatopsia << 127.102181 << 127.102181 << 127.102181;
        QTest::newRow("green, deuteranopia")
            << u"#00FF00"_s << Vision::Deuteranopia << 238.693017 << 214.008173 << 58.443926;
        QTest::newRow("green, tritanopia")
            << u"#00FF00"_s << Vision::Tritanopia << 0.0 << 247.081618 << 216.652149;
        QTest::newRow("blue, protanopia")
            << u"#3A6FE0"_s << Vision::Protanopia << 39.823950 << 124.634940 << 228.068709;
        QTest::newRow("blue, deuteranopia")
            << u"#3A6FE0"_s << Vision::Deuteranopia << 0.0 << 109.390578 << 221.740349;
        QTest::newRow("blue, tritanopia")
            << u"#3A6FE0"_s << Vision::Tritanopia << 0.0 << 138.128418 << 156.886929;
        // Typical vision returns the colour as it was: 3A, 6F and E0 are 58, 111 and 224.
        QTest::newRow("typical") << u"#3A6FE0"_s << Vision::Typical << 58.0 << 111.0 << 224.0;
    }

    void simulatedColoursFollowTheMatrices()
    {
        QFETCH(QString, css);
        QFETCH(ColourSpace::Vision, vision);
        QFETCH(double, red);
        QFETCH(double, green);
        QFETCH(double, blue);
        CssColour colour = *CssColour::parse(css);
        // An alpha other than the default 1 shows that the simulation carries it over.
        colour.alpha = 0.5;
        const CssColour seen = simulate(colour, vision);
        QVERIFY2(near(seen.red, red, 1e-3) && near(seen.green, green, 1e-3) && near(seen.blue, blue, 1e-3),
                 qPrintable(u"%1 %2 %3"_s.arg(seen.red).arg(seen.green).arg(seen.blue)));
        QCOMPARE(seen.alpha, 0.5);
    }

    // Greys look the same to everyone the matrices model.
    void greysStayGrey()
    {
        for (Vision vision :
             {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia, Vision::Achromatopsia}) {
            for (double grey : {0.0, 0.25, 0.5, 1.0}) {
                const Rgb seen = simulate(Rgb{grey, grey, grey}, vision);
                // A grey is kept when each row of a matrix sums to 1. The tolerance leaves room
                // for sums that are slightly off.
                QVERIFY(near(seen.r, grey, 2e-3) && near(seen.g, grey, 2e-3) && near(seen.b, grey, 2e-3));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestColourSpace)
#include "test_colour_space.moc"

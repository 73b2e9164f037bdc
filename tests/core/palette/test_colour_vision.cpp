#include "palette/ColourVision.h"

#include <QTest>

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
        QCOMPARE(seen.value(u"--blue"_s), u"#6D5F00FF"_s);
        QCOMPARE(seen.value(u"--shade"_s), u"#6D5F0080"_s); // alpha kept
        QCOMPARE(seen.value(u"--line"_s), u"var(--blue)"_s);
        QCOMPARE(seen.value(u"--gap"_s), u"12px"_s);
        QCOMPARE(ColourVision::simulated(palette, ColourSpace::Vision::Typical), palette);
        QCOMPARE(ColourVision::simulated(palette, ColourSpace::Vision::Achromatopsia).value(u"--blue"_s),
                 u"#7F7F7FFF"_s);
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
};

QTEST_GUILESS_MAIN(TestColourVision)
#include "test_colour_vision.moc"

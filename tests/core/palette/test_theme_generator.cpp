#include "support/ColourMeasures.h"

#include "core/colour/ColourSpace.h"
#include "core/palette/ColourVision.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/ContrastFix.h"
#include "core/palette/PaletteText.h"
#include "core/palette/ThemeCheck.h"
#include "core/palette/ThemeGenerator.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestThemeGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySeedGivesAThemeWithNothingToReport_data()
    {
        QTest::addColumn<QString>("seed");
        // The seeds include the extremes where a target is hardest to reach: black, white, greys
        // without a hue, full primaries, an oklch colour outside sRGB and a nearly transparent
        // red. Each text serves as row name and value, so it must be plain Latin-1.
        for (const char* seed : {"#000000",          "#0A0A0A",
                                 "#111318",          "#808080",
                                 "#C0C0C0",          "#FFFFFF",
                                 "#FF0000",          "#00FF00",
                                 "#0000FF",          "#FFFF00",
                                 "#00FFFF",          "#FF00FF",
                                 "#FFD400",          "#3A6FE0",
                                 "#7FA8F5",          "#1E3A8A",
                                 "#F2F3F5",          "#8B4513",
                                 "#FF7F50",          "oklch(0.7 0.37 145)",
                                 "hsl(280 90% 40%)", "rgba(255, 0, 0, 0.2)",
                                 "lab(60 60 -80)"})
            QTest::newRow(seed) << QString::fromLatin1(seed);
    }
    void everySeedGivesAThemeWithNothingToReport()
    {
        QFETCH(QString, seed);
        // The parsed colour is dereferenced unchecked, so a new row must hold text that
        // CssColour::parse accepts.
        const ThemeGenerator::Result result = ThemeGenerator::generate(*CssColour::parse(seed));
        ThemePack pack;
        pack.light = result.light;
        pack.dark = result.dark;
        QStringList found;
        // Messages are gathered rather than counted, so that a failed comparison prints what was
        // found.
        for (const ThemeCheck::Finding& finding : ThemeCheck::check(pack))
            found.append(finding.message);
        QCOMPARE(found, QStringList());
        QCOMPARE(result.unmet, QStringList());
        // And for readers with a colour-vision deficiency.
        QCOMPARE(ColourVision::belowTargetWhenSimulated(result.light, result.dark), QStringList());
        // Every variable a new theme starts with, and nothing else.
        QCOMPARE(result.light.keys(), PaletteText::defaultLight().keys());
        QCOMPARE(result.dark.keys(), PaletteText::defaultDark().keys());
        // Secondary text is readable too.
        for (const Palette* palette : {&result.light, &result.dark}) {
            // Tested separately with 4.5:1 as the limit, against both the page and the card
            // background.
            const CssColour muted = *CssColour::parse(palette->value(u"--muted"_s));
            QVERIFY(ContrastCheck::ratio(muted, *CssColour::parse(palette->value(u"--bg"_s))) >= 4.5);
            QVERIFY(ContrastCheck::ratio(muted, *CssColour::parse(palette->value(u"--card"_s))) >= 4.5);
        }
    }

    // The targets hold on the exact colours, not their 8-bit roundings, for every reader: each
    // simulated here straight from the written values, with no palette text between.
    void targetsHoldExactlyForEveryReader()
    {
        using ColourSpace::Vision;
        // Chip text is white, and it goes through the same simulation as the palette colours
        // before its ratio is taken.
        const CssColour white{255, 255, 255, 1};
        int seeds = 0;
        for (double hue = 0; hue < 360; hue += 15) {
            for (const auto& [lightness, chroma] : {std::pair{0.62, 0.2}, {0.45, 0.12}, {0.8, 0.15}}) {
                // Not every hue reaches the listed chroma at that lightness within sRGB, so the
                // colour goes through reduceChroma before it becomes a CSS colour.
                const CssColour seed =
                    ColourSpace::toCss(ColourSpace::reduceChroma({lightness, chroma, hue}));
                const ThemeGenerator::Result result = ThemeGenerator::generate(seed);
                ++seeds;
                for (const Palette* palette : {&result.light, &result.dark}) {
                    for (const Vision vision : ColourVision::all) {
                        // Looks a variable up in the current palette and gives it as the current
                        // kind of vision sees it. It captures both loop variables by reference, so
                        // it is valid only within this pass.
                        const auto seen = [&](const QString& name) {
                            return ColourSpace::simulate(*CssColour::parse(palette->value(name)), vision);
                        };
                        const CssColour bg = seen(u"--bg"_s), card = seen(u"--card"_s),
                                        ink = seen(u"--ink"_s), blue = seen(u"--blue"_s);
                        // Names seed, vision and --blue in the failure text. Without it, a failure
                        // deep in these loops could not be traced to its case.
                        const QString where = u"%1 %2 %3"_s.arg(seed.hex(), ColourVision::name(vision),
                                                                palette->value(u"--blue"_s));
                        QVERIFY2(ContrastCheck::ratio(ink, bg) >= 7, qPrintable(where));
                        QVERIFY2(ContrastCheck::ratio(ink, card) >= 7, qPrintable(where));
                        QVERIFY2(ContrastCheck::ratio(blue, card) >= 3, qPrintable(where));
                        QVERIFY2(ContrastCheck::ratio(ColourSpace::simulate(white, vision), blue) >= 4.5,
                                 qPrintable(where));
                    }
                }
            }
        }
        // 24 hues, from 0 to 345 in steps of 15, times 3 pairs of lightness and chroma. The count
        // guards against loops that run short and so pass without checking.
        QCOMPARE(seeds, 72);
    }

    // "Another one like this": each variation moves the hue into a family of its own or the
    // chroma, keeps the lightness, and meets every target as the theme it came from does.
    void variationsMoveTheColourAndKeepTheTargets()
    {
        for (const QString& text : {u"#3A6FE0"_s, u"#C71585"_s, u"#2E8B57"_s, u"#808080"_s}) {
            const CssColour seed = *CssColour::parse(text);
            const ColourSpace::Lch base = lchOf(text);
            QList<std::pair<double, double>> hues{{base.h, base.C}}; // and chroma
            for (int k = 1; k <= 6; ++k) {
                const CssColour moved = ThemeGenerator::variationSeed(seed, k);
                QCOMPARE(ThemeGenerator::variationSeed(seed, k), moved); // the same every time
                const ColourSpace::Lch lch = lchOf(moved.hex());
                QVERIFY2(std::abs(lch.L - base.L) < 0.01, qPrintable(text + u' ' + moved.hex()));
                if (base.C > 0.05) {
                    for (const auto& [hue, chroma] : std::as_const(hues))
                        QVERIFY2(hueDistance(hue, lch.h) >= 20 || std::abs(chroma - lch.C) >= 0.05,
                                 qPrintable(text + u' ' + moved.hex()));
                    hues.append({lch.h, lch.C});
                }
                const ThemeGenerator::Result result = ThemeGenerator::generate(moved);
                QCOMPARE(result.unmet, QStringList());
                QCOMPARE(ColourVision::belowTargetWhenSimulated(result.light, result.dark), QStringList());
                for (const Palette* palette : {&result.light, &result.dark})
                    QCOMPARE(ContrastFix::failing(*palette), QList<qsizetype>());
            }
        }
    }

    // As many as the command gives (24), no two alike, nor like the seed: steps of 47° met again
    // after 23, the 21st and 24th 0.002 apart in OKLab; golden-angle steps left neighbours 0.007
    // apart. Seeds too light or dark to hold them at their lightness move only as far as needed.
    void twentyFourVariationsAreAllApart()
    {
        const auto apart = [](const CssColour& a, const CssColour& b) {
            const ColourSpace::Lab x = ColourSpace::oklab(ColourSpace::fromCss(a));
            const ColourSpace::Lab y = ColourSpace::oklab(ColourSpace::fromCss(b));
            return std::hypot(x.L - y.L, x.a - y.a, x.b - y.b);
        };
        for (const char* text :
             {"#3A6FE0", "#C71585", "#2E8B57", "#6182B8", "#C9A227", "#E0533A", "#8A4FD8", "#777799",
              "#00FFFF", "#FF0000", "#808080", "#FFFF00", "#0000FF", "#F2F3F5", "#111111"}) {
            const CssColour seed = *CssColour::parse(QString::fromLatin1(text));
            QList<CssColour> seeds{seed};
            seeds += ThemeGenerator::variationSeeds(seed, 24);
            QCOMPARE(seeds.size(), 25);
            // The first ones the same however many are asked for, one by one as the window asks.
            QCOMPARE(ThemeGenerator::variationSeeds(seed, 3), seeds.mid(1, 3));
            QCOMPARE(ThemeGenerator::variationSeed(seed, 24), seeds.last());
            for (qsizetype i = 0; i < seeds.size(); ++i) {
                for (qsizetype j = i + 1; j < seeds.size(); ++j)
                    QVERIFY2(apart(seeds[i], seeds[j]) >= 0.05,
                             qPrintable(u"%1: %2 and %3, %4"_s.arg(QString::fromLatin1(text))
                                            .arg(i)
                                            .arg(j)
                                            .arg(apart(seeds[i], seeds[j]))));
            }
        }
    }

    void theSeedsHueCarriesAndTheSameSeedGivesTheSameTheme_data()
    {
        QTest::addColumn<QString>("seed");
        // All of these are clearly coloured. A grey would have no hue to carry over and could not
        // be compared below.
        for (const char* seed : {"#FF0000", "#0000FF", "#FFFF00", "#3A6FE0", "#2E8B57", "#C71585"})
            QTest::newRow(seed) << QString::fromLatin1(seed);
    }
    void theSeedsHueCarriesAndTheSameSeedGivesTheSameTheme()
    {
        QFETCH(QString, seed);
        const ColourSpace::Lch wanted = lchOf(seed);
        const ThemeGenerator::Result result = ThemeGenerator::generate(*CssColour::parse(seed));
        for (const Palette* palette : {&result.light, &result.dark}) {
            // One strong colour and two faint tints, so the hue is shown to reach the backgrounds
            // and not only the accent.
            for (const QString& name : {u"--blue"_s, u"--soft2"_s, u"--bg"_s}) {
                const ColourSpace::Lch got = lchOf(palette->value(name));
                // Hex rounding moves the hue of faint tints more than that of strong colours.
                QVERIFY2(hueDistance(got.h, wanted.h) < (name == u"--blue"_s ? 6 : 25),
                         qPrintable(name + u' ' + palette->value(name)));
            }
        }
        // A second run from a freshly parsed seed must match in whole palettes, which rules out
        // randomness or state left by the first run.
        const ThemeGenerator::Result again = ThemeGenerator::generate(*CssColour::parse(seed));
        QCOMPARE(again.light, result.light);
        QCOMPARE(again.dark, result.dark);
    }

    void aKeptSeedIsBlueExactlyAndWhatItCannotMeetIsSaid()
    {
        // A mid blue meets every target as it is.
        ThemeGenerator::Result result = ThemeGenerator::generate(*CssColour::parse(u"#3A6FE0"_s), true);
        // The second argument, true, asks for the seed to be kept. White on this blue is about
        // 4.64:1, just over the 4.5:1 that chip text needs.
        QCOMPARE(result.light.value(u"--blue"_s), u"#3A6FE0"_s);
        QCOMPARE(result.dark.value(u"--blue"_s), u"#3A6FE0"_s);
        QCOMPARE(result.unmet, QStringList());

        // Yellow is too light for white chip text and for headings on a light card.
        result = ThemeGenerator::generate(*CssColour::parse(u"yellow"_s), true);
        QCOMPARE(result.light.value(u"--blue"_s), u"#FFFF00"_s);
        // Yellow misses both targets in light mode but only the chip text in dark mode, since it
        // stands out on a dark card. The card ratio is lower than the white one because the light
        // card is slightly darker than white.
        QCOMPARE(result.unmet, QStringList({u"浅色：标题 --blue / --card 1.06:1，低于 3:1"_s,
                                            u"浅色：标签 白字 / --blue 1.07:1，低于 4.5:1"_s,
                                            u"深色：标签 白字 / --blue 1.07:1，低于 4.5:1"_s}));

        // Near-black headings vanish on a dark card; body text still meets its target.
        result = ThemeGenerator::generate(*CssColour::parse(u"#101010"_s), true);
        // White on #101010 is about 19:1, so the chip text passes in both modes and the dark
        // heading is the only miss.
        QCOMPARE(result.unmet.size(), 1);
        QVERIFY(result.unmet.first().startsWith(u"深色：标题 --blue / --card"_s));
    }
};

QTEST_APPLESS_MAIN(TestThemeGenerator)
#include "test_theme_generator.moc"

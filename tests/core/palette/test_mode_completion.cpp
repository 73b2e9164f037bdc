#include "support/ColourMeasures.h"

#include "core/colour/ColourSpace.h"
#include "core/palette/ColourVision.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/ModeCompletion.h"
#include "core/palette/PaletteReferences.h"
#include "core/palette/TargetSearch.h"
#include "core/palette/ThemeGenerator.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// "#" for a hex, else the function's name.
QString form(const QString& value)
{
    return value.startsWith(u'#') ? u"#"_s : value.section(u'(', 0, 0).toLower();
}

} // namespace

class TestModeCompletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One mode in, the other out: every target met as every reader sees it, each colour's hue
    // kept, ground and text where they belong.
    void theOtherModeMeetsTheTargets_data()
    {
        QTest::addColumn<Palette>("palette");
        QTest::addColumn<Appearance>("from");
        for (const char* seed : {"#3A6FE0", "#E0533A", "#2E9E5B", "#8A4FD8", "#C9A227", "#777777"}) {
            const ThemeGenerator::Result made =
                ThemeGenerator::generate(*CssColour::parse(QString::fromLatin1(seed)));
            QTest::addRow("generated dark %s", seed) << made.dark << Appearance::Dark;
            QTest::addRow("generated light %s", seed) << made.light << Appearance::Light;
        }
        QTest::newRow("Dracula (Base16, dark)")
            << Palette{{u"--bg"_s, u"#282A36"_s},     {u"--card"_s, u"#363447"_s},
                       {u"--field"_s, u"#363447"_s},  {u"--soft2"_s, u"#44475A"_s},
                       {u"--line"_s, u"#6272A4"_s},   {u"--muted"_s, u"#9EA8C7"_s},
                       {u"--ink"_s, u"#F8F8F2"_s},    {u"--blue"_s, u"#80BFFF"_s},
                       {u"--red"_s, u"#FF5555"_s},    {u"--orange"_s, u"#FFB86C"_s},
                       {u"--yellow"_s, u"#F1FA8C"_s}, {u"--green"_s, u"#50FA7B"_s},
                       {u"--cyan"_s, u"#8BE9FD"_s},   {u"--purple"_s, u"#FF79C6"_s},
                       {u"--brown"_s, u"#00F769"_s}}
            << Appearance::Dark;
        QTest::newRow("Solarized (Base16, light)")
            << Palette{{u"--bg"_s, u"#FDF6E3"_s},    {u"--card"_s, u"#EEE8D5"_s}, {u"--line"_s, u"#93A1A1"_s},
                       {u"--muted"_s, u"#839496"_s}, {u"--ink"_s, u"#657B83"_s},  {u"--blue"_s, u"#268BD2"_s},
                       {u"--red"_s, u"#DC322F"_s},   {u"--green"_s, u"#859900"_s}}
            << Appearance::Light;
        QTest::newRow("shadcn names, oklch, dark") << Palette{{u"--background"_s, u"oklch(0.145 0 0)"_s},
                                                              {u"--foreground"_s, u"oklch(0.985 0 0)"_s},
                                                              {u"--card"_s, u"oklch(0.205 0 0)"_s},
                                                              {u"--primary"_s, u"oklch(0.62 0.19 259.8)"_s},
                                                              {u"--border"_s, u"oklch(1 0 0 / 10%)"_s},
                                                              {u"--radius"_s, u"0.625rem"_s},
                                                              {u"--bg"_s, u"var(--background)"_s},
                                                              {u"--ink"_s, u"var(--foreground)"_s},
                                                              {u"--blue"_s, u"var(--primary)"_s},
                                                              {u"--line"_s, u"var(--border)"_s}}
                                                   << Appearance::Dark;
        QTest::newRow("light, rgb and hsl") << Palette{{u"--bg"_s, u"rgb(250, 248, 245)"_s},
                                                       {u"--card"_s, u"#fff"_s},
                                                       {u"--ink"_s, u"hsl(220 15% 20%)"_s},
                                                       {u"--blue"_s, u"hsl(340 70% 45%)"_s},
                                                       {u"--accent"_s, u"#0f766e"_s}}
                                            << Appearance::Light;
        // No card: the pairs on it cannot be measured, and count against nothing; the chips'
        // white on --blue still can, and meets its target.
        QTest::newRow("light, no card") << Palette{{u"--bg"_s, u"#FFFFFF"_s},
                                                   {u"--ink"_s, u"#1C1F24"_s},
                                                   {u"--muted"_s, u"#5F6672"_s},
                                                   {u"--blue"_s, u"#6182B8"_s}}
                                        << Appearance::Light;
    }
    void theOtherModeMeetsTheTargets()
    {
        QFETCH(Palette, palette);
        QFETCH(Appearance, from);
        const Appearance to = from == Appearance::Light ? Appearance::Dark : Appearance::Light;
        const Palette made = ModeCompletion::complete(palette, from);

        QCOMPARE(made.keys(), palette.keys());
        QVERIFY2(ThemeGenerator::unmet(to, made).isEmpty(),
                 qPrintable(ThemeGenerator::unmet(to, made).join(u'\n')));
        QVERIFY(TargetSearch::pairsMeetForAll(made, {{0, 7}, {1, 7}}));
        QVERIFY(TargetSearch::pairsMeetForAll(made, {{2, 3}, {3, 4.5}}));
        QVERIFY(ContrastCheck::previewPairs(made).at(3).ratio); // the chips are always measured
        if (const std::optional<CssColour> muted =
                CssColour::parse(PaletteReferences::value(made, u"--muted"_s))) {
            for (const QString& ground : {u"--bg"_s, u"--card"_s}) {
                if (const std::optional<CssColour> under =
                        CssColour::parse(PaletteReferences::value(made, ground)))
                    QVERIFY(ContrastCheck::ratio(*muted, *under) >= TargetSearch::mutedTarget);
            }
        }
        // The ground is on the right side: dark under a dark mode, light under a light one.
        const double ground = lchOf(PaletteReferences::value(made, u"--bg"_s)).L;
        QVERIFY(to == Appearance::Dark ? ground < 0.35 : ground > 0.85);

        for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
            const QString before = entry.value();
            const QString after = made.value(entry.key());
            if (!CssColour::parse(before)) {
                QCOMPARE(after, before); // references and other values copied as they are
                continue;
            }
            // Written as it was: the function, or a hex.
            QCOMPARE(form(after), form(before));
            const ColourSpace::Lch was = lchOf(before);
            const ColourSpace::Lch is = lchOf(after);
            if (was.C >= 0.04 && is.C >= 0.04)
                QVERIFY2(hueDistance(was.h, is.h) <= 4,
                         qPrintable(u"%1: %2 → %3"_s.arg(entry.key(), before, after)));
        }
    }

    // An accent keeps its colour and its character: darker than the text in a light scheme, it
    // used to go white in the dark one (and --blue grey from there); solarized's yellow, drawn
    // the same in both of its modes, went brown.
    void accentsKeepTheirColour()
    {
        const Palette material{{u"--bg"_s, u"#FAFAFA"_s},     {u"--ink"_s, u"#80CBC4"_s},
                               {u"--red"_s, u"#E53935"_s},    {u"--orange"_s, u"#F76D47"_s},
                               {u"--yellow"_s, u"#FFB62C"_s}, {u"--green"_s, u"#91B859"_s},
                               {u"--cyan"_s, u"#39ADB5"_s},   {u"--blue"_s, u"#6182B8"_s},
                               {u"--purple"_s, u"#7C4DFF"_s}, {u"--brown"_s, u"#8D6E63"_s}};
        const Palette dark = ModeCompletion::complete(material, Appearance::Light);
        for (const QString& accent : material.keys()) {
            if (accent == u"--bg"_s || accent == u"--ink"_s)
                continue;
            const ColourSpace::Lch was = lchOf(material.value(accent));
            const ColourSpace::Lch is = lchOf(dark.value(accent));
            QVERIFY2(is.C >= 0.04 && is.L < 0.97, qPrintable(accent + u' ' + dark.value(accent)));
            QVERIFY2(hueDistance(was.h, is.h) <= 4, qPrintable(accent + u' ' + dark.value(accent)));
        }
        const Palette solarized{{u"--bg"_s, u"#002B36"_s},
                                {u"--ink"_s, u"#93A1A1"_s},
                                {u"--yellow"_s, u"#B58900"_s},
                                {u"--blue"_s, u"#268BD2"_s}};
        const Palette light = ModeCompletion::complete(solarized, Appearance::Dark);
        QVERIFY2(std::abs(lchOf(light.value(u"--yellow"_s)).L - lchOf(u"#B58900"_s).L) < 0.1,
                 qPrintable(light.value(u"--yellow"_s)));
    }

    // A completed mode completed again comes back near where it started: the roles hold both ways.
    void thereAndBack()
    {
        const ThemeGenerator::Result made = ThemeGenerator::generate(*CssColour::parse(u"#3A6FE0"_s));
        const Palette light = ModeCompletion::complete(
            ModeCompletion::complete(made.light, Appearance::Light), Appearance::Dark);
        for (const QString& name : {u"--bg"_s, u"--card"_s, u"--ink"_s}) {
            const ColourSpace::Lab a =
                ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(made.light.value(name))));
            const ColourSpace::Lab b =
                ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(light.value(name))));
            QVERIFY2(ColourSpace::deltaE(a, b) < 0.06, qPrintable(name));
        }
    }
};

QTEST_APPLESS_MAIN(TestModeCompletion)
#include "test_mode_completion.moc"

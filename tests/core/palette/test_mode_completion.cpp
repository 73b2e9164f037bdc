/*
 * Checks that completing a theme from one mode yields a usable palette for the other. Palettes
 * that are generated, written out by hand or drawn in both modes go through
 * ModeCompletion::complete, and the results are measured for contrast targets, lightness, hue,
 * chroma and the way each value is written. The drawn families also supply a reference, since the
 * author's own other mode is at hand to compare with. Colours are compared in OKLCH or OKLab,
 * where L runs from 0 to 1.
 */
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
    // Cuts at the first bracket, so "hsl(220 15% 20%)" gives "hsl" and "rgb(250, 248, 245)" gives
    // "rgb". A value with no bracket comes back whole, in lower case.
    return value.startsWith(u'#') ? u"#"_s : value.section(u'(', 0, 0).toLower();
}

// Families drawn here in both modes as scheme authors draw them: grounds, texts and the eight
// accents of a Base16 scheme, each with a ground hue, an accent lightness and a chroma of its
// own. Slots: bg card soft2 line muted ink red orange yellow green cyan blue purple brown.
struct DrawnFamily {
    const char* name;
    const char* light;
    const char* dark;
};
// Each string holds fourteen hex colours without "#", parted by single spaces, in the order of
// drawnSlots. A new family needs all fourteen in both modes, because drawnPalette pairs them with
// the slots by position alone.
constexpr DrawnFamily drawnFamilies[] = {
    {"paper",
     "FBF4E6 FFFBF4 F1E7D2 D7D0C3 787162 2C2820 B14E49 BA6826 AB9017 3B8841 008B91 2E69B2 8058AB 825841",
     "1F1A10 27241E 352D1C 474236 9F9788 E3DDD2 E47C75 ED9658 DEC358 73C076 00C9D1 64A1EE B88FE6 A77B63"},
    {"harbour",
     "E6F4FF F6FBFF CFE9FC C0D0DD 5A6C79 19232A A94F4A B0652A 9D8519 3E8343 00858A 2E64A6 7955A0 79543F",
     "0B1820 192026 172B3A 313F49 8295A3 CCDAE4 D87972 E5955D E3CA69 7FC581 3ACED6 69A1E8 B691E1 9E7660"},
    {"ember",
     "FFE9E2 FFF6F3 FAD5C8 DAC1B9 765D54 291B17 B33736 B95E00 A58A00 097F23 007E84 005BB4 7945AB 7C4A2D",
     "1D0D07 221814 391E15 49352F A0857C EDD9D2 E3645E EF852E E5C226 5BBE62 00C2CA 4693F1 B07BE6 A16C4E"},
    {"moss",
     "EBF5E9 F8FEF6 DAEAD7 CAD4C8 687265 20261F AC5853 B26D3A A48E36 4D8B50 009298 3F70AD 8463A8 7D5A47",
     "131B12 1F231E 263223 3A4238 8E998B D5DDD4 E18881 E79E6B E1CA74 8ACA8B 4ECCD3 74A7E8 BB99E3 A8836E"},
    {"pastel",
     "F9F7FF FFFFFF EDE8F8 D9D5E0 76727E 2F2D33 B1736E B98562 B4A46A 6D996E 4FA1A5 5F82B0 917AAD 886E60",
     "201E25 29282D 34303D 49464F A09CA8 E6E3EC E09E97 E7B18C E1D195 9ECC9E 83D4D8 8FB4E4 C3ABE1 AD9283"},
    {"neon",
     "F1F5FF FDFDFF DFE7FF C9D1E5 61687E 161A26 CC272E CA6800 BB9C00 009B29 00999F 0066C8 8E47CD 90502A",
     "080C1A 13161E 192037 2F3545 8992A9 E1E8F9 F4514F FF8505 FDD500 59DE65 00DFE8 4499FF BC78FF BD7953"},
    {"granite",
     "EEEEEE F8F8F8 E1E1E1 CACACA 636363 1B1B1B 944A46 A16336 998538 417843 007E84 345F95 715391 6C4D3C",
     "141414 1D1D1D 262626 3A3A3A 8F8F8F E1E1E1 CF7F79 DC9A6C D8C477 82BC83 56C4CA 73A1DC B395D7 A07E6B"},
    {"dune",
     "FBE8D3 FFF3E6 F5D9B9 D3C1AC 735F49 2D2215 A64C47 B0652A 9D8519 3B8040 008287 2E64A6 7955A0 79543F",
     "271A09 2D251B 412B0F 514230 A38E77 E4D5C4 D5766F DE8F57 D6BD5C 72B875 1DBEC5 6098DE AD87D7 9E7660"},
    {"glacier",
     "E2FAFF F5FEFF C6F1F9 BFDADF 56757A 182A2D AF5B56 B5703D AA943D 4D8B50 00888E 3D6DAA 8463A8 83604C",
     "031A1E 152224 052F35 2A4246 7C9CA2 CDE3E7 DE857E E79E6B E1CA74 87C788 52D0D6 77ABEC BB99E3 AB8671"},
    {"rosewood",
     "FFEDEF FFF8F9 FCDBDF DDC7CA 796265 2A1E1F AB413E B45C03 A28700 298033 008287 1D60AD 794DA5 7B4F36",
     "1E0F11 231A1B 392125 49383A A48B8E E8D6D8 E5756E ED914C E4C64F 71C575 00C9D1 5FA1F3 B689E7 A6775D"},
    {"ink",
     "F9FCFF FFFFFF E7F0F8 D6DBE1 595E64 0F1215 A12F2F A85500 977E00 107823 00787D 0053A5 7241A0 73452B",
     "06090D 101214 181E24 2D3135 878D93 EBEFF4 ED756E F99549 EDCC48 6ECA73 00D0D9 60A7FF C190F6 B27F63"},
    {"meadow",
     "F2F4E1 FCFDF1 E6E7CB CECFBD 6C6E5A 24251A B75B55 BD7138 B09733 448A48 008F95 3D73B6 8863B0 855F49",
     "1B1C0E 24251C 2F3019 434434 969782 DBDCCD EA8881 EF9F67 E6CD6D 82C984 3FD1D9 75AEF5 C09AEB B18871"},
};

// The order matters twice: it names the colours in the strings above, and
// completionDrawsAsAuthorsDo takes everything from --red to the end as an accent. A ground or text
// slot added after --red would be judged as an accent.
const QStringList drawnSlots = {u"--bg"_s,   u"--card"_s, u"--soft2"_s,  u"--line"_s,   u"--muted"_s,
                                u"--ink"_s,  u"--red"_s,  u"--orange"_s, u"--yellow"_s, u"--green"_s,
                                u"--cyan"_s, u"--blue"_s, u"--purple"_s, u"--brown"_s};

// Turns one mode's string into a palette by matching the nth colour to the nth slot, so "FBF4E6
// FFFBF4 …" gives --bg #FBF4E6 and --card #FFFBF4.
Palette drawnPalette(const char* values)
{
    // An extra space would give an empty part and shift every later colour by one slot.
    const QStringList hex = QString::fromLatin1(values).split(u' ');
    Palette palette;
    for (qsizetype at = 0; at < drawnSlots.size(); ++at)
        palette.insert(drawnSlots.at(at), u'#' + hex.at(at));
    // The strings carry no colour for --field, so it shares the card's.
    palette.insert(u"--field"_s, palette.value(u"--card"_s));
    return palette;
}

// Takes its argument by value, so sorting leaves the caller's list in its order. The list must not
// be empty: size() is unsigned, and size() - 1 would wrap.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // The two indices meet for an odd count and straddle the middle for an even one: 5 values use
    // 2 and 2, 96 values use 47 and 48.
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

} // namespace

// Each test treats completion as a black box: a palette and the mode it belongs to go in, and only
// the returned palette is measured. No fixture state is shared between the tests.
class TestModeCompletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One mode in, the other out: every target met as every reader sees it, each colour's hue
    // kept, ground and text where they belong.
    void theOtherModeMeetsTheTargets_data()
    {
        QTest::addColumn<Palette>("palette");
        QTest::addColumn<Appearance>("from");
        // Each seed gives two rows, one completed from the dark half of the generated theme and
        // one from the light half. The last seed is a pure grey, which has no hue to keep.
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
        // The source itself misses the targets: its --ink on --bg is about 4.1:1, while the
        // completed mode must reach 7:1. Carrying the source's contrast over unchanged would fail
        // this row.
        QTest::newRow("Solarized (Base16, light)")
            << Palette{{u"--bg"_s, u"#FDF6E3"_s},    {u"--card"_s, u"#EEE8D5"_s}, {u"--line"_s, u"#93A1A1"_s},
                       {u"--muted"_s, u"#839496"_s}, {u"--ink"_s, u"#657B83"_s},  {u"--blue"_s, u"#268BD2"_s},
                       {u"--red"_s, u"#DC322F"_s},   {u"--green"_s, u"#859900"_s}}
            << Appearance::Light;
        // The preview names are references here, so the colours that must change are --background,
        // --foreground and the others they point to, while var(...) and --radius must come back
        // untouched. --border adds a translucent colour.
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
        // Mixes notations, so each colour must return in its own: rgb() as rgb(), hsl() as hsl(),
        // hex as hex. --accent is a colour outside the preview's usual names and is held to the
        // same rule.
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
        // The checks apply to the mode that was made, not the one given, so both unmet and the
        // ground test take this value.
        const Appearance to = from == Appearance::Light ? Appearance::Dark : Appearance::Light;
        const Palette made = ModeCompletion::complete(palette, from);

        // Nothing may be added or dropped, so a palette without --card must not gain one.
        QCOMPARE(made.keys(), palette.keys());
        QVERIFY2(ThemeGenerator::unmet(to, made).isEmpty(),
                 qPrintable(ThemeGenerator::unmet(to, made).join(u'\n')));
        // Each entry is a preview pair's index and its target ratio: pair 0 is --ink on --bg, pair
        // 2 is --blue on --card, and pair 3 is white on --blue.
        QVERIFY(TargetSearch::pairsMeetForAll(made, {{0, 7}, {1, 7}}));
        QVERIFY(TargetSearch::pairsMeetForAll(made, {{2, 3}, {3, 4.5}}));
        // A pair that cannot be measured counts against nothing, so without this line the 4.5:1
        // check above could pass with no ratio behind it.
        QVERIFY(ContrastCheck::previewPairs(made).at(3).ratio); // the chips are always measured
        // Skipped for palettes without --muted, such as the shadcn row. The lookup goes through
        // PaletteReferences because a name may hold a var() reference, which CssColour cannot read
        // as a colour.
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
        // The limits leave a wide gap, so a mid-grey ground with L at 0.6 fails in either mode.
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
            // Hue says little about a near-grey, where a tiny channel change can swing it far, so
            // it is compared only when both colours have a chroma of at least 0.04. Losing chroma
            // altogether is therefore not caught here; the accent tests below check for that.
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
        // The text, #80CBC4, is a pale teal on a near-white ground, so accents such as --red and
        // --purple are darker than it. That is the unusual order this case is about.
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
            // Chroma catches an accent gone grey and lightness one gone white. Both are needed
            // before the hue check, since the hue of a washed-out colour would mean little.
            QVERIFY2(is.C >= 0.04 && is.L < 0.97, qPrintable(accent + u' ' + dark.value(accent)));
            QVERIFY2(hueDistance(was.h, is.h) <= 4, qPrintable(accent + u' ' + dark.value(accent)));
        }
        const Palette solarized{{u"--bg"_s, u"#002B36"_s},
                                {u"--ink"_s, u"#93A1A1"_s},
                                {u"--yellow"_s, u"#B58900"_s},
                                {u"--blue"_s, u"#268BD2"_s}};
        const Palette light = ModeCompletion::complete(solarized, Appearance::Dark);
        // #B58900 has an L of about 0.65, so the completed yellow must stay between roughly 0.55
        // and 0.75.
        QVERIFY2(std::abs(lchOf(light.value(u"--yellow"_s)).L - lchOf(u"#B58900"_s).L) < 0.1,
                 qPrintable(light.value(u"--yellow"_s)));
    }

    // Against families drawn in both modes: each mode completed from the other puts the accents
    // near where their authors put them, keeps their colour, and meets every target as every
    // reader sees it.
    void completionDrawsAsAuthorsDo()
    {
        // Keeps the sample from shrinking unnoticed, as the median below means less with fewer
        // families.
        QVERIFY(std::size(drawnFamilies) >= 12);
        for (const Appearance from : {Appearance::Light, Appearance::Dark}) {
            // Collected afresh for each direction, so a good result from light to dark cannot hide
            // a poor one from dark to light. Twelve families with eight accents give 96 values.
            std::vector<double> offBy;
            for (const DrawnFamily& family : drawnFamilies) {
                const Palette light = drawnPalette(family.light);
                const Palette dark = drawnPalette(family.dark);
                // The mode not given to complete() serves as the answer to compare with. The
                // references stay valid because both palettes live until the end of this pass.
                const Palette& source = from == Appearance::Light ? light : dark;
                const Palette& authors = from == Appearance::Light ? dark : light;
                const Palette made = ModeCompletion::complete(source, from);
                const QString which = QString::fromLatin1(family.name) +
                                      (from == Appearance::Light ? u" → dark"_s : u" → light"_s);
                QVERIFY2(TargetSearch::pairsMeetForAll(made, {{0, 7}, {1, 7}, {2, 3}, {3, 4.5}}),
                         qPrintable(which));
                // Starts at --red, index 6, and runs to --brown, index 13, which leaves out
                // grounds, line and texts.
                for (qsizetype at = drawnSlots.indexOf(u"--red"_s); at < drawnSlots.size(); ++at) {
                    const QString& accent = drawnSlots.at(at);
                    const ColourSpace::Lch was = lchOf(source.value(accent));
                    const ColourSpace::Lch is = lchOf(made.value(accent));
                    offBy.push_back(std::abs(is.L - lchOf(authors.value(accent)).L));
                    // Half the source's chroma, where sRGB holds that much at the new lightness.
                    const double room =
                        lchOf(ColourSpace::toCss(ColourSpace::reduceChroma({is.L, was.C, was.h})).hex()).C;
                    // The smaller of the two chromas sets the bar, because a colour cannot be
                    // asked for more than sRGB holds at its new lightness. With 0.16 in the source
                    // and room for 0.12, the result needs 0.12 / 2 - 0.005 = 0.055; the small
                    // allowance absorbs 8-bit rounding.
                    QVERIFY2(is.C >= std::min(was.C, room) / 2 - 0.005,
                             qPrintable(u"%1 %2: %3 → %4"_s.arg(which, accent, source.value(accent),
                                                                made.value(accent))));
                }
            }
            // A median lets single accents stray from the author's choice while holding the
            // typical one to 0.08 of L. The contrast and chroma checks above still apply to every
            // accent.
            QVERIFY2(median(offBy) <= 0.08, qPrintable(QString::number(median(offBy))));
        }
    }

    // A completed mode completed again comes back near where it started: the roles hold both ways.
    void thereAndBack()
    {
        const ThemeGenerator::Result made = ThemeGenerator::generate(*CssColour::parse(u"#3A6FE0"_s));
        // The inner call makes a dark palette from the light one, and the outer call must then be
        // told Dark, the mode of what it is given.
        const Palette light = ModeCompletion::complete(
            ModeCompletion::complete(made.light, Appearance::Light), Appearance::Dark);
        for (const QString& name : {u"--bg"_s, u"--card"_s, u"--ink"_s}) {
            const ColourSpace::Lab a =
                ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(made.light.value(name))));
            const ColourSpace::Lab b =
                ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(light.value(name))));
            // The distance is in OKLab units, where black to white is 1, so 0.06 allows a slight
            // shift but no change of role. Accents are left out of this check.
            QVERIFY2(ColourSpace::deltaE(a, b) < 0.06, qPrintable(name));
        }
    }
};

// Runs without any application object, so code reached from these tests must not rely on
// QCoreApplication. The .moc include below is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_APPLESS_MAIN(TestModeCompletion)
#include "test_mode_completion.moc"

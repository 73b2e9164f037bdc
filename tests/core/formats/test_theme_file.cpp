#include "support/TestData.h"

#include "core/formats/CssTheme.h"
#include "core/formats/DesignTokens.h"
#include "core/formats/ShadcnRegistry.h"
#include "core/formats/ThemeFile.h"
#include "core/formats/WebCss.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/PaletteReferences.h"
#include "core/palette/PaletteText.h"
#include "core/palette/ThemeCheck.h"
#include "core/palette/ThemeDiff.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The colours are bare HSL channels without hsl(), both blocks sit inside a layer, and --radius is
// set for light only. None of the names is one of the page's own variables.
const QByteArray shadcn =
    "@layer base {\n  :root {\n    --background: 0 0% 100%;\n    --foreground: 222.2 84% 4.9%;\n"
    "    --card: 0 0% 100%;\n    --primary: 221.2 83.2% 53.3%;\n    --border: 214.3 31.8% 91.4%;\n"
    "    --muted-foreground: 215.4 16.3% 46.9%;\n    --destructive: 0 84.2% 60.2%;\n"
    "    --radius: 0.5rem;\n  }\n  .dark {\n    --background: 222.2 84% 4.9%;\n"
    "    --foreground: 210 40% 98%;\n    --card: 222.2 84% 4.9%;\n"
    "    --primary: 217.2 91.2% 59.8%;\n    --border: 217.2 32.6% 17.5%;\n"
    "    --muted-foreground: 215 20.2% 65.1%;\n    --destructive: 0 62.8% 30.6%;\n  }\n}\n";

// shadcn/ui as its themes are shared: --muted a faint ground, --muted-foreground the secondary
// text, text on the primary colour of its own, and a variable drawn from --muted.
const QByteArray shadcnMuted =
    ":root {\n  --background: oklch(1 0 0);\n  --foreground: oklch(0.145 0 0);\n"
    "  --primary: oklch(0.205 0 0);\n  --primary-foreground: oklch(0.985 0 0);\n"
    "  --muted: oklch(0.97 0 0);\n  --muted-foreground: oklch(0.556 0 0);\n"
    "  --border: oklch(0.922 0 0);\n  --ring: oklch(0.708 0 0);\n  --sidebar-accent: var(--muted);\n}\n"
    ".dark {\n  --background: oklch(0.145 0 0);\n  --foreground: oklch(0.985 0 0);\n"
    "  --primary: oklch(0.922 0 0);\n  --primary-foreground: oklch(0.205 0 0);\n"
    "  --muted: oklch(0.269 0 0);\n  --muted-foreground: oklch(0.708 0 0);\n"
    "  --border: oklch(1 0 0 / 10%);\n  --ring: oklch(0.556 0 0);\n  --sidebar-accent: var(--muted);\n}\n";

// Runs the whole check again on each call and looks at the kind alone, so wording and number of
// findings do not matter.
bool hasFinding(const ThemePack& pack, const QString& kind)
{
    const QList<ThemeCheck::Finding> found = ThemeCheck::check(pack);
    return std::any_of(found.cbegin(), found.cend(),
                       [&kind](const ThemeCheck::Finding& f) { return f.kind == kind; });
}

} // namespace

class TestThemeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A web theme styles the page: the page's variables point at the web names, the preview's
    // pairs have ratios, and check no longer calls it a theme for another page.
    void webNamesStyleThePage()
    {
        // The plain CSS reader is the baseline: it leaves the web names unlinked, so the finding
        // is present and the first preview pair has no ratio. Without this step the later checks
        // could pass for no reason.
        const Result<CssTheme::Read> raw = CssTheme::read(shadcn, u"globals"_s);
        QVERIFY(raw);
        QVERIFY(hasFinding(raw->pack, u"no-page-variable"_s));
        QVERIFY(!ContrastCheck::previewPairs(raw->pack.light).first().ratio);

        const Result<ThemeFile::Contents> read = ThemeFile::read(shadcn, u"globals.css"_s);
        QVERIFY(read);
        const ThemePack& pack = read->themes.first();
        // Both palettes get the same var() text, yet each resolves it against its own values, so
        // one link serves light and dark.
        for (const Palette* palette : {&pack.light, &pack.dark}) {
            QCOMPARE(palette->value(u"--bg"_s), u"var(--background)"_s);
            QCOMPARE(palette->value(u"--ink"_s), u"var(--foreground)"_s);
            QCOMPARE(palette->value(u"--blue"_s), u"var(--primary)"_s);
            QCOMPARE(palette->value(u"--line"_s), u"var(--border)"_s);
            QCOMPARE(palette->value(u"--muted"_s), u"var(--muted-foreground)"_s);
            QCOMPARE(palette->value(u"--red"_s), u"var(--destructive)"_s);
        }
        // The web variable keeps its name, and its bare channels are wrapped in hsl() to make a
        // usable colour.
        QCOMPARE(pack.light.value(u"--background"_s), u"hsl(0 0% 100%)"_s);
        QVERIFY(!hasFinding(pack, u"no-page-variable"_s));
        QVERIFY(ContrastCheck::previewPairs(pack.dark).first().ratio);
        // The dark block sets 98% lightness against 4.9%, so a high ratio is expected once var()
        // is followed to those values.
        QVERIFY(ContrastCheck::previewPairs(pack.dark).first().ratio > 10);
        QVERIFY(read->notes.contains(
            u"按网页变量名补上晨册页面的变量：--bg → --background、--ink → --foreground、--line → --border、"
            u"--muted → --muted-foreground、--blue → --primary、--red → --destructive（这些行写作 var(…)，删去即还原）"_s));
    }

    // Where a web vocabulary means something else by a page variable, the page gets its own
    // meaning and the author's value stays under a name of its own: shadcn/ui's --muted is a
    // ground, the page's secondary text. A web name that is a width maps onto no colour.
    void thePageReadsWebNamesInItsOwnMeaning()
    {
        const Result<ThemeFile::Contents> read = ThemeFile::read(shadcnMuted, u"globals.css"_s);
        QVERIFY(read);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.light.value(u"--muted"_s), u"var(--muted-foreground)"_s);
        QCOMPARE(pack.light.value(u"--muted-surface"_s), u"oklch(0.97 0 0)"_s);
        QCOMPARE(pack.dark.value(u"--muted-surface"_s), u"oklch(0.269 0 0)"_s);
        QCOMPARE(pack.light.value(u"--sidebar-accent"_s), u"var(--muted-surface)"_s);
        QVERIFY(read->notes.contains(u"--muted 在这套网页变量里是底色，晨册页面用它显示次要文字：原值移到 "
                                     u"--muted-surface，--muted 改为 var(--muted-foreground)"_s));
        const auto secondary = [](const ThemePack& theme) {
            const QList<ThemeCheck::Finding> found = ThemeCheck::check(theme);
            return std::any_of(found.cbegin(), found.cend(),
                               [](const ThemeCheck::Finding& f) { return f.variable == u"--muted"_s; });
        };
        QVERIFY(!secondary(pack));
        QVERIFY(*ContrastCheck::secondaryText(pack.light).ratio > 4.5);
        // As it was read before: the ground as secondary text, which check now tells.
        ThemePack asBefore = pack;
        asBefore.light.insert(u"--muted"_s, u"oklch(0.97 0 0)"_s);
        QVERIFY(secondary(asBefore));

        // Read again, the moved palette stays as it is.
        const Result<ThemeFile::Contents> again = ThemeFile::read(CssTheme::write(pack), u"x.css"_s);
        QVERIFY(again);
        QCOMPARE(again->themes.first().light, pack.light);

        const Result<ThemeFile::Contents> widths =
            ThemeFile::read(":root { --background: #fff; --foreground: #111; --border: 1px; "
                            "--border-color: #ddd; }",
                            u"w.css"_s);
        QVERIFY(widths);
        QCOMPARE(widths->themes.first().light.value(u"--line"_s), u"var(--border-color)"_s);
    }

    // A web theme out to a web project's stylesheet and back is the same theme: its own values
    // are written where it has them, the page's variables only fill what it lacks.
    void aWebStylesheetKeepsTheThemesOwnValues()
    {
        const Result<ThemeFile::Contents> read = ThemeFile::read(shadcnMuted, u"globals.css"_s);
        QVERIFY(read);
        const ThemePack& pack = read->themes.first();
        const QByteArray web = WebCss::write(pack);
        for (const char* line : {"  --muted: oklch(0.97 0 0);", "  --muted-foreground: oklch(0.556 0 0);",
                                 "  --primary-foreground: oklch(0.205 0 0);", "  --ring: oklch(0.556 0 0);",
                                 "  --border: oklch(1 0 0 / 10%);"})
            QVERIFY2(web.contains(line), line);
        QVERIFY(!web.contains("--muted-surface"));
        // What the sheet adds for a web project (each *-foreground, --input…) comes back too;
        // every variable of the theme stands for what it stood for. So it does from a registry
        // item, which holds the same declarations.
        const auto standsAsItDid = [](const ThemePack& before, const QByteArray& written,
                                      const QString& name) {
            const Result<ThemeFile::Contents> back = ThemeFile::read(written, name);
            QVERIFY2(back, qPrintable(back.text));
            for (Appearance mode : {Appearance::Light, Appearance::Dark}) {
                const Palette& was = before.palette(mode);
                const Palette& is = back->themes.first().palette(mode);
                QCOMPARE(is.isEmpty(), was.isEmpty());
                for (const QString& variable : was.keys())
                    QCOMPARE(PaletteReferences::value(is, variable), PaletteReferences::value(was, variable));
            }
        };
        standsAsItDid(pack, web, u"x.web.css"_s);
        const QByteArray item = ShadcnRegistry::write(pack);
        QVERIFY(item.contains("\"type\": \"registry:style\""));
        QVERIFY(item.contains("\"muted-foreground\": \"oklch(0.556 0 0)\""));
        standsAsItDid(pack, item, u"x.json"_s);
        QCOMPARE(ThemeFile::read(item, u"x.json"_s)->kind, ThemeFile::Kind::Registry);

        // A theme of the page's own variables gets the web names drawn from them, and those no
        // web name stands for under their own; read back, each stands for what it did.
        ThemePack own;
        own.name = u"晨雾 & Co"_s;
        own.light = PaletteText::defaultLight();
        own.light.insert(u"--orange"_s, u"#D9822B"_s);
        const QByteArray drawn = WebCss::write(own);
        QVERIFY(drawn.contains("  --muted-foreground: #8C929C;"));
        QVERIFY(drawn.contains("  --primary-foreground: #ffffff;"));
        QVERIFY(drawn.contains("  --field: #FAFBFC;"));
        QVERIFY(drawn.contains("  --orange: #D9822B;"));
        QVERIFY(!drawn.contains("  --bg:"));
        const Result<ThemeFile::Contents> ownBack = ThemeFile::read(drawn, u"own.web.css"_s);
        QVERIFY(ownBack);
        for (const QString& name : own.light.keys())
            QCOMPARE(PaletteReferences::value(ownBack->themes.first().light, name),
                     PaletteReferences::value(own.light, name));
        const QByteArray ownItem = ShadcnRegistry::write(own);
        QVERIFY(ownItem.contains("\"name\": \"co\""));
        QVERIFY(ownItem.contains("\"title\": \"晨雾 & Co\""));
        QVERIFY(!ownItem.contains("\"dark\""));
        const Result<ThemeFile::Contents> itemBack = ThemeFile::read(ownItem, u"own.json"_s);
        QVERIFY(itemBack);
        QCOMPARE(itemBack->themes.first().name, own.name);
        for (const QString& name : own.light.keys())
            QCOMPARE(PaletteReferences::value(itemBack->themes.first().light, name),
                     PaletteReferences::value(own.light, name));
    }

    // A sheet of named themes is a bundle of them, each in its mode: from the selector below a
    // mode's class, from `color-scheme`, or a light and a dark selector of one name.
    void namedThemesAreABundle()
    {
        const QByteArray sheet =
            ".theme-zinc { --background: #ffffff; --foreground: #09090b; }\n"
            ".dark .theme-zinc { --background: #09090b; --foreground: #fafafa; }\n"
            "[data-theme=cupcake] { color-scheme: light; --color-base-100: #faf7f5; --bg: #faf7f5; --ink: "
            "#291334; }\n"
            "[data-theme=dracula] { color-scheme: dark; --bg: #282a36; --ink: #f8f8f2; }\n"
            "[data-theme=github-light] { --bg: #ffffff; --ink: #1f2328; }\n"
            "[data-theme=github-dark] { --bg: #0d1117; --ink: #e6edf3; }\n";
        const Result<ThemeFile::Contents> read = ThemeFile::read(sheet, u"themes.css"_s);
        QVERIFY(read);
        QVERIFY(read->bundle());
        QStringList names;
        QSet<QString> ids;
        for (const ThemePack& pack : read->themes) {
            names.append(pack.name);
            ids.insert(pack.id);
        }
        QCOMPARE(names, (QStringList{u"theme-zinc"_s, u"cupcake"_s, u"dracula"_s, u"github"_s}));
        QCOMPARE(ids.size(), 4);
        const ThemePack& zinc = read->themes.at(0);
        QCOMPARE(zinc.light.value(u"--background"_s), u"#ffffff"_s);
        QCOMPARE(zinc.dark.value(u"--background"_s), u"#09090b"_s);
        QCOMPARE(zinc.dark.value(u"--bg"_s), u"var(--background)"_s);
        QCOMPARE(read->themes.at(1).light.value(u"--bg"_s), u"#faf7f5"_s);
        QVERIFY(read->themes.at(1).dark.value(u"--bg"_s) != u"#faf7f5"_s); // completed
        QCOMPARE(read->themes.at(2).dark.value(u"--bg"_s), u"#282a36"_s);
        QVERIFY(!read->themes.at(2).light.isEmpty());
        QCOMPARE(read->themes.at(3).light.value(u"--bg"_s), u"#ffffff"_s);
        QCOMPARE(read->themes.at(3).dark.value(u"--bg"_s), u"#0d1117"_s);
        QVERIFY(read->notes.contains(u"4 个主题各有自己的选择器：theme-zinc、cupcake、dracula、github"_s));

        // One named theme alone is one theme, of that name.
        const Result<ThemeFile::Contents> one =
            ThemeFile::read("[data-theme=dracula] { --bg: #282a36; --ink: #f8f8f2; }", u"d.css"_s);
        QVERIFY(one);
        QVERIFY(!one->bundle());
        QCOMPARE(one->themes.first().name, u"dracula"_s);
        QCOMPARE(one->themes.first().light.value(u"--bg"_s), u"#282a36"_s);
    }

    // A theme as shadcn/ui's registry and the theme sites share it: its modes from cssVars,
    // channel triples as colours, the page's variables by meaning as for its stylesheet.
    void aRegistryItemIsATheme()
    {
        const QByteArray item =
            "{\"$schema\": \"https://ui.shadcn.com/schema/registry-item.json\", \"name\": \"ocean\","
            " \"title\": \"Ocean Breeze\", \"type\": \"registry:style\", \"cssVars\": {"
            "\"theme\": {\"radius\": \"0.5rem\"},"
            "\"light\": {\"background\": \"0 0% 100%\", \"foreground\": \"oklch(0.2 0.02 240)\","
            " \"muted\": \"oklch(0.97 0 0)\", \"muted-foreground\": \"oklch(0.45 0.02 240)\","
            " \"primary\": \"oklch(0.55 0.15 240)\"},"
            "\"dark\": {\"background\": \"oklch(0.15 0.02 240)\", \"foreground\": \"oklch(0.97 0 0)\","
            " \"muted\": \"oklch(0.27 0 0)\", \"muted-foreground\": \"oklch(0.72 0.02 240)\","
            " \"primary\": \"oklch(0.7 0.14 240)\"}}}";
        const Result<ThemeFile::Contents> read = ThemeFile::read(item, u"ocean.json"_s);
        QVERIFY2(read, qPrintable(read.text));
        QCOMPARE(read->kind, ThemeFile::Kind::Registry);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.name, u"Ocean Breeze"_s);
        QCOMPARE(pack.light.value(u"--background"_s), u"hsl(0 0% 100%)"_s);
        QCOMPARE(pack.dark.value(u"--radius"_s), u"0.5rem"_s);
        QCOMPARE(pack.light.value(u"--bg"_s), u"var(--background)"_s);
        QCOMPARE(pack.dark.value(u"--muted"_s), u"var(--muted-foreground)"_s);
        QCOMPARE(pack.dark.value(u"--muted-surface"_s), u"oklch(0.27 0 0)"_s);
        QVERIFY(!read->completed);
        QVERIFY(!ThemeFile::read("{\"cssVars\": {\"light\": {}}}", u"x.json"_s));
    }

    // Material Theme Builder's export: its roles as Material's own custom properties, and the
    // page's variables on them by meaning.
    void aMaterialExportIsATheme()
    {
        const QByteArray exported =
            "{\"description\": \"TYPE: CUSTOM\\nMaterial Theme Builder export\", \"seed\": \"#6750A4\","
            " \"schemes\": {"
            "\"light\": {\"primary\": \"#65558F\", \"surface\": \"#FDF7FF\", \"onSurface\": \"#1D1B20\","
            " \"onSurfaceVariant\": \"#49454E\", \"outlineVariant\": \"#CAC4CF\", \"error\": \"#BA1A1A\","
            " \"surfaceContainerLow\": \"#F8F1FA\"},"
            "\"dark\": {\"primary\": \"#CFBDFE\", \"surface\": \"#141218\", \"onSurface\": \"#E6E0E9\","
            " \"onSurfaceVariant\": \"#CAC4CF\", \"outlineVariant\": \"#49454E\", \"error\": \"#FFB4AB\","
            " \"surfaceContainerLow\": \"#1D1B20\"},"
            "\"light-high-contrast\": {\"primary\": \"#2A1F52\"}}}";
        const Result<ThemeFile::Contents> read = ThemeFile::read(exported, u"material-theme.json"_s);
        QVERIFY2(read, qPrintable(read.text));
        QCOMPARE(read->kind, ThemeFile::Kind::Material);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.name, u"material-theme"_s); // the builder's description is its own words
        QCOMPARE(pack.light.value(u"--md-sys-color-on-surface-variant"_s), u"#49454E"_s);
        for (const auto& [page, role] : {std::pair{u"--bg"_s, u"surface"_s},
                                         {u"--ink"_s, u"on-surface"_s},
                                         {u"--muted"_s, u"on-surface-variant"_s},
                                         {u"--line"_s, u"outline-variant"_s},
                                         {u"--blue"_s, u"primary"_s},
                                         {u"--red"_s, u"error"_s},
                                         {u"--card"_s, u"surface-container-low"_s}}) {
            QCOMPARE(pack.light.value(page), u"var(--md-sys-color-%1)"_s.arg(role));
            QCOMPARE(pack.dark.value(page), u"var(--md-sys-color-%1)"_s.arg(role));
        }
        QVERIFY(read->notes.contains(u"其余配色方案未导入：light-high-contrast"_s));
        QVERIFY(!read->completed);
    }

    // A value per colour scheme, and a priority, read as CSS means them.
    void lightDarkAndImportantReadAsCssMeansThem()
    {
        const Result<ThemeFile::Contents> read = ThemeFile::read(
            ":root { color-scheme: light dark; --bg: light-dark(#fff, #111) !important; "
            "--ink: light-dark(rgb(20, 20, 20), rgb(240, 240, 240)); --gap: light-dark(1px); }",
            u"ld.css"_s);
        QVERIFY(read);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.light.value(u"--bg"_s), u"#fff"_s);
        QCOMPARE(pack.dark.value(u"--bg"_s), u"#111"_s);
        QCOMPARE(pack.light.value(u"--ink"_s), u"rgb(20, 20, 20)"_s);
        QCOMPARE(pack.dark.value(u"--ink"_s), u"rgb(240, 240, 240)"_s);
        QCOMPARE(pack.light.value(u"--gap"_s), u"light-dark(1px)"_s); // not a pair: as written
        QVERIFY(!read->completed);                                    // both modes came from the file
    }

    // Pico's light palette is its own, not a copy of the dark one.
    void picoKeepsBothPalettes()
    {
        // The light selector itself contains the word "dark", inside :not(), and the dark one sits
        // in a media query without naming a theme. Sorting by that word alone would put #fff into
        // the dark palette.
        const QByteArray pico =
            ":root:not([data-theme=dark]),[data-theme=light]{--pico-background-color:#fff;"
            "--pico-color:#373c44;--pico-primary:#0172ad}"
            "@media only screen and (prefers-color-scheme:dark){:root:not([data-theme]){"
            "--pico-background-color:#13171f;--pico-color:#c2c7d0;--pico-primary:#01aaff}}";
        const Result<ThemeFile::Contents> read = ThemeFile::read(pico, u"pico.css"_s);
        QVERIFY(read);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.light.value(u"--pico-background-color"_s), u"#fff"_s);
        QCOMPARE(pack.dark.value(u"--pico-background-color"_s), u"#13171f"_s);
        QCOMPARE(pack.light.value(u"--bg"_s), u"var(--pico-background-color)"_s);
    }

    // One mode in, both out, whichever reader: a dark scheme and a dark-only sheet get a light palette.
    void theMissingModeIsCompleted()
    {
        const Result<ThemeFile::Contents> scheme =
            ThemeFile::read(testData(u"base16/harbour-classic.yaml"_s));
        QVERIFY(scheme);
        const ThemePack& dark = scheme->themes.first();
        QVERIFY(!dark.light.isEmpty());
        // The filled-in light palette must define exactly the variables the dark one has, no more
        // and no fewer.
        QCOMPARE(dark.light.keys(), dark.dark.keys());
        QVERIFY(
            scheme->notes.contains(u"没有浅色配色：已按深色补全浅色，色相不变，文字对比达到生成器的目标"_s));
        QVERIFY(!hasFinding(dark, u"one-mode-only"_s));

        const Result<ThemeFile::Contents> sheet = ThemeFile::read(
            "@media (prefers-color-scheme: dark) { :root { --bg: #111; --ink: #ddd; } }", u"d.css"_s);
        QVERIFY(sheet);
        // The dark value stays as written, while the light one must be different from it and not a
        // copy.
        QCOMPARE(sheet->themes.first().dark.value(u"--bg"_s), u"#111"_s);
        QVERIFY(sheet->themes.first().light.value(u"--bg"_s) != u"#111"_s);
    }

    // Through our stylesheet and our tokens and back, any theme is the same theme: a completed
    // Base16 one, one with a light palette only, one with references and odd names.
    void roundTripsAreExact_data()
    {
        QTest::addColumn<ThemePack>("pack");
        const Result<ThemeFile::Contents> scheme =
            ThemeFile::read(testData(u"base16/harbour-classic.yaml"_s));
        QTest::newRow("Base16, completed") << scheme->themes.first();
        ThemePack lightOnly;
        lightOnly.id = u"a"_s;
        // The dark palette stays empty and has to come back empty, so filling in a missing mode
        // must not touch this theme.
        lightOnly.light = PaletteText::defaultLight();
        QTest::newRow("light only") << lightOnly;
        const Result<ThemeFile::Contents> web = ThemeFile::read(shadcn, u"globals.css"_s);
        ThemePack withExtra = web->themes.first();
        // Nested braces, an at-rule and line breaks test that the extra CSS is carried as text and
        // not mistaken for palette rules.
        withExtra.extraCSS = u"@media print { body { color: black } }\n.a{}\n.b{}"_s;
        withExtra.packDescription = u"说明"_s;
        QTest::newRow("web names and extra CSS") << withExtra;
    }
    void roundTripsAreExact()
    {
        QFETCH(ThemePack, pack);
        const Result<ThemeFile::Contents> css = ThemeFile::read(CssTheme::write(pack), u"x.css"_s);
        QVERIFY(css);
        // The diff comes first because its lines name what changed when the test fails. The plain
        // comparison after it also covers whatever the diff might not report.
        QVERIFY2(ThemeDiff::compare(pack, css->themes.first()).equal(),
                 qPrintable(ThemeDiff::lines(ThemeDiff::compare(pack, css->themes.first())).join(u'\n')));
        QCOMPARE(css->themes.first(), pack);
        const Result<ThemeFile::Contents> tokens =
            ThemeFile::read(DesignTokens::write(pack), u"x.tokens.json"_s);
        QVERIFY(tokens);
        // The kind confirms that the token reader took the file, so the match below is not the
        // work of another JSON reader.
        QCOMPARE(tokens->kind, ThemeFile::Kind::Tokens);
        QCOMPARE(tokens->themes.first(), pack);
    }

    void aStylesheetRefusalSaysWhy()
    {
        const Result<ThemeFile::Contents> read = ThemeFile::read(".card { --bg: #fff; }", u"x.css"_s);
        QVERIFY(!read);
        // Only the start is compared: the general text, then the stylesheet's reason, with room
        // for more after it. A .card rule is no place for a palette, even though it sets --bg.
        QVERIFY(read.text.startsWith(ThemeFile::invalidText() + u"：样式表里没有配色"_s));
        // With no file name and JSON that is no theme, the general text stands alone with no
        // reason added.
        QCOMPARE(ThemeFile::read("{\"name\": 1}").text, ThemeFile::invalidText());
    }

    // The extension says what the author meant; the text decides only where it does not. Each
    // kind is read as its own format defines it, JSON by the one strict reader.
    void eachFileIsReadAsItsKind_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("kind"); // -1: refused
        QTest::addColumn<QString>("name");
        const QByteArray pico =
            "[data-theme=light], :root:not([data-theme=dark]) { --bg: #fff; --ink: #111; }\n";
        const QByteArray scheme = "scheme: \"Caf\\u00e9 \\x41\\N\\U0001F600\"\nauthor: \"A\"\n"
                                  "base00: \"f2f3f5\"\nbase05: \"1c1f24\"\nbase0D: \"2060c0\"\n";
        const QByteArray tokens = R"({"color": {"background": {"$type": "color", "$value": "#ffffff"}}})";
        using enum ThemeFile::Kind;
        QTest::newRow("a stylesheet opening with a selector")
            << u"page.css"_s << pico << int(Stylesheet) << u"page"_s;
        QTest::newRow("the same without a name") << QString() << pico << int(Stylesheet) << u"导入的样式表"_s;
        QTest::newRow("YAML escapes") << u"cafe.yaml"_s << scheme << int(Scheme) << u"Café A\u0085😀"_s;
        QTest::newRow("a YAML escape YAML does not define")
            << u"x.yml"_s << QByteArray(scheme).replace("\\x41", "\\q") << -1 << QString();
        QTest::newRow("a scheme not UTF-8")
            << u"x.yaml"_s << QByteArray(scheme).replace("A\"", "\xff\"") << -1 << QString();
        QTest::newRow("tokens") << u"x.tokens.json"_s << tokens << int(Tokens) << u"x.tokens"_s;
        QTest::newRow("tokens with a lone surrogate")
            << u"x.tokens.json"_s
            << QByteArray(tokens).replace("#ffffff\"", "#ffffff\", \"$description\": \"\\ud800\"") << -1
            << QString();
        QTest::newRow("tokens with a raw control character")
            << u"x.json"_s << QByteArray(tokens).replace("color\"", "col\tor\"") << -1 << QString();
        QTest::newRow("a stylesheet named .json") << u"x.json"_s << pico << -1 << QString();
        QTest::newRow("a scheme named .css") << u"x.css"_s << scheme << -1 << QString();
        ThemePack ours;
        ours.id = u"7d1c0a52-2222-4b44-9a00-5d1c1c1c1c1c"_s;
        ours.name = u"晨雾"_s;
        ours.light = PaletteText::defaultLight();
        QTest::newRow("our tokens") << u"x.tokens.json"_s << DesignTokens::write(ours) << int(Tokens)
                                    << ours.name;
        QTest::newRow("a theme's JSON")
            << u"x.json"_s << ThemePackCodec::encode(ours, false) << int(Theme) << ours.name;
        QTest::newRow("a resolver without its folder")
            << u"x.resolver.json"_s << QByteArray("{\"resolutionOrder\": []}") << -1 << QString();
    }

    // Past a limit a file is refused for it, naming it, before anything is made of the rest.
    void limitsAreCheckedBeforeTheWork()
    {
        QByteArray sheet = ":root {";
        for (int i = 0; i <= ThemeLimits::paletteEntries; ++i)
            sheet += "--v" + QByteArray::number(i) + ": #123456;";
        const Result<ThemeFile::Contents> css = ThemeFile::read(sheet + "}", u"x.css"_s);
        QVERIFY(!css);
        QVERIFY2(css.text.contains(u"超过 2000 个变量"_s), qPrintable(css.text));
        // Every name once, 2,000 of them, still comes in.
        QVERIFY(ThemeFile::read(QByteArray(sheet).replace("--v2000: #123456;", "") + "}", u"x.css"_s));

        QByteArray tokens = "{";
        for (int i = 0; i <= 8 * ThemeLimits::paletteEntries; ++i)
            tokens += (i ? ",\"t" : "\"t") + QByteArray::number(i) + "\":{\"$type\":\"number\",\"$value\":1}";
        const Result<ThemeFile::Contents> many = ThemeFile::read(tokens + "}", u"x.tokens.json"_s);
        QVERIFY(!many);
        QVERIFY2(many.text.contains(u"设计令牌超过 16000 个"_s), qPrintable(many.text));
    }

    void eachFileIsReadAsItsKind()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        QFETCH(QString, name);
        const Result<ThemeFile::Contents> read = ThemeFile::read(content, fileName);
        QCOMPARE(bool(read), kind >= 0);
        // Files given together are told apart by the same reading: another tool's tokens exactly
        // where read() takes them as such.
        const std::optional<ThemeFile::TokenPart> part = ThemeFile::tokenPart(content, fileName);
        const bool foreignTokens = read && read->kind == ThemeFile::Kind::Tokens &&
                                   !read->notes.constFirst().startsWith(u"绘匣导出"_s);
        QCOMPARE(part && !part->resolver, foreignTokens);
        QCOMPARE(part && part->resolver, fileName.contains(u"resolver"_s));
        if (!read) {
            QVERIFY2(read.text.startsWith(ThemeFile::invalidText()), qPrintable(read.text));
            return;
        }
        QCOMPARE(int(read->kind), kind);
        QCOMPARE(read->themes.constFirst().name, name);
    }
};

QTEST_APPLESS_MAIN(TestThemeFile)
#include "test_theme_file.moc"

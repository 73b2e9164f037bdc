/*
 * Checks the CSS form of a theme from both ends: a ThemePack written by CssTheme must read back
 * equal, and sheets laid out as web projects write them must give the right light and dark
 * palettes, extra CSS and notes. ThemeSelectors, which decides the mode or theme a selector or
 * media query stands for, is also tested directly on bare strings. A slot with a twin ending in
 * _data runs once per row of that twin, and QFETCH takes the values by column name. Many notes and
 * refusals are compared as exact text, so rewording one in the reader fails here. Each slot builds
 * its own input, so none depends on another having run.
 */
#include "core/formats/CssTheme.h"
#include "core/formats/ThemeSelectors.h"
#include "core/formats/WebCss.h"
#include "core/palette/PaletteText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCssTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What is written comes back whole: palettes, extra CSS as written, and the record's fields
    // from the header, a name that would close the comment included.
    void writtenThenReadIsTheSameTheme()
    {
        // Each awkward field stands for a way the round trip could go wrong: comment ends and line
        // breaks in the name, an ampersand, quotes and non-Latin text, and below them values with
        // commas, quotes and spaces.
        ThemePack pack;
        pack.id = u"0b7f3c52-1111-4b44-9a00-5d1c1c1c1c1c"_s;
        pack.name = u"晨雾 */ x\n第二行"_s;
        pack.author = u"Ada & 绘匣"_s;
        pack.packDescription = u"a \"quoted\" text"_s;
        pack.createdAt = u"2026-12-18T03:00:00Z"_s;
        pack.light = PaletteText::defaultLight();
        pack.light.insert(u"--shadow"_s, u"rgba(0, 0, 0, .25)"_s);
        pack.light.insert(u"--font"_s, u"\"Noto Serif\", serif"_s);
        // Bare channels must come back untouched from a sheet of our own. In a foreign sheet the
        // same text is turned into hsl(0 0% 100%), as the shadcn rows below expect.
        pack.light.insert(u"--triple"_s, u"0 0% 100%"_s);
        pack.dark = PaletteText::defaultDark();
        // The width query and the comment must survive here, because our own sheet returns its
        // extra CSS as written. A foreign sheet loses such a width query and only names it in the
        // notes.
        pack.extraCSS =
            u".card { letter-spacing: .02em; }\n@media (max-width: 600px) { .card { margin: 0 } }\n"
            u"/* a comment */ a{}"_s;
        const QByteArray css = CssTheme::write(pack);
        QVERIFY(css.startsWith("/* 晨雾 * / x 第二行 · Ada & 绘匣\n   lumora {\"id\":\"0b7f3c52-"));
        QVERIFY(css.contains(" */\n:root {\n  --bg: #F2F3F5;\n"));
        QVERIFY(css.contains("@media (prefers-color-scheme: dark) {\n  :root {\n    --bg: #13151A;\n"));
        const Result<CssTheme::Read> read = CssTheme::read(css, u"file-name"_s);
        QVERIFY(read);
        // The header is what marks a sheet as ours; the foreign sheets further down must report
        // false. The name in the record also wins over the "file-name" passed to read, or the
        // packs would differ.
        QVERIFY(read->ours);
        QCOMPARE(read->pack, pack);

        // An entry no declaration can hold rides in the header, and takes nothing after it with
        // it; a web project's sheet leaves it out.
        ThemePack unclosed = pack;
        // Each value would damage the sheet in its own way: an open bracket or string swallows the
        // semicolon after it, a brace opens a block, an open comment hides what follows, and a
        // bare semicolon ends the declaration early. Inserting under the same key replaces the
        // last value, so each pass tests one alone.
        for (const QString& value : {u"rgb(1, 2"_s, u"a{b"_s, u"x /* y"_s, u"\"open"_s, u"a;b"_s}) {
            unclosed.light.insert(u"--broken"_s, value);
            QVERIFY(!CssTheme::writable(u"--broken"_s, value));
            const QByteArray sheet = CssTheme::write(unclosed);
            // The two leading spaces matter: they match an indented declaration in :root, while
            // the same name inside the header record follows a quote and must not trip this check.
            QVERIFY(!sheet.contains("  --broken:"));
            QCOMPARE(CssTheme::read(sheet, u"x"_s)->pack, unclosed);
            QVERIFY(!WebCss::write(unclosed).contains("--broken"));
        }
        // A semicolon or brace inside a closed string is only text to CSS, so this value can be a
        // declaration, unlike a;b above.
        QVERIFY(CssTheme::writable(u"--quote"_s, u"\"a;b}\""_s));

        // Without a dark palette, no media query; read back, dark is empty again.
        pack.dark = {};
        // The extra CSS has a media query of its own, which would make the check for "@media"
        // below fail even with no dark palette.
        pack.extraCSS.clear();
        const QByteArray lightOnly = CssTheme::write(pack);
        QVERIFY(!lightOnly.contains("@media"));
        QCOMPARE(CssTheme::read(lightOnly, u"x"_s)->pack, pack);
    }

    // The ways web projects write dark values, plain rules kept, the rest named as left out.
    void readsTheCommonLayouts()
    {
        // Mixes what belongs in a palette with what does not. The :root inside the comment must be
        // ignored, and the semicolon and brace inside the --quote string must end neither the
        // declaration nor the block.
        const QByteArray css = "@charset \"utf-8\";\n"
                               "@import url(\"fonts.css\");\n"
                               "/* :root { --commented: #000; } */\n"
                               ":root {\n"
                               "  color-scheme: light dark;\n"
                               "  --bg: #fff;\n"
                               "  --ink: #111 !important;\n"
                               "  --quote: \"a;b}\";\n"
                               "  --empty: ;\n"
                               "}\n"
                               ".dark { --bg: #000; }\n"
                               "[data-theme=\"dark\"] { --ink: #eee; }\n"
                               "@media (prefers-color-scheme: dark) {\n"
                               "  :root { --line: #333; }\n"
                               "  .card { color: red; }\n"
                               "}\n"
                               "@media (max-width: 600px) { body { margin: 0 } }\n"
                               "@font-face { font-family: X; src: url(x.woff2); }\n"
                               "body { background: var(--bg); }\n"
                               "a:hover { color: var(--ink); }\n";
        const Result<CssTheme::Read> read = CssTheme::read(css, u"site"_s);
        QVERIFY(read);
        // The value "#111 !important" is stored as "#111". The property color-scheme has no
        // leading dashes, so it is no palette entry and stays behind in what is left of the :root
        // rule.
        QCOMPARE(read->pack.light,
                 (Palette{{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#111"_s}, {u"--quote"_s, u"\"a;b}\""_s}}));
        // One dark palette is gathered from three places: --bg from the class, --ink from the
        // attribute and --line from the media query.
        QCOMPARE(read->pack.dark,
                 (Palette{{u"--bg"_s, u"#000"_s}, {u"--ink"_s, u"#eee"_s}, {u"--line"_s, u"#333"_s}}));
        // An empty custom property is kept as written: a palette cannot hold it.
        QCOMPARE(
            read->pack.extraCSS,
            u":root {\n  color-scheme: light dark;\n  --empty: ;\n}\n\nbody { background: var(--bg); }\n\n"
            u"a:hover { color: var(--ink); }"_s);
        // The three rules counted as extra CSS are the rest of :root, body and a:hover. The .card
        // rule inside the dark query is named together with its query, since keeping it bare would
        // make it apply in light mode too.
        QCOMPARE(
            read->notes,
            (QStringList{
                u"浅色：3 个变量，取自 :root"_s,
                u"深色：3 个变量，取自 .dark、[data-theme=\"dark\"]、@media (prefers-color-scheme: dark)"_s,
                u"1 个值（如 --ink）去掉了 !important：它属于声明，不是颜色的一部分"_s,
                u"3 条规则放进额外 CSS"_s,
                u"略过：@charset \"utf-8\"、@import url(\"fonts.css\")、@media (prefers-color-scheme: dark) "
                u".card、@media (max-width: 600px)、@font-face"_s}));
    }

    // A sheet cut off inside a string, even just after a backslash, keeps the rule as written
    // and nothing beyond it.
    void aSheetCutOffInsideAStringKeepsWhatWasWritten_data()
    {
        QTest::addColumn<QString>("rule");
        // The C++ escapes leave a sheet ending in a quote and a single backslash, an escape with
        // no character after it. A scanner that steps over two characters at a backslash would run
        // past the end here.
        QTest::newRow("after a backslash") << u"a{content:\"\\"_s;
        QTest::newRow("unclosed string") << u"a{content:\"x"_s;
        // The brace sits inside a single-quoted string that is never closed, so it must not end
        // the block.
        QTest::newRow("brace inside") << u"a{content:'}\\"_s;
    }
    void aSheetCutOffInsideAStringKeepsWhatWasWritten()
    {
        QFETCH(QString, rule);
        // The :root rule comes first because a sheet without a palette is refused, and then there
        // would be no extra CSS to look at.
        const Result<CssTheme::Read> read = CssTheme::read((u":root{--bg:#fff}\n"_s + rule).toUtf8(), u"x"_s);
        QVERIFY(read);
        QCOMPARE(read->pack.light.value(u"--bg"_s), u"#fff"_s);
        QCOMPARE(read->pack.extraCSS.trimmed(), rule);
    }

    // What is left out is named a few times, then counted: a million stray statements make one
    // short note, not a million.
    void whatIsLeftOutIsNamedThenCounted()
    {
        const QByteArray sheet = ":root{--bg:#fff}\n@font-face{src:x}\n" +
                                 QByteArray("a;").repeated(1'000'000) + "\n@page{}\nb;c;";
        const Result<CssTheme::Read> read = CssTheme::read(sheet, u"s"_s);
        QVERIFY(read);
        // Five different names appear, listed in the order first met. The million repeats of "a"
        // add neither a second mention nor a count, because every name fits in the list.
        QCOMPARE(read->notes.last(), u"略过：@font-face、a、@page、b、c"_s);
        const QByteArray many =
            ":root{--bg:#fff}\n" + QByteArray("x1;x2;x3;x4;x5;x6;x7;x8;x9;x10;").repeated(100'000);
        const Result<CssTheme::Read> counted = CssTheme::read(many, u"s"_s);
        QVERIFY(counted);
        // Ten names repeated 100,000 times make 1,000,000 statements. The first eight are named
        // and the rest counted, repeats included: 1,000,000 - 8 = 999,992.
        QCOMPARE(counted->notes.last(), u"略过：x1、x2、x3、x4、x5、x6、x7、x8 等（另有 999992 处）"_s);
    }

    // Which palette a selector sets, as the popular projects write them.
    void selectorsNameTheirMode_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("insideDark"); // inside @media (prefers-color-scheme: dark)
        QTest::addColumn<QString>("sets");    // "light", "dark", "both" or ""
        const auto row = [](const char* tag, const QString& selector, bool dark, const QString& sets) {
            QTest::newRow(tag) << selector << dark << sets;
        };
        // The first two rows are the base case: a plain root selector names no mode itself, so it
        // takes the one around it, light outside a dark query and dark inside.
        row("root", u":root"_s, false, u"light"_s);
        row("root in dark query", u":root"_s, true, u"dark"_s);
        row("html, host", u"html, :host"_s, false, u"light"_s);
        row("where html (Open Props)", u":where(html)"_s, false, u"light"_s);
        row("Radix light", u":root, .light, .light-theme"_s, false, u"light"_s);
        row("Radix dark", u".dark, .dark-theme"_s, false, u"dark"_s);
        row("root.dark", u":root.dark"_s, false, u"dark"_s);
        row("html data-theme quoted", u"html[data-theme=\"dark\"]"_s, false, u"dark"_s);
        // Excluding dark leaves light, and the second part of the list agrees, so one mode
        // results. In the next row :not([data-theme]) rules out any theme attribute and names no
        // mode, so the surrounding query decides.
        row("Pico light", u":root:not([data-theme=dark]), [data-theme=light]"_s, false, u"light"_s);
        row("Pico dark query", u":root:not([data-theme])"_s, true, u"dark"_s);
        row("not dark class", u":root:not(.dark)"_s, false, u"light"_s);
        row("not light in dark query", u":root:not([data-theme=light])"_s, true, u"dark"_s);
        row("Bootstrap", u":root, [data-bs-theme=light]"_s, false, u"light"_s);
        row("Bootstrap dark", u"[data-bs-theme=dark]"_s, false, u"dark"_s);
        row("host dark", u":host(.dark)"_s, false, u"dark"_s);
        // The parts of this list disagree, so the declarations go to both palettes. A list whose
        // parts agree, such as the Radix rows, sets just one.
        row("both in one list", u":root, .dark"_s, false, u"both"_s);
        row("theme_dark", u".theme_dark"_s, false, u"dark"_s);
        // The last element is a card, so the values are set on part of the page and not on its
        // root. Taking them into the dark palette would spread them over the whole page.
        row("descendant", u".dark .card"_s, false, u""_s);
        row("a card", u".card"_s, false, u""_s);
        row("another theme", u"[data-theme=dracula]"_s, false, u""_s);
        row("hover", u":root:hover"_s, false, u""_s);
        row("universal", u"*"_s, false, u""_s);
        row("body", u"body"_s, false, u""_s);
        // A :not() with no element before it still counts as the page root here, while * and body
        // do not.
        row("bare not", u":not(.dark)"_s, false, u"light"_s);
        // Unlike a list naming both modes, one element that is dark and light at once contradicts
        // itself and sets neither palette.
        row("dark and light at once", u".dark.light"_s, false, u""_s);
        row("has", u":root:has(input[value=dark]:checked)"_s, false, u""_s);
    }
    void selectorsNameTheirMode()
    {
        QFETCH(QString, selector);
        QFETCH(bool, insideDark);
        QFETCH(QString, sets);
        // The second argument is the mode given by the surroundings; outside a dark query that is
        // Light, not an absent value.
        const ThemeSelectors::Modes modes =
            ThemeSelectors::of(selector, insideDark ? Appearance::Dark : Appearance::Light);
        // Both flags are tested first, since a selector that sets both would otherwise be reported
        // as light.
        const QString got = modes.light && modes.dark ? u"both"_s
                            : modes.light             ? u"light"_s
                            : modes.dark              ? u"dark"_s
                                                      : QString();
        QCOMPARE(got, sets);
    }

    // CSS nesting and custom media name modes as the rules they stand for do.
    void nestingAndCustomMediaNameTheirMode()
    {
        // Nested rules are read joined to their parent: &.dark inside :root acts as :root.dark and
        // gives the dark --bg, and the nested media query gives the dark --ink. --dark-scheme is
        // resolved through its @custom-media line. --unknown has no definition, so its block is
        // skipped and #999 must not replace #333.
        const QByteArray css = "@custom-media --dark-scheme (prefers-color-scheme: dark);\n"
                               ":root {\n  --bg: #fff;\n  --ink: #111;\n"
                               "  &.dark { --bg: #000; }\n"
                               "  @media (prefers-color-scheme: dark) { --ink: #eee; }\n"
                               "  .card { --bg: red; }\n}\n"
                               "@media (--dark-scheme) { :root { --line: #333; } }\n"
                               "@media (--unknown) { :root { --line: #999; } }\n";
        const Result<CssTheme::Read> read = CssTheme::read(css, u"nested"_s);
        QVERIFY(read);
        QCOMPARE(read->pack.light, (Palette{{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#111"_s}}));
        QCOMPARE(read->pack.dark,
                 (Palette{{u"--bg"_s, u"#000"_s}, {u"--ink"_s, u"#eee"_s}, {u"--line"_s, u"#333"_s}}));
        QVERIFY(read->pack.extraCSS.isEmpty()); // the nested card rule is left out, not unscoped
        QVERIFY(read->notes.constLast().contains(u":root { .card }"_s));
        QVERIFY(read->notes.constLast().contains(u"@media (--unknown)"_s));
    }

    // Which theme of several a selector sets, and in which mode when it says.
    void selectorsNameTheirTheme_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("name"); // empty: none
        QTest::addColumn<QString>("mode"); // "light", "dark" or "" when the selector does not say
        const auto row = [](const char* tag, const QString& selector, const QString& name,
                            const QString& mode) { QTest::newRow(tag) << selector << name << mode; };
        row("a theme class", u".theme-zinc"_s, u"theme-zinc"_s, {});
        // A descendant selector can still name a theme: the outer class gives the mode and the
        // inner one the name. When the inner class is no theme, as in ".dark .card" below, there
        // is no answer at all.
        row("below the dark class", u".dark .theme-zinc"_s, u"theme-zinc"_s, u"dark"_s);
        row("on the root", u":root.theme-rose"_s, u"theme-rose"_s, {});
        row("an attribute", u"[data-theme=cupcake]"_s, u"cupcake"_s, {});
        // A mode word at the end of the name is split off, so github-dark gives the name github in
        // dark mode. A sheet's light and dark variants can then share one name.
        row("its mode in its name", u"[data-theme=\"github-dark\"]"_s, u"github"_s, u"dark"_s);
        // The :has() part depends on which input is checked, yet it does not spoil the rule: the
        // plain attribute beside it still names cupcake.
        row("a chooser beside it",
            u":root:has(input.theme-controller[value=cupcake]:checked),[data-theme=cupcake]"_s, u"cupcake"_s,
            {});
        row("a mode only", u"[data-theme=dark]"_s, {}, {});
        row("a card", u".card"_s, {}, {});
        // Ending in a mode word is not enough. A button class is no theme, so neither a name nor a
        // mode may be taken from it.
        row("a button in light", u".btn-light"_s, {}, {});
        row("a card below dark", u".dark .card"_s, {}, {});
        // Two different names leave no single theme to answer with, so the result is none and not
        // the first of them.
        row("two themes in one rule", u"[data-theme=a], [data-theme=b]"_s, {}, {});
        row("a state", u".theme-zinc:hover"_s, {}, {});
        row("another attribute", u"[data-size=large]"_s, {}, {});
    }
    void selectorsNameTheirTheme()
    {
        QFETCH(QString, selector);
        QFETCH(QString, name);
        QFETCH(QString, mode);
        const std::optional<ThemeSelectors::Named> named = ThemeSelectors::named(selector);
        QCOMPARE(named ? named->name : QString(), name);
        // No theme at all and a theme without a stated mode both become an empty string, which is
        // why named is tested before its mode is looked at.
        const QString said = !named || !named->mode             ? QString()
                             : *named->mode == Appearance::Dark ? u"dark"_s
                                                                : u"light"_s;
        QCOMPARE(said, mode);
    }

    // A query names a mode only when the colour scheme is all it asks beyond a screen media type.
    // Letter case and spacing do not matter. With a width condition added, the rules hold only at
    // some sizes, so treating them as the dark palette would be wrong and the result is nullopt.
    void mediaQueriesNameTheirMode()
    {
        QCOMPARE(ThemeSelectors::ofMedia(u"@media (prefers-color-scheme: dark)"), Appearance::Dark);
        QCOMPARE(ThemeSelectors::ofMedia(u"@media only screen and (prefers-color-scheme: dark)"),
                 Appearance::Dark);
        QCOMPARE(ThemeSelectors::ofMedia(u"@media(prefers-color-scheme:light)"), Appearance::Light);
        QCOMPARE(ThemeSelectors::ofMedia(u"@MEDIA screen and (PREFERS-COLOR-SCHEME: DARK)"),
                 Appearance::Dark);
        QCOMPARE(ThemeSelectors::ofMedia(u"@media (prefers-color-scheme: dark) and (max-width: 600px)"),
                 std::nullopt);
        QCOMPARE(ThemeSelectors::ofMedia(u"@media print"), std::nullopt);
    }

    // Stylesheets as the projects publish them (cut down to a few variables each) read with the
    // right palettes.
    void readsTheProjectsForms_data()
    {
        QTest::addColumn<QByteArray>("css");
        QTest::addColumn<Palette>("light");
        QTest::addColumn<Palette>("dark");
        // The wide-gamut block sets --blue-1 again for the same selectors. It holds only on some
        // displays, so it must not overwrite #fbfdff, even though it comes later in the sheet.
        QTest::newRow("Radix Colors")
            << QByteArray(
                   ":root, .light, .light-theme {\n  --blue-1: #fbfdff;\n  --blue-9: #0090ff;\n}\n"
                   "@supports (color: color(display-p3 1 1 1)) {\n  @media (color-gamut: p3) {\n"
                   "    :root, .light, .light-theme { --blue-1: color(display-p3 0.986 0.992 0.999); }\n"
                   "  }\n}\n"
                   ".dark, .dark-theme {\n  --blue-1: #0d1520;\n  --blue-9: #0090ff;\n}\n")
            << Palette{{u"--blue-1"_s, u"#fbfdff"_s}, {u"--blue-9"_s, u"#0090ff"_s}}
            << Palette{{u"--blue-1"_s, u"#0d1520"_s}, {u"--blue-9"_s, u"#0090ff"_s}};
        // Minified text: no spaces around braces or colons, no semicolon after the last
        // declaration, and the media query directly after a closing brace.
        QTest::newRow("Open Props")
            << QByteArray(
                   ":where(html){--link:#1c7ed6;--surface-1:#fff;--shadow-strength:1%}"
                   "@media (prefers-color-scheme:dark){:where(html){--link:#74c0fc;--surface-1:#212529;"
                   "--shadow-strength:25%}}")
            << Palette{{u"--link"_s, u"#1c7ed6"_s},
                       {u"--shadow-strength"_s, u"1%"_s},
                       {u"--surface-1"_s, u"#fff"_s}}
            << Palette{{u"--link"_s, u"#74c0fc"_s},
                       {u"--shadow-strength"_s, u"25%"_s},
                       {u"--surface-1"_s, u"#212529"_s}};
        // Rules inside @layer are read as if they stood outside it. Bare triples become hsl()
        // colours, while 0.5rem is no triple and stays as it is. --radius is set only in :root, so
        // it is not copied into the dark palette.
        QTest::newRow("shadcn/ui before v4")
            << QByteArray(
                   "@tailwind base;\n@tailwind components;\n@layer base {\n  :root {\n"
                   "    --background: 0 0% 100%;\n    --foreground: 222.2 84% 4.9%;\n    --radius: 0.5rem;\n"
                   "  }\n  .dark {\n    --background: 222.2 84% 4.9%;\n    --foreground: 210 40% 98%;\n  "
                   "}\n}\n"
                   "@layer base {\n  * { @apply border-border; }\n  body { @apply bg-background "
                   "text-foreground; }\n}\n")
            << Palette{{u"--background"_s, u"hsl(0 0% 100%)"_s},
                       {u"--foreground"_s, u"hsl(222.2 84% 4.9%)"_s},
                       {u"--radius"_s, u"0.5rem"_s}}
            << Palette{{u"--background"_s, u"hsl(222.2 84% 4.9%)"_s},
                       {u"--foreground"_s, u"hsl(210 40% 98%)"_s}};
        // --color-background in @theme inline is a mapping to another variable and no palette
        // entry, and the .dark inside @custom-variant selects nothing. Colours already written as
        // oklch() are kept unchanged.
        QTest::newRow("shadcn/ui v4")
            << QByteArray("@import \"tailwindcss\";\n@custom-variant dark (&:is(.dark *));\n"
                          "@theme inline {\n  --color-background: var(--background);\n}\n"
                          ":root {\n  --background: oklch(1 0 0);\n}\n.dark {\n  --background: oklch(0.145 0 "
                          "0);\n}\n")
            << Palette{{u"--background"_s, u"oklch(1 0 0)"_s}}
            << Palette{{u"--background"_s, u"oklch(0.145 0 0)"_s}};
        // Dark values come twice, once from the query and once from the attribute, and must merge
        // into one palette without duplicates. The commas and fractions inside rgb() stay as
        // written.
        QTest::newRow("Pico")
            << QByteArray(
                   ":root:not([data-theme=dark]),[data-theme=light]{--pico-background-color:#fff;"
                   "--pico-color:#373c44}\n"
                   "@media only screen and (prefers-color-scheme:dark){:root:not([data-theme]){"
                   "--pico-background-color:rgb(19, 22.5, 30.5);--pico-color:#c2c7d0}}\n"
                   "[data-theme=dark]{--pico-background-color:rgb(19, 22.5, 30.5);--pico-color:#c2c7d0}")
            << Palette{{u"--pico-background-color"_s, u"#fff"_s}, {u"--pico-color"_s, u"#373c44"_s}}
            << Palette{{u"--pico-background-color"_s, u"rgb(19, 22.5, 30.5)"_s},
                       {u"--pico-color"_s, u"#c2c7d0"_s}};
        QTest::newRow("not dark, dark") << QByteArray(":root:not(.dark){--bg:#fff}.dark{--bg:#000}")
                                        << Palette{{u"--bg"_s, u"#fff"_s}} << Palette{{u"--bg"_s, u"#000"_s}};
        // The reader leaves dark empty when the sheet has none; it does not derive one from light.
        QTest::newRow("root and host, light only") << QByteArray(":root, :host { --bg: #fafafa; }")
                                                   << Palette{{u"--bg"_s, u"#fafafa"_s}} << Palette();
        QTest::newRow("Bootstrap")
            << QByteArray(
                   ":root,[data-bs-theme=light]{--bs-body-bg:#fff;--bs-body-color:#212529}"
                   "[data-bs-theme=dark]{color-scheme:dark;--bs-body-bg:#212529;--bs-body-color:#dee2e6}")
            << Palette{{u"--bs-body-bg"_s, u"#fff"_s}, {u"--bs-body-color"_s, u"#212529"_s}}
            << Palette{{u"--bs-body-bg"_s, u"#212529"_s}, {u"--bs-body-color"_s, u"#dee2e6"_s}};
        // One palette is enough for the sheet to be accepted, so an empty light palette is no
        // reason to refuse it.
        QTest::newRow("dark only") << QByteArray(
                                          "@media (prefers-color-scheme: dark) { :root { --bg: #111; } }")
                                   << Palette() << Palette{{u"--bg"_s, u"#111"_s}};
    }
    void readsTheProjectsForms()
    {
        QFETCH(QByteArray, css);
        QFETCH(Palette, light);
        QFETCH(Palette, dark);
        const Result<CssTheme::Read> read = CssTheme::read(css, u"site"_s);
        // When reading fails, text holds the reason, and it is printed so that a failing row
        // explains itself.
        QVERIFY2(read, qPrintable(read.text));
        QCOMPARE(read->pack.light, light);
        QCOMPARE(read->pack.dark, dark);
        QVERIFY(!read->ours);
    }

    // The Tailwind leftovers are named, not kept; the triples are said to be read as hsl().
    void shadcnNotes()
    {
        const QByteArray css = "@layer base { :root { --background: 0 0% 100%; } }\n@layer base { body { "
                               "@apply bg-background; } }\n"
                               "@theme inline { --color-background: var(--background); }";
        const Result<CssTheme::Read> read = CssTheme::read(css, u"globals"_s);
        QVERIFY(read);
        // The body rule holds nothing but @apply, so nothing remains to keep and it is named as
        // left out. A body rule with ordinary declarations goes to the extra CSS instead, as in
        // the common layouts above.
        QCOMPARE(read->pack.extraCSS, QString());
        QCOMPARE(read->notes, (QStringList{u"浅色：1 个变量，取自 :root"_s,
                                           u"1 个 HSL 通道值（如 --background）读作 hsl() 颜色"_s,
                                           u"略过：body、@theme inline"_s}));
    }

    // A sheet that sets no palette says what was looked for, and where custom properties were found.
    void refusalsSayWhy_data()
    {
        QTest::addColumn<QByteArray>("css");
        QTest::addColumn<QString>("why");
        // The fixed part of the refusal, shared by the rows below. Some append where custom
        // properties were found, so a change to this sentence has to be made here once.
        const QString lookedFor =
            u"样式表里没有配色：在 :root、html、:host、.dark、.light、[data-theme=…] 和 "
            u"prefers-color-scheme 媒体查询里都没有找到自定义属性（--名称: 值）"_s;
        // Not a stylesheet at all: no reason to add to the plain refusal.
        QTest::newRow("not UTF-8") << QByteArray(":root { --bg: \xff; }") << QString();
        QTest::newRow("no rule") << QByteArray("just some words") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("no custom property") << QByteArray("body { color: red; }") << lookedFor;
        QTest::newRow("under a card") << QByteArray(".card { --bg: #fff; }")
                                      << lookedFor + u"；.card 里的自定义属性不属于页面根或明暗模式"_s;
        // The selector is a page root, so there is no misplaced selector to report; it is the
        // width condition that keeps the values out of a palette.
        QTest::newRow("width query only")
            << QByteArray("@media (max-width: 600px) { :root { --bg: #fff; } }") << lookedFor;
        // Nesting no theme has, as a hostile sheet would: refused, without exhausting the stack.
        QTest::newRow("layers nested 200000 deep")
            << QByteArray("@layer{").repeated(200'000) + ":root{--bg:#fff}" << lookedFor;
        // The selector is quoted shortened. ":root:not(" has 10 characters, so six repeats make
        // 60, and the first 59 followed by the ellipsis give a quote of 60 characters.
        QTest::newRow(":not() nested 200000 deep")
            << QByteArray(":root:not(").repeated(200'000) + ".dark" + QByteArray(")").repeated(200'000) +
                   "{--bg:#fff}"
            << lookedFor + u"；"_s + u":root:not("_s.repeated(6).first(59) +
                   u"… 里的自定义属性不属于页面根或明暗模式"_s;
    }
    void refusalsSayWhy()
    {
        QFETCH(QByteArray, css);
        QFETCH(QString, why);
        const Result<CssTheme::Read> read = CssTheme::read(css, u"x"_s);
        QVERIFY(!read);
        QCOMPARE(read.text, why);
    }

    void notAThemeSheet_data()
    {
        QTest::addColumn<QByteArray>("css");
        QTest::newRow("no custom property") << QByteArray("body { color: red; }");
        // The text "--bg" and the braces are there, but the names are quoted JSON keys and not CSS
        // declarations, so no palette may come out of it.
        QTest::newRow("json") << QByteArray("{\"name\":\"x\",\"light\":{\"--bg\":\"#fff\"}}");
        QTest::newRow("empty") << QByteArray();
        // The byte FF never occurs in valid UTF-8, so the sheet is refused even though the rule
        // around it is well formed.
        QTest::newRow("not UTF-8") << QByteArray(":root { --bg: \xff; }");
        QTest::newRow("unclosed") << QByteArray(":root { --bg: #fff");
    }
    void notAThemeSheet()
    {
        QFETCH(QByteArray, css);
        const Result<CssTheme::Read> read = CssTheme::read(css, u"x"_s);
        // The branch depends on the row's tag. If the row is renamed without changing this text,
        // it falls through to the refusal check below and fails, since that sheet does read.
        if (QByteArray(QTest::currentDataTag()) == "unclosed") {
            // An unclosed block still reads to its end, as a browser would.
            QVERIFY(read);
            QCOMPARE(read->pack.light.value(u"--bg"_s), u"#fff"_s);
            return;
        }
        QVERIFY(!read);
    }
};

// These tests need no application object or event loop, so the main function creates none. The
// class is declared in a .cpp file, which is why the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestCssTheme)
#include "test_css_theme.moc"

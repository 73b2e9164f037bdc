/*
 * Feeds small palettes to ThemeCheck::check and compares what it reports. The packs come from
 * palette text or from the default palettes with a few variables replaced. Findings are flattened
 * to lines of mode, kind and message, so their wording and order count as well as their number.
 */
#include "core/palette/PaletteText.h"
#include "core/palette/ThemeCheck.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ThemePack themeWith(const QString& light, const QString& dark)
{
    ThemePack pack;
    pack.light = PaletteText::parsePalette(light);
    pack.dark = PaletteText::parsePalette(dark);
    return pack;
}

QStringList described(const QList<ThemeCheck::Finding>& findings)
{
    QStringList lines;
    for (const ThemeCheck::Finding& finding : findings)
        lines.append(ThemeCheck::modeName(finding.mode) + u' ' + finding.kind + u' ' + finding.message);
    return lines;
}

} // namespace

class TestThemeCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSoundThemeHasNothingToReport()
    {
        ThemePack pack;
        pack.light = PaletteText::defaultLight();
        pack.light.insert(u"--blue"_s, u"#2B5BC7"_s);
        pack.dark = PaletteText::defaultDark();
        pack.dark.insert(u"--blue"_s, u"#3F6AD8"_s);
        // Against this near-black card the dark --blue has about 3.9:1, and white on that blue
        // about 4.9:1, which clears 3:1 and 4.5:1.
        pack.dark.insert(u"--card"_s, u"#0C0E12"_s);
        // Secondary text as readable as body text is held to (the default one is fainter).
        pack.light.insert(u"--muted"_s, u"#5F6672"_s);
        pack.dark.insert(u"--muted"_s, u"#A3AAB5"_s);
        QCOMPARE(described(ThemeCheck::check(pack)), QStringList());
    }

    void eachKindOfFinding()
    {
        // --line refers to a name with no fallback and is reported; --soft has the fallback #eee,
        // so its undefined --none is not.
        ThemePack pack =
            themeWith(u"--bg: #F2F3F5\n--card: #fff\n--ink: #1C1F24\n--blue: #2B5BC7\n--gap: 12px\n--line: "
                      u"var(--rule)\n"
                      "--soft: var(--none, #eee)\n--only: #fff\n--muted: #4A4F57"_s,
                      u"--bg: #F2F3F5\n--card: #fff\n--ink: #999\n--blue: #2B5BC7\n--gap: 12px\n--line: "
                      u"#333\n--soft: #222\n"
                      u"--muted: #E2E4E8"_s);
        pack.dark.insert(u"bg"_s, u"#000"_s); // as a file may hold it
        const QStringList found = described(ThemeCheck::check(pack));
        // Light findings come before dark ones. Ratios are cut to two decimals, not rounded: #999
        // on #fff is about 2.849 and reads 2.84.
        const QStringList expected = {
            u"浅色 not-a-colour --gap 的值“12px”不是颜色"_s,
            u"浅色 undefined-var --line 引用了未定义的 --rule"_s,
            u"浅色 one-mode-only --only 只在浅色中定义"_s,
            u"深色 not-a-colour --gap 的值“12px”不是颜色"_s,
            u"深色 dropped “bg” 不是以 -- 开头的变量名，会被忽略"_s,
            u"深色 one-mode-only bg 只在深色中定义"_s,
            u"深色 dark-too-light 深色配色的 --bg 比 --ink 还亮"_s,
            u"深色 contrast 正文 --ink / --bg 2.56:1，低于 7:1"_s,
            u"深色 contrast 卡片正文 --ink / --card 2.84:1，低于 7:1"_s,
            u"深色 contrast 次要文字 --muted / --bg 1.14:1，低于 4.5:1"_s,
        };
        QCOMPARE(found, expected);
        // The flattened lines leave out variable and target, so they are checked here on one
        // finding.
        const ThemeCheck::Finding last = ThemeCheck::check(pack).constLast();
        QCOMPARE(last.variable, u"--muted"_s);
        QCOMPARE(last.target, std::optional(4.5));
    }

    // Without a dark palette the light one serves both, and is reported once.
    void aLightPaletteAloneIsCheckedOnce()
    {
        // #777 on white is about 4.48:1, below 7:1 on both --bg and --card: two findings, with
        // none repeated for dark.
        const ThemePack pack = themeWith(u"--bg: #fff\n--card: #fff\n--ink: #777\n--blue: #2B5BC7"_s, {});
        const QStringList found = described(ThemeCheck::check(pack));
        QCOMPARE(found.size(), 2);
        QVERIFY(found.at(0).startsWith(u"浅色 contrast 正文"_s));
    }
};

QTEST_GUILESS_MAIN(TestThemeCheck)
#include "test_theme_check.moc"

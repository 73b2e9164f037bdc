/*
 * Compares two theme packs and checks the printed list of differences, line by line and in order.
 * The second pack is a copy of the first with chosen edits, so whatever is not edited must stay
 * out of the list. Variable and contrast changes are listed per mode, followed by those of the
 * pack as a whole.
 */
#include "core/palette/PaletteText.h"
#include "core/palette/ThemeDiff.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestThemeDiff : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aThemeEqualsItself()
    {
        ThemePack pack;
        pack.light = PaletteText::defaultLight();
        pack.dark = PaletteText::defaultDark();
        QVERIFY(ThemeDiff::compare(pack, pack).equal());
        QCOMPARE(ThemeDiff::lines(ThemeDiff::compare(pack, pack)), QStringList());
    }

    void eachKindOfDifferenceInItsPlace()
    {
        ThemePack before;
        before.id = u"a1"_s;
        before.name = u"Mist"_s;
        before.author = QString();
        // The final line end does not start a third line: this text counts as 2 lines in the
        // expected output.
        before.extraCSS = u"p{margin:0}\nh1{margin:0}\n"_s;
        before.light = {{u"--bg"_s, u"#F2F3F5"_s},   {u"--card"_s, u"#FFFFFF"_s},  {u"--ink"_s, u"#1C1F24"_s},
                        {u"--blue"_s, u"#2B5BC7"_s}, {u"--muted"_s, u"#8C929C"_s}, {u"--gap"_s, u"12px"_s}};
        ThemePack after = before;
        after.name = u"Mist 2"_s;
        after.author = u"小林"_s;
        after.extraCSS = u"p{margin:0}"_s;
        // A signature is reported only as different, without its value.
        after.signature = u"00"_s;
        after.light.take(u"--muted"_s);
        after.light.insert(u"--accent"_s, u"#FF0000"_s);
        // Ink contrast falls too, but on the card it stays above 7:1 (about 16 to 12.6), so no
        // contrast line is expected for it.
        after.light.insert(u"--ink"_s, u"#333333"_s);
        after.light.insert(u"--blue"_s, u"#7FA8F5"_s);
        after.light.insert(u"--gap"_s, u"14px"_s);
        // No dark palette: both show the light one, so dark lists the same changes.
        const QStringList light = {
            u"+ --accent #FF0000"_s,
            u"--blue #2B5BC7 → #7FA8F5（ΔE 0.237）"_s,
            u"--gap 12px → 14px"_s,
            u"--ink #1C1F24 → #333333（ΔE 0.083）"_s,
            u"- --muted #8C929C"_s,
            u"标题 --blue / --card 6.13:1 AAA → 2.38:1 未达标"_s,
            u"标签 白字 / --blue 6.13:1 AA → 2.38:1 未达标"_s,
        };
        QStringList expected;
        for (const QString& mode : {u"浅色："_s, u"深色："_s}) {
            for (const QString& line : light)
                expected.append(mode + line);
        }
        expected += {u"名称：Mist → Mist 2"_s, u"作者：（空） → 小林"_s, u"额外 CSS：不同（2 行 → 1 行）"_s,
                     u"签名：不同"_s};
        const ThemeDiff::Result result = ThemeDiff::compare(before, after);
        QCOMPARE(ThemeDiff::lines(result), expected);
        QVERIFY(!result.equal());
        // Index 2 is --gap, after --accent and --blue. Its values are lengths, so there is no
        // colour distance to give.
        QVERIFY(!result.variables.at(2).deltaE); // not colours
    }
};

QTEST_APPLESS_MAIN(TestThemeDiff)
#include "test_theme_diff.moc"

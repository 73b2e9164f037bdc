/*
 * Checks CssColor::parse against a table of CSS texts, covering hex, rgb(), hsl() and colour
 * names, along with texts that must be refused. The result is compared through hex(), which writes
 * eight upper-case digits with alpha last, so one expected string covers all four channels. Since
 * hex() rounds, a separate test looks at the stored channels directly.
 */
#include "model/CssColor.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCssColor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex"); // empty: not a colour
        // Worked rows: #FFF8 doubles each digit into FF FF FF 88. In rgb(300, -20, 1e2) the
        // channels clamp to 255 and 0, and 1e2 is 100, hex 64. An alpha of .5 is 127.5 of 255 and
        // rounds up to 80. A hue of -120 wraps to 240, which is blue.
        const QList<std::pair<const char*, const char*>> cases = {
            // hex lengths: 4 digits are #rgba, not a short #rrggbb
            {"#FFF", "#FFFFFFFF"},
            {"#FFFF", "#FFFFFFFF"},
            {"#FFF8", "#FFFFFF88"},
            {"#3A6FE0", "#3A6FE0FF"},
            {"#3a6fe080", "#3A6FE080"},
            {"  #f2f3f5  ", "#F2F3F5FF"},
            {"#FFFFF", ""},
            {"#GGG", ""},
            {"# FFF", ""},
            {"#", ""},
            // rgb() with commas, spaces, percentages and alpha
            {"rgb(58, 111, 224)", "#3A6FE0FF"},
            {"rgb( 58 ,111 , 224 )", "#3A6FE0FF"},
            {"RGB(58,111,224)", "#3A6FE0FF"},
            {"rgba(0, 0, 0, .5)", "#00000080"},
            {"rgba(0,0,0,50%)", "#00000080"},
            {"rgb(0 0 0 / 50%)", "#00000080"},
            {"rgb(0 0 0/0.25)", "#00000040"},
            {"rgb(100%, 50%, 0%)", "#FF8000FF"},
            {"rgb(100% 128 0)", "#FF8000FF"},
            {"rgb(300, -20, 1e2)", "#FF0064FF"},
            {"rgba(255, 0, 0)", "#FF0000FF"},
            {"rgb(100%, 128, 0)", ""}, // commas want the channels alike
            {"rgb(0, 0)", ""},
            {"rgb(0 0 0 0)", ""},
            {"rgb(0, 0, 0 / 1)", ""},
            {"rgb(0,,0,0)", ""},
            {"rgb(0, 0, 0", ""},
            {"rgb (0, 0, 0)", ""},
            {"rgb(1., 0, 0)", ""},
            // hsl()
            {"hsl(0, 100%, 50%)", "#FF0000FF"},
            {"hsl(360, 100%, 50%)", "#FF0000FF"},
            {"hsl(-120, 100%, 50%)", "#0000FFFF"},
            {"hsl(120deg 100% 25%)", "#008000FF"},
            {"hsl(0.5turn, 100%, 50%)", "#00FFFFFF"},
            {"hsla(240, 100%, 50%, 0.5)", "#0000FF80"},
            {"hsl(240 100% 50% / 20%)", "#0000FF33"},
            {"hsl(0, 0%, 100%)", "#FFFFFFFF"},
            {"hsl(0, 100, 50)", ""}, // commas want percentages
            {"hsl(0, 100%)", ""},
            // names
            {"white", "#FFFFFFFF"},
            {"RebeccaPurple", "#663399FF"},
            {"  NAVY ", "#000080FF"},
            {"transparent", "#00000000"},
            {"Transparent", "#00000000"},
            {"notacolour", ""},
            // the rest of CSS that is no colour
            {"", ""},
            {"var(--bg)", ""},
            {"linear-gradient(#fff, #000)", ""},
            {"12px", ""},
            {"currentColor", ""},
            {"#fff !important", ""},
            {"rgb(0 0 0) red", ""},
        };
        for (const auto& [text, hex] : cases)
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(hex);
    }

    void parses()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        const std::optional<CssColor> colour = CssColor::parse(text);
        // A refused text gives a null QString, which Qt treats as equal to an empty one, so a
        // single comparison serves both outcomes.
        QCOMPARE(colour ? colour->hex() : QString(), hex);
    }

    void keepsFractionsUntilShown()
    {
        // Half of 255 is 127.5. A parser that rounded while reading would store 128, which hex()
        // alone could not tell apart, as both print as 80. With no alpha in the text, it is 1.
        const CssColor half = *CssColor::parse(u"rgb(50%, 50%, 50%)"_s);
        QCOMPARE(half.red, 127.5);
        QCOMPARE(half.alpha, 1.0);
    }
};

QTEST_GUILESS_MAIN(TestCssColor)
#include "test_css_color.moc"

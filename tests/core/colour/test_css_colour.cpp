#include "core/colour/ColourSpace.h"
#include "core/colour/CssColour.h"

#include <cmath>

#include <QTest>

using namespace Qt::StringLiterals;

class TestCssColour : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex"); // empty: not a colour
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
            // hwb()
            {"hwb(0 0% 0%)", "#FF0000FF"},
            {"hwb(120 0% 50%)", "#008000FF"},
            {"hwb(240deg 20% 20% / 0.5)", "#3333CC80"},
            {"hwb(0 60% 60%)", "#808080FF"}, // white and black past 100% make a grey
            // the conversion CSS gives, whiteness and blackness not clamped
            {"hwb(30 -10% 20%)", "#CC5900FF"},
            {"hwb(200 -20% -10%)", "#07AAFFFF"},
            {"hwb(0, 0%, 0%)", ""},
            // lab() and lch(): CIE Lab as CSS has it, D50
            {"lab(100 0 0)", "#FFFFFFFF"},
            {"lab(0% 0 0)", "#000000FF"},
            {"lab(54.29% 80.81 69.89)", "#FF0000FF"},
            {"lab(46.28% -47.55 48.59)", "#008000FF"},
            {"lab(46.28% -38.04% 38.872% / 25%)", "#00800040"},
            {"lch(54.29% 106.84 40.8555)", "#FF0000FF"},
            {"lch(50% 0 0)", "#777777FF"},
            {"lab(50, 0, 0)", ""},
            {"lab(50 0)", ""},
            // oklab() and oklch()
            {"oklab(1 0 0)", "#FFFFFFFF"},
            {"oklab(62.7955% 0.224863 0.125846)", "#FF0000FF"},
            {"oklab(0.452014 -8.11% -77.88%)", "#0000FFFF"},
            {"OKLCH(0.627955 0.257683 29.2339deg)", "#FF0000FF"},
            {"oklch(0.866440 0.295093 142.4953 / .5)", "#00FF0080"},
            {"oklch(0.5 0.1)", ""},
            // color(srgb …)
            {"color(srgb 1 0 0)", "#FF0000FF"},
            {"color(srgb 100% 50% 0% / 50%)", "#FF800080"},
            {"color(SRGB 0.2 0.4 0.6)", "#336699FF"},
            {"color(srgb 1, 0, 0)", ""},
            {"color(srgb)", ""},
            {"color(srgb 1 0)", ""},
            {"color(srgb 1 0 0 0)", ""},
            {"color(1 0 0)", ""},
            // color() in the other predefined spaces, mapped into sRGB as CSS maps for display
            {"color(display-p3 1 0 0)", "#FF0B0CFF"},
            {"color(display-p3 0.5 0.25 0.75)", "#893BC6FF"},
            {"color(Display-P3 100% 50% 0% / 0.5)", "#FF7D0080"},
            {"color(srgb-linear 1 0 0)", "#FF0000FF"},
            {"color(srgb-linear 0.2 0.2 0.2)", "#7C7C7CFF"},
            {"color(a98-rgb 0.5 0.5 0.5)", "#818181FF"},
            {"color(a98-rgb 0.1 0.9 0.3)", "#00D670FF"},
            {"color(prophoto-rgb 0.5 0.5 0.5)", "#929292FF"},
            {"color(prophoto-rgb 0.9 0.2 0.1)", "#FF4756FF"},
            // rec2020 by a pure 2.4 gamma, as CSS resolved in 2025 (colour.js 0.7 gives #0D0D0D)
            {"color(rec2020 0.5 0.5 0.5)", "#787878FF"},
            {"color(rec2020 0.1 0.1 0.1)", "#0D0D0DFF"},
            {"color(rec2020 0.2 0.8 0.4)", "#00C174FF"},
            {"color(rec2020 1 0 0)", "#FF494FFF"},
            {"color(display-p3-linear 0.2 0.2 0.2)", "#7C7C7CFF"},
            {"color(display-p3-linear 1 0 0)", "#FF0B0CFF"},
            {"color(xyz 0.5 0.5 0.5)", "#CCB7B4FF"},
            {"color(xyz-d65 0.5 0.5 0.5)", "#CCB7B4FF"},
            {"color(xyz-d50 0.5 0.5 0.5)", "#BEB9CFFF"},
            {"color(cmyk 0 0 0)", ""},
            // keywords match in ASCII case only: a long s or a Kelvin sign is no letter of theirs
            {"color(di\u017Fplay-p3 1 0 0)", ""},
            {"blac\u212A", ""},
            {"BLACK", "#000000FF"},
            {"#f\uFF46f", ""},
            // a comment is a space, inside a value too; one left open runs to the end
            {"rgb(1 /* g */ 2 3)", "#010203FF"},
            {"/* x */ #fff /* y */", "#FFFFFFFF"},
            {"rgb(1 2 3 /* open", ""},
            {"color(xyz 1, 0, 0)", ""},
            // "none": a missing component, zero when shown; not in the comma form
            {"rgb(none 0 0)", "#000000FF"},
            {"rgb(255 none 128 / 50%)", "#FF008080"},
            {"rgb(255 0 0 / none)", "#FF000000"},
            {"hsl(none 100% 50%)", "#FF0000FF"},
            {"hwb(none none none)", "#FF0000FF"},
            {"lab(none none none)", "#000000FF"},
            {"oklch(0.7 0.1 none)", "#D2849CFF"},
            {"oklch(0.7 0.1 NONE)", "#D2849CFF"},
            {"lch(60% 40 none / 0.25)", "#D0739240"},
            {"color(display-p3 none 1 none)", "#00FB29FF"},
            {"rgb(none, 0, 0)", ""},
            {"hsla(0, 100%, 50%, none)", ""},
            {"rgb(nothing 0 0)", ""},
            // numbers beyond range clamp where CSS clamps; a and b, which CSS does not clamp,
            // are mapped like any colour beyond the gamut
            {"rgb(1e999 0 0)", "#FF0000FF"},
            {"rgb(-1e999 1e-999 0)", "#000000FF"},
            {"rgb(0 0 0 / 1e999)", "#000000FF"},
            {"oklch(0.5 -0.1 30)", "#636363FF"},
            {"oklch(1e999 0.1 30)", "#FFFFFFFF"},
            {"oklab(0.5 1 0)", "#BB005EFF"},
            {"oklab(0.5 1e39 0)", "#BB005EFF"},
            {"oklab(0.5 1e300 0)", "#BB005EFF"},
            {"lab(50 1e200 -1e200)", "#FFFFFFFF"},
            {"color(srgb 1e308 1e308 1e308)", "#FFFFFFFF"},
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
        const std::optional<CssColour> colour = CssColour::parse(text);
        QCOMPARE(colour ? colour->hex() : QString(), hex);
    }

    // Beyond sRGB, a colour is shown within a just noticeable difference of its lightness and
    // hue, at a lower chroma.
    void colourBeyondSrgbKeepsItsLightnessAndHue()
    {
        for (const QString& text :
             {u"oklch(0.7 0.4 145)"_s, u"lch(50% 150 264)"_s, u"color(srgb 1.4 0.2 -0.3)"_s}) {
            const std::optional<CssColour> colour = CssColour::parse(text);
            QVERIFY2(colour, qPrintable(text));
            for (double channel : {colour->red, colour->green, colour->blue})
                QVERIFY(channel >= 0 && channel <= 255);
        }
        const ColourSpace::Lch seen = ColourSpace::oklch(
            ColourSpace::oklab(ColourSpace::fromCss(*CssColour::parse(u"oklch(0.7 0.4 145)"_s))));
        QVERIFY(std::abs(seen.h - 145) < 5 && std::abs(seen.L - 0.7) < 0.02 && seen.C < 0.4);
    }

    void keepsFractionsUntilShown()
    {
        const CssColour half = *CssColour::parse(u"rgb(50%, 50%, 50%)"_s);
        QCOMPARE(half.red, 127.5);
        QCOMPARE(half.alpha, 1.0);
    }
};

QTEST_GUILESS_MAIN(TestCssColour)
#include "test_css_colour.moc"

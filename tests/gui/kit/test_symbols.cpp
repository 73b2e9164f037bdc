/*
 * Tests the icons drawn by the program's own symbol code. Icons are rendered to images, and the
 * tests then measure how much is covered, compare pixel colours and look for two symbols with the
 * same drawing. Theme lookup is emptied before the first test, so an icon cannot come from the
 * desktop.
 */
#include "gui/kit/Symbols.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The side is in logical pixels: 24 at scale 2 gives an image 48 pixels wide.
QImage drawn(const QIcon& icon, int side, qreal scale, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(side, side), scale, mode, QIcon::Off).toImage();
}

// How much of the image is covered, 0 to 1.
double coverage(const QImage& image)
{
    // Sums alpha rather than counting pixels, so an image half opaque and half clear gives 0.5,
    // and so does one that is half transparent all over.
    double alpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            alpha += qAlpha(image.pixel(x, y));
    return alpha / (255.0 * image.width() * image.height());
}

} // namespace

class TestSymbols : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As on a desktop without any icon theme.
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(u"no-such-theme"_s);
    }

    // Each symbol is drawn in its colour, at scale 2 with twice the pixels, and unlike every
    // other drawing.
    void everySymbolIsDrawnByUs()
    {
        // The three channels differ, so a mix-up of red, green and blue would fail the colour
        // comparison.
        const QColor ink(0x12, 0x34, 0x56);
        QHash<QByteArray, QString> seen; // drawing -> first symbol drawn with it
        QMap<QString, QString> sameDrawing = {
            {u"chevron.left.forwardslash.chevron.right"_s, u"code"_s},
        };
        for (const QString& name : Symbols::names()) {
            const QIcon icon = Symbols::tinted(name, ink, ink);
            QVERIFY2(!icon.isNull(), qPrintable(name));
            const QImage one = drawn(icon, 24, 1);
            const QImage two = drawn(icon, 24, 2);
            QCOMPARE(one.size(), QSize(24, 24));
            QCOMPARE(two.size(), QSize(48, 48));
            // The lower bound catches a drawing that came out blank, the upper one a plain filled
            // square.
            QVERIFY2(coverage(one) > 0.04 && coverage(one) < 0.9, qPrintable(name));
            // Coverage is a share of the area, so it stays about equal only if the strokes grow
            // along with the scale.
            QVERIFY2(qAbs(coverage(two) - coverage(one)) < 0.05, qPrintable(name));
            // Only fully opaque pixels are compared, because blended edge pixels can lose colour
            // precision.
            for (int y = 0; y < two.height(); ++y)
                for (int x = 0; x < two.width(); ++x)
                    if (qAlpha(two.pixel(x, y)) == 255)
                        QCOMPARE(QColor(two.pixel(x, y)).rgb(), ink.rgb());

            const QByteArray key(reinterpret_cast<const char*>(one.constBits()), one.sizeInBytes());
            // A repeated drawing passes only when the table names the symbol that had it first.
            // For a symbol not in the table the fallback text matches no name, so the comparison
            // fails and prints both.
            if (seen.contains(key))
                QCOMPARE(seen.value(key), sameDrawing.value(name, u"(a drawing of its own)"_s));
            seen.insert(key, name);
        }
    }

    void disabledLooksFaded()
    {
        const QIcon icon = Symbols::tinted(u"trash", Qt::black, Qt::black);
        QVERIFY(coverage(drawn(icon, 24, 1, QIcon::Disabled)) < 0.5 * coverage(drawn(icon, 24, 1)));
    }

    void theCheckedStateHasItsOwnColour()
    {
        // The first colour is for the checked state and the second for the unchecked one.
        const QIcon icon = Symbols::tinted(u"square.stack.3d.up.fill", Qt::red, Qt::blue);
        const QImage on = icon.pixmap(QSize(24, 24), 1, QIcon::Normal, QIcon::On).toImage();
        const QImage off = icon.pixmap(QSize(24, 24), 1, QIcon::Normal, QIcon::Off).toImage();
        // Pixel (12, 6) has to lie inside the symbol's shape for its colour to be readable.
        QCOMPARE(on.pixelColor(12, 6).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(off.pixelColor(12, 6).rgb(), QColor(Qt::blue).rgb());
    }
};

QTEST_MAIN(TestSymbols)
#include "test_symbols.moc"

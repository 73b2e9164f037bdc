#include "support/ColourMeasures.h"

#include "core/palette/PictureColours.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A picture of colour areas, each covering its share of the pixels.
std::vector<quint32> areas(const QList<std::pair<quint32, int>>& parts)
{
    std::vector<quint32> pixels;
    for (const auto& [argb, count] : parts)
        pixels.insert(pixels.end(), std::size_t(count), argb);
    return pixels;
}

double hueOf(const CssColour& colour)
{
    return lchOf(colour.hex()).h;
}

} // namespace

class TestPictureColours : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The largest colourful area leads; a vivid small area outranks a dull one of the same size;
    // neutrals are pages, not seeds.
    void seedsAreRankedByCoverageAndColour()
    {
        const std::vector<quint32> pixels = areas({{0xFF2B5BC7, 5000},   // blue, half
                                                   {0xFFF5F5F0, 2500},   // off-white page
                                                   {0xFFE07A2B, 1500},   // orange
                                                   {0xFF8A8F7A, 1000}}); // grey-green, barely colour
        const QList<PictureColours::Seed> seeds = PictureColours::seeds(pixels);
        QVERIFY(seeds.size() >= 2);
        QVERIFY2(hueDistance(hueOf(seeds[0].colour), lchOf(u"#2B5BC7"_s).h) < 5,
                 qPrintable(seeds[0].colour.hex()));
        QVERIFY2(hueDistance(hueOf(seeds[1].colour), lchOf(u"#E07A2B"_s).h) < 5,
                 qPrintable(seeds[1].colour.hex()));
        QVERIFY(std::abs(seeds[0].share - 0.5) < 0.02);
        QVERIFY(seeds[0].score > seeds[1].score);
        for (const PictureColours::Seed& seed : seeds)
            QVERIFY2(lchOf(seed.colour.hex()).C >= 0.04, qPrintable(seed.colour.hex()));
        // No two seeds of one hue.
        for (qsizetype i = 0; i < seeds.size(); ++i)
            for (qsizetype j = i + 1; j < seeds.size(); ++j)
                QVERIFY(hueDistance(hueOf(seeds[i].colour), hueOf(seeds[j].colour)) >= 20);
        // The same picture, the same seeds.
        QCOMPARE(PictureColours::seeds(pixels).constFirst().colour, seeds.constFirst().colour);
    }

    // Shades of one hue are one family: a gradient of reds outranks a flat green of half its area.
    void aHueFamilyCountsAsOne()
    {
        QList<std::pair<quint32, int>> parts;
        for (int shade = 0; shade < 8; ++shade)
            parts.append({0xFF000000 | quint32(120 + shade * 16) << 16 | 0x2020, 500});
        parts.append({0xFF2E8B57, 2000});
        const QList<PictureColours::Seed> seeds = PictureColours::seeds(areas(parts));
        QVERIFY(hueDistance(hueOf(seeds[0].colour), lchOf(u"#C02020"_s).h) < 15);
        QVERIFY(seeds[0].share > 0.6);
    }

    // Seeds near in hue reach over the same shades; each shade counts for one of them, so the
    // shares "约占" tells add up to no more than the picture.
    void sharesAddUpToNoMoreThanTheWhole()
    {
        QList<std::pair<quint32, int>> parts;
        // Hues 0° to 115° in steps of 5°, at one saturation and value.
        for (int step = 0; step < 24; ++step) {
            const double h = step * 5 / 60.0;
            const double x = 1 - std::abs(std::fmod(h, 2) - 1);
            const double rgb[3] = {h < 1 ? 1 : h < 2 ? x : 0, h < 1 ? x : 1, h < 2 ? 0 : x};
            quint32 argb = 0xFF000000;
            for (int c = 0; c < 3; ++c)
                argb |= quint32(std::lround(40 + rgb[c] * 180)) << (16 - 8 * c);
            parts.append({argb, 400});
        }
        const QList<PictureColours::Seed> seeds = PictureColours::seeds(areas(parts), 5);
        QVERIFY(seeds.size() >= 3);
        double sum = 0;
        for (const PictureColours::Seed& seed : seeds) {
            QVERIFY(seed.share > 0);
            sum += seed.share;
        }
        QVERIFY2(sum <= 1 + 1e-9, qPrintable(QString::number(sum)));
    }

    void greysAndTransparency()
    {
        // Greys only: the most common tone is the one seed.
        const QList<PictureColours::Seed> grey =
            PictureColours::seeds(areas({{0xFF777777, 900}, {0xFFEEEEEE, 100}}));
        QCOMPARE(grey.size(), 1);
        QCOMPARE(grey[0].colour.hex(), u"#777777FF"_s);
        // Transparent pixels are not the picture's colours; none at all gives no seed.
        const QList<PictureColours::Seed> cut =
            PictureColours::seeds(areas({{0x00FF0000, 9000}, {0xFF2B5BC7, 100}}));
        QVERIFY(hueDistance(hueOf(cut[0].colour), lchOf(u"#2B5BC7"_s).h) < 5);
        QVERIFY(std::abs(cut[0].share - 1) < 1e-9);
        QVERIFY(PictureColours::seeds(areas({{0x10FFFFFF, 100}})).isEmpty());
        // A speck of colour is no seed.
        const QList<PictureColours::Seed> speck =
            PictureColours::seeds(areas({{0xFF2B5BC7, 5000}, {0xFFE07A2B, 20}}));
        QCOMPARE(speck.size(), 1);
        QVERIFY(PictureColours::seeds({}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPictureColours)
#include "test_picture_colours.moc"

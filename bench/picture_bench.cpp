// A theme from a picture, timed and compared.
//   picture_bench make DIR       writes the comparison set (24 pictures of 1200×800, PNG) and two
//                                24-megapixel pictures (6000×4000, JPEG and PNG) into DIR
//   picture_bench seeds DIR      prints "file #RRGGBB" with the first seed of each of the set
//   picture_bench time FILE [N]  the median of N runs (5) of picture → seeds → light and dark
//                                palettes, in ms, and of the seeds alone
//
// The set is made, not photographed: flat areas, gradient skies with a sun, noisy textures and
// scattered discs, each from colours drawn by a fixed random sequence. Photographs have more
// mixed tones than these, so the agreement may flatter both sides.
#include "BenchTiming.h"

#include "core/palette/ThemeGenerator.h"
#include "gui/desktop/PictureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QColor anyColour(QRandomGenerator& random)
{
    return QColor::fromHsv(random.bounded(360), 40 + random.bounded(215), 60 + random.bounded(195));
}

QImage picture(int kind, QRandomGenerator& random, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind % 4) {
    case 0: { // flat areas of two to five colours, in bands of random widths
        const int parts = 2 + random.bounded(4);
        int x = 0;
        for (int part = 0; part < parts; ++part) {
            const int w = part == parts - 1 ? width - x : random.bounded(width - x) / 2 + width / 10;
            painter.fillRect(x, 0, w, height, anyColour(random));
            x += w;
        }
        break;
    }
    case 1: { // a sky from one colour to another, a sun, and ground
        QLinearGradient sky(0, 0, 0, height);
        sky.setColorAt(0, anyColour(random));
        sky.setColorAt(1, anyColour(random));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(anyColour(random));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(width * 0.7, height * 0.3), height * 0.12, height * 0.12);
        painter.fillRect(0, height * 2 / 3, width, height / 3, anyColour(random));
        break;
    }
    case 2: { // a textured surface: one colour with noise
        const QColor base = anyColour(random);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int n = random.bounded(61) - 30;
                line[x] = qRgb(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                               std::clamp(base.blue() + n, 0, 255));
            }
        }
        break;
    }
    default: { // discs of a few colours scattered over a ground
        painter.fillRect(image.rect(), anyColour(random));
        const QColor colours[] = {anyColour(random), anyColour(random), anyColour(random)};
        painter.setPen(Qt::NoPen);
        for (int disc = 0; disc < 60; ++disc) {
            painter.setBrush(colours[random.bounded(3)]);
            const double r = height * (0.03 + random.bounded(0.12));
            painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)), r, r);
        }
        break;
    }
    }
    return image;
}

int make(const QString& dir)
{
    QDir().mkpath(dir);
    QRandomGenerator random(20261218);
    for (int i = 0; i < 24; ++i) {
        if (!picture(i, random, 1200, 800)
                 .save(QDir(dir).filePath(u"set-%1.png"_s.arg(i, 2, 10, QChar(u'0')))))
            return 1;
    }
    const QImage large = picture(1, random, 6000, 4000);
    if (!large.save(QDir(dir).filePath(u"large-24mp.jpg"_s), "JPEG", 90) ||
        !large.save(QDir(dir).filePath(u"large-24mp.png"_s)))
        return 1;
    return 0;
}

int seeds(const QString& dir)
{
    const QStringList files = QDir(dir).entryList({u"set-*.png"_s}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const Result<QList<PictureColours::Seed>> found = PictureFile::seeds(QDir(dir).filePath(file));
        if (!found)
            return 1;
        std::printf("%s %s\n", qPrintable(file),
                    qPrintable(ThemeGenerator::seedText(found->constFirst().colour)));
    }
    return 0;
}

int time(const QString& file, int rounds)
{
    QList<double> whole;
    QList<double> read;
    for (int round = 0; round < rounds; ++round) {
        read.append(BenchTiming::millis([&] { (void)PictureFile::seeds(file); }));
        whole.append(BenchTiming::millis([&] {
            const Result<QList<PictureColours::Seed>> found = PictureFile::seeds(file);
            (void)ThemeGenerator::generate(found->constFirst().colour);
        }));
    }
    std::printf("%.1f %.1f\n", BenchTiming::median(whole), BenchTiming::median(read));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 3 && arguments[1] == u"make"_s)
        return make(arguments[2]);
    if (arguments.size() >= 3 && arguments[1] == u"seeds"_s)
        return seeds(arguments[2]);
    if (arguments.size() >= 3 && arguments[1] == u"time"_s)
        return time(arguments[2], arguments.size() > 3 ? arguments[3].toInt() : 5);
    std::fprintf(stderr, "usage: picture_bench make DIR | seeds DIR | time FILE [ROUNDS]\n");
    return 2;
}

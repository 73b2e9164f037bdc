/*
 * Turns a picture file into seed colours. Checks on the kind of file, the format and the pixel
 * count come before decoding; the picture is then brought down to sampleSide and handed to
 * PictureColours as one flat run of pixels. A step that fails returns a refusal whose text is
 * meant for the user.
 */
#include "PictureFile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace PictureFile {

namespace {

// Enough pixels for every colour that covers a noticeable part of the picture.
constexpr int sampleSide = 512;

QString whyNot(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return u"找不到文件"_s;
    case QImageReader::UnsupportedFormatError:
        return u"不是能读取的图片格式（PNG、JPEG，装有插件时还有 WebP 等）"_s;
    case QImageReader::InvalidDataError:
        return u"图片数据已损坏"_s;
    case QImageReader::DeviceError:
        return u"无法读取文件"_s;
    default:
        return reader.errorString();
    }
}

} // namespace

Result<QList<PictureColours::Seed>> seeds(const QString& path, qsizetype count)
{
    // A pipe or a device would hold the reader waiting, or feed it without end.
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return Outcome::refused(u"无法读取图片 %1：不是普通文件"_s.arg(path));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return Outcome::refused(u"无法读取图片 %1：%2"_s.arg(path, whyNot(reader)));
    const QSize size = reader.size();
    // Widened before multiplying: 50000×50000 is 2,500,000,000, more than an int holds. A format
    // that gives no size in advance passes here and is left to the allocation limit below.
    if (size.isValid() && qint64(size.width()) * size.height() > pixelLimit)
        return Outcome::refused(u"图片过大（%1×%2 像素），最多 %3 万像素"_s.arg(size.width())
                                    .arg(size.height())
                                    .arg(pixelLimit / 10'000));
    // 100,000,000 × 4 bytes is 381.47 MiB; the division drops the fraction and the added 1 makes
    // it 382, so a picture right at the limit still fits.
    reader.setAllocationLimit(int(pixelLimit * 4 / (1024 * 1024)) + 1); // in MiB; Qt's default is 256
    // A 4000×3000 picture is asked for at 512×384.
    if (size.isValid() && (size.width() > sampleSide || size.height() > sampleSide))
        reader.setScaledSize(size.scaled(sampleSide, sampleSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return Outcome::refused(u"无法读取图片 %1：%2"_s.arg(path, whyNot(reader)));
    if (image.width() > sampleSide || image.height() > sampleSide) // a reader that ignored the scale
        image = image.scaled(sampleSide, sampleSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The rows are read as 32-bit values below, which needs this format.
    image.convertTo(QImage::Format_ARGB32);
    std::vector<quint32> pixels;
    pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        pixels.insert(pixels.end(), line, line + image.width());
    }
    QList<PictureColours::Seed> found = PictureColours::seeds(pixels, count);
    if (found.isEmpty())
        return Outcome::refused(u"图片 %1 没有不透明的部分"_s.arg(path));
    return found;
}

} // namespace PictureFile

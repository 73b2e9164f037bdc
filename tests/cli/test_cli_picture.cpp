/*
 * Runs the command-line program as a child process on pictures written to a temporary directory,
 * then judges it by exit code, standard output and error text. One test paints a picture with
 * known colour shares and expects those hues back, first in the seed list on standard error and
 * then in the theme decoded from standard output. The other feeds it files and paths that must be
 * refused. The helpers build PNG bytes by hand, because an image writer would not produce a header
 * that disagrees with its pixels.
 */
#include "support/ColourMeasures.h"
#include "support/ProgramRun.h"
#include "support/TestKey.h"

#include "core/model/ThemePackCodec.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Half blue, a third orange, the rest an off-white page.
QImage picture(int width, int height)
{
    // At width 300 the bands are 150, 100 and 50 columns wide. The last rectangle is given the
    // full width and runs past the right edge, where the painter clips it, so rounding in the
    // divisions leaves no column unpainted.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, QColor(0x2B, 0x5B, 0xC7));
    painter.fillRect(width / 2, 0, width / 3, height, QColor(0xE0, 0x7A, 0x2B));
    painter.fillRect(width / 2 + width / 3, 0, width, height, QColor(0xF5, 0xF5, 0xF0));
    return image;
}

// Frames one PNG chunk: big-endian length, type, data, checksum. The length counts the data alone,
// while the CRC-32 covers type and data. A correct checksum matters here, since a reader could
// otherwise reject the chunk before looking at what it holds.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray body = type + data;
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : body) {
        crc ^= quint8(byte);
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    const quint32 length = qToBigEndian(quint32(data.size()));
    crc = qToBigEndian(~crc);
    return QByteArray(reinterpret_cast<const char*>(&length), 4) + body +
           QByteArray(reinterpret_cast<const char*>(&crc), 4);
}

// A PNG whose header claims `width` × `height`, followed by pixel data that is no such thing.
QByteArray pngWithBadData(quint32 width, quint32 height)
{
    QByteArray header;
    for (quint32 value : {width, height}) {
        const quint32 big = qToBigEndian(value);
        header.append(reinterpret_cast<const char*>(&big), 4);
    }
    // Eight bits per channel, RGB, no interlacing. The length is given because the zero bytes
    // would otherwise end the string early.
    header.append("\x08\x02\x00\x00\x00", 5);
    // The 64 letters fail as a zlib stream at once: the first two bytes read as 0x7878, which is
    // not a multiple of 31.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray(64, 'x')) + pngChunk("IEND", {});
}

} // namespace

// `lumora-cli generate --from-image`, run as the program it is: it reads pictures through a
// module of its own, which only this command loads.
class TestCliPicture : public QObject {
    Q_OBJECT

private:
    // Shared by both tests, so each file in it needs its own name; it is deleted with the test
    // object.
    QTemporaryDir m_dir;

    ProgramRun generate(const QString& file)
    {
        // The key goes into a copy of the environment, so the child sees it and this process stays
        // unchanged.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"LUMORA_BRIDGE_KEY"_s, TestKey::text);
        return runProgram(QStringLiteral(LUMORA_CLI), {u"generate"_s, u"--from-image"_s, file}, {},
                          environment);
    }

private Q_SLOTS:
    void aThemeFromThePicturesLeadingColour_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << u"png"_s;
        QTest::newRow("jpeg, large") << u"jpg"_s;
        QTest::newRow("webp") << u"webp"_s; // with Qt's image format plugins, which install-deps brings
    }
    void aThemeFromThePicturesLeadingColour()
    {
        QFETCH(QString, format);
        if (!QImageWriter::supportedImageFormats().contains(format.toLatin1()))
            QSKIP("no plugin for this format here");
        const QString path = m_dir.filePath(u"picture."_s + format);
        // The JPEG row uses 4000×3000, 12 million pixels, which is still under the limit of 100
        // million.
        const bool large = format == u"jpg"_s;
        QVERIFY(picture(large ? 4000 : 300, large ? 3000 : 200).save(path));
        const ProgramRun run = generate(path);
        QCOMPARE(run.exitCode, 0);
        // The seeds, best first, each with its share of the picture.
        const QStringList seeds = run.errText().split(u'\n').filter(QRegularExpression(u"\\d\\. #"_s));
        // Guards the indexing of the first two seeds below.
        QVERIFY2(seeds.size() >= 2, qPrintable(run.errText()));
        const auto hexIn = [](const QString& line) {
            return QRegularExpression(u"#[0-9A-F]{6}"_s).match(line).captured();
        };
        // Hues are compared within a tolerance instead of exact hex values, as lossy formats shift
        // colours slightly.
        QVERIFY(hueDistance(lchOf(hexIn(seeds[0])).h, lchOf(u"#2B5BC7"_s).h) < 5);
        QVERIFY(hueDistance(lchOf(hexIn(seeds[1])).h, lchOf(u"#E07A2B"_s).h) < 5);
        QVERIFY2(seeds[0].contains(u"约占 50%"_s), qPrintable(seeds[0]));
        const std::optional<ThemePack> theme = ThemePackCodec::decode(run.out);
        QVERIFY(theme);
        QVERIFY(hueDistance(lchOf(theme->light.value(u"--blue"_s)).h, lchOf(u"#2B5BC7"_s).h) < 6);
    }

    void whatIsNoPictureIsRefusedClearly()
    {
        const QString broken = m_dir.filePath(u"broken.png"_s);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngWithBadData(40, 30));
        file.close();
        const QString huge = m_dir.filePath(u"huge.png"_s);
        QFile hugeFile(huge);
        QVERIFY(hugeFile.open(QIODevice::WriteOnly));
        // 400 million pixels are claimed by a file of 121 bytes, so only the header can reveal the
        // size.
        hugeFile.write(pngWithBadData(20000, 20000));
        hugeFile.close();
        const QString text = m_dir.filePath(u"notes.png"_s);
        QFile textFile(text);
        QVERIFY(textFile.open(QIODevice::WriteOnly));
        textFile.write("just some words\n");
        textFile.close();

        const QString fifo = m_dir.filePath(u"pipe.png"_s);
        // Nothing ever writes to this pipe, so a plain blocking open for reading would hang.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QList<std::pair<QString, QString>> cases{
            {huge, u"图片过大（20000×20000 像素），最多 10000 万像素"_s},
            {broken, u"无法读取图片 "_s},
            {text, u"不是能读取的图片格式"_s},
            {m_dir.filePath(u"missing.png"_s), u"找不到文件"_s},
            {m_dir.path(), u"不是普通文件"_s},
            {fifo, u"不是普通文件"_s}, // refused unopened, not waited on
        };
        // Each refusal must leave standard output empty, so that redirecting it never yields part
        // of a theme.
        for (const auto& [path, said] : cases) {
            const ProgramRun run = generate(path);
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.errText().contains(said), qPrintable(run.errText()));
            QVERIFY(run.out.isEmpty());
        }
    }
};

// Painting on a QImage needs no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestCliPicture)
#include "test_cli_picture.moc"

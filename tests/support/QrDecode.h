#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Reading QR codes the way a phone would, with a decoder of its own (zbarimg), so that the tests
// do not take our encoder's word for what it drew.
namespace QrDecode {

// What zbarimg reads in the picture; empty when it finds no code.
inline QString decode(const QImage& picture)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("code.png"));
    if (!picture.save(path))
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0)
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Terminal lines of "█", "▀", "▄" and spaces, drawn light on a dark ground, back to a picture:
// each character two modules high, `scale` pixels per module.
inline QImage fromTerminal(const QStringList& lines, int scale = 6)
{
    const int width = lines.isEmpty() ? 0 : int(lines.first().size());
    QImage picture(width * scale, int(lines.size()) * 2 * scale, QImage::Format_Grayscale8);
    picture.fill(Qt::black);
    for (int row = 0; row < lines.size(); ++row) {
        for (int column = 0; column < lines.at(row).size() && column < width; ++column) {
            const QChar c = lines.at(row).at(column);
            const bool top = c == QChar(0x2588) || c == QChar(0x2580);
            const bool bottom = c == QChar(0x2588) || c == QChar(0x2584);
            for (int y = 0; y < 2 * scale; ++y) {
                const bool light = y < scale ? top : bottom;
                if (!light)
                    continue;
                for (int x = 0; x < scale; ++x)
                    picture.setPixel(column * scale + x, row * 2 * scale + y, 0xFFFFFFFF);
            }
        }
    }
    return picture;
}

} // namespace QrDecode

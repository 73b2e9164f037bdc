/*
 * Encodes text with libqrencode, copies the modules into a row-by-row list, and draws them as
 * terminal text through dark.
 */
#include "QrCode.h"

#include <qrencode.h>

#include <memory>

using namespace Qt::StringLiterals;

std::optional<QrCode> QrCode::encode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The library allocates the symbol, so its own QRcode_free must release it. Version 0 lets it
    // choose the smallest size that fits.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return std::nullopt;
    QrCode made;
    made.m_size = code->width;
    made.m_dark.resize(qsizetype(code->width) * code->width);
    for (qsizetype i = 0; i < made.m_dark.size(); ++i)
        made.m_dark[i] = (code->data[i] & 1) != 0; // the low bit is the module's colour
    return made;
}

bool QrCode::dark(int x, int y) const
{
    // terminalLines relies on this check, as it asks for coordinates from -4 up.
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return false;
    return m_dark.at(qsizetype(y) * m_size + x);
}

QStringList QrCode::terminalLines() const
{
    QStringList lines;
    const int from = -quietZone;
    const int to = m_size + quietZone;
    // A 21-module code spans rows -4 to 24, 29 in all, giving 15 lines; the last has y = 24 and no
    // row below it.
    for (int y = from; y < to; y += 2) {
        QString line;
        for (int x = from; x < to; ++x) {
            const bool topLight = !dark(x, y);
            // An odd count of rows leaves the last line's lower half to the quiet zone.
            const bool bottomLight = y + 1 >= to || !dark(x, y + 1);
            line += topLight && bottomLight ? u'█' : topLight ? u'▀' : bottomLight ? u'▄' : u' ';
        }
        lines.append(line);
    }
    return lines;
}

#include "support/QrDecode.h"

#include "core/lan/QrCode.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Black on white with its quiet zone, as a screen shows it.
QImage picture(const QrCode& code, int scale = 6)
{
    const int side = code.size() + 2 * QrCode::quietZone;
    QImage image(side * scale, side * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < side * scale; ++y) {
        for (int x = 0; x < side * scale; ++x) {
            if (code.dark(x / scale - QrCode::quietZone, y / scale - QrCode::quietZone))
                image.setPixel(x, y, 0xFF000000);
        }
    }
    return image;
}

} // namespace

class TestQrCode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Read back by an independent decoder, drawn for a screen and for a terminal.
    void anotherDecoderReadsTheAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("IPv4") << u"http://192.168.1.23:8899"_s;
        QTest::newRow("IPv6") << u"http://[fe80::1c2d:3eff:fe4f:5a6b]:8899"_s;
        QTest::newRow("loopback, high port") << u"http://127.0.0.1:65535"_s;
    }
    void anotherDecoderReadsTheAddress()
    {
        QFETCH(QString, text);
        const std::optional<QrCode> code = QrCode::encode(text);
        QVERIFY(code);
        QVERIFY(code->size() >= 21 && code->size() % 4 == 1); // a QR version's side
        QCOMPARE(QrDecode::decode(picture(*code)), text);

        const QStringList lines = code->terminalLines();
        const int side = code->size() + 2 * QrCode::quietZone;
        QCOMPARE(lines.size(), (side + 1) / 2);
        for (const QString& line : lines)
            QCOMPARE(line.size(), side);
        QVERIFY(lines.first().count(u'█') == side); // the quiet zone, light
        QCOMPARE(QrDecode::decode(QrDecode::fromTerminal(lines)), text);
    }

    void tooLongForAnyCode()
    {
        QVERIFY(!QrCode::encode(QString(4000, u'x')));
        QVERIFY(!QrCode::encode(u"x"_s)->dark(-1, 0)); // outside is light
    }
};

QTEST_GUILESS_MAIN(TestQrCode)
#include "test_qr_code.moc"

/*
 * Switches a real LANServer on the loopback address on and off through its screen, posts theme
 * packs to it over raw HTTP, and checks the screen and the library afterwards. An upload travels
 * from the server to the LibraryUploadSink, which stores the pack in the library, while the screen
 * shows the count, the last outcome and a row per sending device. The sink refers to the library,
 * the server to the sink and the view to the server, so they are created in that order and
 * destroyed in reverse.
 */
#include "support/QrDecode.h"
#include "support/RawHttpClient.h"
#include "support/TestLibrary.h"

#include "core/lan/LANServer.h"
#include "core/lan/LibraryUploadSink.h"
#include "core/model/ThemePackCodec.h"
#include "gui/kit/ElidedLabel.h"
#include "gui/screens/LANImportView.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>

using namespace Qt::StringLiterals;

namespace {

// Needs the whole text to be equal and the label to be really on screen, so the view must have
// been shown first.
bool showsText(const QWidget& view, const QString& text)
{
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

// Returns null while no visible button has this accessible name, which lets callers poll until a
// row appears.
QPushButton* buttonNamed(const QWidget& view, const QString& name)
{
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (button->isVisible() && button->accessibleName() == name)
            return button;
    }
    return nullptr;
}

// Compares the full text and not the drawn one, so a match does not depend on how much the width
// cuts off.
bool showsElided(const QWidget& view, const QString& text)
{
    for (const ElidedLabel* label : view.findChildren<ElidedLabel*>()) {
        if (label->isVisible() && label->fullText() == text)
            return true;
    }
    return false;
}

// A library, its upload server and the LAN screen at `size`, the server switched on by a click.
struct Started {
    // Members are initialized in the order they are declared, and each one below uses an earlier
    // one, so they must not be reordered.
    TestLibrary t;
    std::unique_ptr<PackLibrary> library = t.open();
    LibraryUploadSink sink{*library};
    LANServer lan{0, QHostAddress::LocalHost};
    LANImportView view{lan};

    explicit Started(QSize size)
    {
        // The sink is set before the click that starts the server, so the first upload already has
        // somewhere to go.
        lan.setSink(&sink);
        view.resize(size);
        view.show();
        QTest::mouseClick(view.findChild<QPushButton*>(), Qt::LeftButton);
        // A failed QVERIFY would only return from this constructor and let the test carry on with
        // a stopped server, so the run is aborted instead.
        if (!QTest::qWaitFor([this] { return lan.running(); }))
            qFatal("the server did not start");
    }
};

} // namespace

class TestLANImportView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchesTheServerAndShowsItsCounts()
    {
        TestLibrary t;
        const auto library = t.open();
        LibraryUploadSink sink(*library);
        LANServer lan(0, QHostAddress::LocalHost);
        lan.setSink(&sink);
        LANImportView view(lan);
        view.show();

        auto* button = view.findChild<QPushButton*>();
        QCOMPARE(button->text(), u"开启局域网服务"_s);
        QVERIFY(!showsText(view, u"服务运行中 · 已接收 0 个文件"_s));
        QVERIFY(!view.qrCode()->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        // Starting is polled, whereas the click that stops the server further down must change the
        // button text at once.
        QTRY_COMPARE(button->text(), u"关闭局域网服务"_s);
        // The port the system chose, once bound.
        QVERIFY(lan.port() != 0);
        QVERIFY(showsText(view, u"http://%1:%2"_s.arg(lan.localIP()).arg(lan.port())));
        QCOMPARE(button->property("tint").toString(), u"red"_s);
        QVERIFY(showsText(view, u"服务运行中 · 已接收 0 个文件"_s));
        // Beside the address while it runs, its QR code, which a phone reads as that address.
        QVERIFY(view.qrCode()->isVisible());
        // Read once the layout has placed it, as a phone would see it.
        QTRY_COMPARE(QrDecode::decode(view.qrCode()->grab().toImage()), view.address());

        ThemePack pack;
        pack.name = u"晨雾"_s;
        auto reply = RawHttpClient::exchange(
            lan.port(), {RawHttpClient::post(R"({"base64":")" + ThemePackCodec::encode(pack).toBase64() +
                                             R"(","name":"ocean.themepack"})")});
        QVERIFY(RawHttpClient::wait(reply).endsWith("{\"ok\":true}"));
        QTRY_VERIFY(showsText(view, u"服务运行中 · 已接收 1 个文件"_s));
        // The message names the posted file, not the pack inside it, which is called 晨雾.
        QVERIFY(showsText(view, u"已导入：ocean.themepack"_s));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), u"开启局域网服务"_s);
        // Stopping has to take away the count, the last outcome and the QR code together.
        QVERIFY(!showsText(view, u"服务运行中 · 已接收 1 个文件"_s));
        QVERIFY(!showsText(view, u"已导入：ocean.themepack"_s));
        QVERIFY(!view.qrCode()->isVisible());
    }

    void longNamesFromOutsideAreCutAndElided()
    {
        Started r(QSize(400, 700));
        const auto& library = r.library;
        LANServer& lan = r.lan;
        LANImportView& view = r.view;

        ThemePack pack;
        // Both names are 1 << 20 = 1,048,576 characters long. Each is cut to 255: the pack's name
        // in the library and the file name in the outcome message.
        pack.name = u"名"_s.repeated(1 << 20);
        const QByteArray longName = QByteArray("n").repeated(1 << 20);
        auto reply = RawHttpClient::exchange(
            lan.port(), {RawHttpClient::post("{\"base64\":\"" + ThemePackCodec::encode(pack).toBase64() +
                                             "\",\"name\":\"" + longName + "\"}")});
        QVERIFY(RawHttpClient::wait(reply).endsWith("{\"ok\":true}"));
        // Not polled: the pack must already be stored when the sender gets its ok.
        QCOMPARE(library->packs().first().name, u"名"_s.repeated(255));
        QTRY_COMPARE(lan.lastUpload(), u"已导入："_s + QString(255, u'n'));
        const auto* outcome = view.findChild<ElidedLabel*>();
        // Even 255 characters are too wide for a view of 400 pixels, so the label has to end in an
        // ellipsis and fit its own width, while the tooltip carries the whole message.
        QTRY_VERIFY(outcome->text().endsWith(u'…'));
        QVERIFY(outcome->fontMetrics().horizontalAdvance(outcome->text()) <= outcome->width());
        QCOMPARE(outcome->toolTip(), lan.lastUpload());
    }

    // Each device that sent uploads has a row that says what it sent; its button, clicked,
    // takes all of that back in one step.
    void aDeviceIsListedAndItsUploadsTakenBack()
    {
        Started r(QSize(440, 900));
        const auto& library = r.library;
        LANServer& lan = r.lan;
        LANImportView& view = r.view;
        ThemePack pack;
        pack.name = u"夜读 & Co"_s;
        // No "name" key is sent, and the upload must be accepted without it.
        const QByteArray body = "{\"base64\":\"" + ThemePackCodec::encode(pack).toBase64() + "\"}";
        for (int i = 0; i < 2; ++i) {
            auto pending = RawHttpClient::exchange(lan.port(), {RawHttpClient::post(body)}, 150, 7);
            QVERIFY(RawHttpClient::wait(pending).endsWith("{\"ok\":true}"));
        }
        // The same body sent twice gives two packs; equal uploads are not merged.
        QCOMPARE(library->packs().size(), 2);
        QPushButton* takeBack = nullptr;
        // The button is looked up anew on each poll, so a pointer from before the row appeared or
        // changed is not reused.
        QTRY_VERIFY((takeBack = buttonNamed(view, u"撤回 127.0.0.7 上传的主题"_s)) && takeBack->isVisible());
        QVERIFY(showsElided(view, u"127.0.0.7 · 2 次上传 · 2 个主题"_s));
        QTest::mouseClick(takeBack, Qt::LeftButton, {}, takeBack->rect().center());
        QTRY_VERIFY(library->packs().isEmpty());
        // The device's row stays after its uploads are gone, but its button is disabled because
        // nothing is left to take back.
        QTRY_VERIFY((takeBack = buttonNamed(view, u"撤回 127.0.0.7 上传的主题"_s)) && takeBack->isVisible());
        QVERIFY(!takeBack->isEnabled());
    }

    void startFailureShowsWhileStopped()
    {
        TestLibrary t;
        const auto library = t.open();
        QTcpServer other;
        // This socket holds the port for the whole test, so the server below cannot bind to it.
        // The Started fixture is no use here, as it aborts when the server does not run.
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        LANServer lan(other.serverPort(), QHostAddress::LocalHost);
        LANImportView view(lan);
        view.show();
        QTest::mouseClick(view.findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY(showsText(view, u"端口被占用"_s));
        // After the failure the button still offers to start the service, so the screen has not
        // switched to the running state.
        QCOMPARE(view.findChild<QPushButton*>()->text(), u"开启局域网服务"_s);
    }
};

QTEST_MAIN(TestLANImportView)
#include "test_lan_import_view.moc"

/*
 * Tests a short-lived message line over a window: it appears on showMessage(), hides by itself
 * after a while, and moves into a dialog that is open above the window. Visibility, text and
 * geometry are checked after each message.
 */
#include "gui/kit/StatusToast.h"

#include <QDialog>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStatusToast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsEachMessageThenFadesAway()
    {
        QWidget window;
        window.resize(440, 860);
        StatusToast toast(&window);
        window.show();
        QVERIFY(!toast.isVisible());

        toast.showMessage(u"已导入「<b>晨雾</b>」"_s);
        QVERIFY(toast.isVisible());
        QCOMPARE(toast.text(), u"已导入「<b>晨雾</b>」"_s);
        // The tags in the message must appear as typed, since a theme's name could contain them.
        QCOMPARE(toast.textFormat(), Qt::PlainText);
        QVERIFY(window.rect().contains(toast.geometry()));

        // The same text again is a new event for the user and shows again.
        QTRY_VERIFY_WITH_TIMEOUT(!toast.isVisible(), 8000);
        toast.showMessage(u"已导入「<b>晨雾</b>」"_s);
        QVERIFY(toast.isVisible());

        toast.showMessage(QString());
        // An empty message leaves the previous text in place.
        QCOMPARE(toast.text(), u"已导入「<b>晨雾</b>」"_s);
    }

    // A sheet covers the window: the line shows in the sheet, and goes with it.
    void showsAboveAnOpenSheet()
    {
        QWidget window;
        window.resize(440, 860);
        StatusToast toast(&window);
        window.show();
        auto* sheet = new QDialog(&window);
        sheet->resize(400, 600);
        sheet->open();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));

        toast.showMessage(u"已保存"_s);
        QVERIFY(!toast.isVisible());
        // The sheet gets a toast of its own as a child, while the window's toast stays hidden.
        auto* inSheet = sheet->findChild<StatusToast*>();
        QVERIFY(inSheet && inSheet->isVisible());
        QCOMPARE(inSheet->text(), u"已保存"_s);
        QVERIFY(sheet->rect().contains(inSheet->geometry()));

        delete sheet;
        // Deleting the sheet took its toast along, so this message has to find its way back to the
        // window's own.
        toast.showMessage(u"已导入"_s);
        QVERIFY(toast.isVisible());
        QCOMPARE(toast.text(), u"已导入"_s);
    }
};

QTEST_MAIN(TestStatusToast)
#include "test_status_toast.moc"

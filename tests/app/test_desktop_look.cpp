#include "TestWindow.h"

#include "gui/desktop/DesktopAppearance.h"
#include "gui/kit/Look.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// What the XDG desktop portal answers about the look, and nothing else.
class PortalStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 0; // 0 no preference, 1 dark, 2 light

    // Stores the value before announcing it, so a Read prompted by the signal already gets the new
    // one. It also signals when the value stays the same, as in the repeated flip(1) below.
    void flip(uint to)
    {
        scheme = to;
        Q_EMIT SettingChanged(u"org.freedesktop.appearance"_s, u"color-scheme"_s, QDBusVariant(scheme));
    }

public Q_SLOTS:
    // As the portal does, the value comes inside a second variant.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        // Any other setting gets an empty string in the same double wrapping, not a D-Bus error.
        if (group != u"org.freedesktop.appearance"_s || key != u"color-scheme"_s)
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

// A session bus of the test's own, so that nothing of the desktop the tests run on reaches them.
class TestDesktopLook : public QObject {
    Q_OBJECT

private:
    QProcess m_bus;
    QString m_address;

    // Takes the pixel in the middle of the window, so the page shown there has to leave its ground
    // bare at that point.
    QColor windowGround(QWidget* window) const
    {
        return window->grab().toImage().pixelColor(window->width() / 2, window->height() / 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With --nofork the daemon stays the child that terminate() ends later. --print-address=1
        // writes its address to standard output, where the lines below read it.
        m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon did not start");
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase()
    {
        // The named connections are closed while the bus still runs.
        QDBusConnection::disconnectFromBus(u"window"_s);
        QDBusConnection::disconnectFromBus(u"portal"_s);
        m_bus.terminate();
        m_bus.waitForFinished();
        applyLook(*qApp, Scheme::Light);
    }

    // The desktop turns dark and back while the window is open; 设置 can hold either look.
    void theWindowFollowsTheDesktop()
    {
        QDBusConnection portalBus = QDBusConnection::connectToBus(m_address, u"portal"_s);
        QVERIFY(portalBus.isConnected());
        PortalStandIn portal;
        portal.scheme = 1; // dark before the window starts
        QVERIFY(
            portalBus.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(portalBus.registerService(u"org.freedesktop.portal.Desktop"_s));

        TestWindow w;
        DesktopAppearance desktop(QDBusConnection::connectToBus(m_address, u"window"_s));
        connect(&desktop, &DesktopAppearance::prefersDarkChanged, &w.appearance,
                &AppearanceChoice::setSystemPrefersDark);
        followAppearance(w.appearance);
        MainWindow* window = w.window.get();
        window->resize(440, 860);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QColor darkGround = Look::shown(QColor(0xF2, 0xF2, 0xF7), Scheme::Dark);
        QTRY_COMPARE(currentScheme(), Scheme::Dark);
        QTRY_COMPARE(windowGround(window), darkGround);

        portal.flip(2);
        QTRY_COMPARE(currentScheme(), Scheme::Light);
        QTRY_COMPARE(windowGround(window), QColor(0xF2, 0xF2, 0xF7));
        portal.flip(1);
        QTRY_COMPARE(windowGround(window), darkGround);

        // 浅色 in 设置 holds against the dark desktop, and is kept.
        QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier);
        QComboBox* look = nullptr;
        for (QComboBox* box : window->findChildren<QComboBox*>())
            if (box->accessibleName() == u"外观"_s)
                look = box;
        QVERIFY(look);
        QTRY_VERIFY(look->isVisible());
        QCOMPARE(look->currentText(), u"跟随系统"_s);
        QTest::keyClick(look, Qt::Key_Down);
        QCOMPARE(look->currentText(), u"浅色"_s);
        QCOMPARE(currentScheme(), Scheme::Light);
        QCOMPARE(w.settings.value(AppearanceChoice::kAppearance), QVariant(u"light"_s));
        portal.flip(1);
        QTest::qWait(200); // fixed: time for the portal's change to reach the look, which it must not
        QCOMPARE(currentScheme(), Scheme::Light);
        QTest::keyClick(look, Qt::Key_Down);
        QCOMPARE(currentScheme(), Scheme::Dark);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestDesktopLook test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_desktop_look.moc"

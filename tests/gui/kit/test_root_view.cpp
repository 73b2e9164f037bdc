/*
 * Drives a RootView through its constructor, real mouse clicks, setTab and the accessibility
 * interface, and checks that screens are built lazily and then kept. Each test hands over builders
 * that write the widget they make into a local array, so a null entry means that screen has not
 * been asked for yet. A shared counter shows whether a screen was built twice.
 */
#include "gui/kit/RootView.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TestRootView : public QObject {
    Q_OBJECT

    int builds = 0;

    // Builders that record each screen they build in `screens`.
    std::array<RootView::ScreenBuilder, RootView::tabCount>
    builders(std::array<QWidget*, RootView::tabCount>& screens)
    {
        // Restarts the count for each test, since the test object and its counter outlive a single
        // test method.
        builds = 0;
        std::array<RootView::ScreenBuilder, RootView::tabCount> all;
        for (int tab = 0; tab < RootView::tabCount; ++tab) {
            // The array is captured by reference, so it must outlive the RootView; the tests
            // declare it first, which destroys it last.
            all[tab] = [this, &screens, tab] {
                ++builds;
                return screens[tab] = new QLabel(QString::number(tab));
            };
        }
        return all;
    }

private Q_SLOTS:
    void fourTabsInOrderStartingOnTheFirst()
    {
        // The braces set the pointers to null, which the check for unbuilt screens relies on.
        std::array<QWidget*, RootView::tabCount> screens{};
        RootView root(builders(screens));
        root.show();

        QStringList labels;
        for (QToolButton* button : root.findChildren<QToolButton*>(u"tabButton"_s))
            labels.append(button->text());
        QCOMPARE(labels, (QStringList{u"主题包"_s, u"编辑"_s, u"局域网"_s, u"设置"_s}));
        QCOMPARE(root.tab(), 0);
        QVERIFY(screens[0]->isVisible());
        QVERIFY(root.findChildren<QToolButton*>(u"tabButton"_s).at(0)->isChecked());
        // Only the screen shown has been built.
        QVERIFY(!screens[1] && !screens[2] && !screens[3] && !root.screen(1));
    }

    void clickingATabShowsItsScreenAndKeepsTheOthers()
    {
        std::array<QWidget*, RootView::tabCount> screens{};
        RootView root(builders(screens));
        root.show();
        QSignalSpy changed(&root, &RootView::tabChanged);

        const QList<QToolButton*> buttons = root.findChildren<QToolButton*>(u"tabButton"_s);
        QVERIFY(!screens[2]);
        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        QCOMPARE(root.tab(), 2);
        QVERIFY(screens[2] && screens[2]->isVisible());
        QCOMPARE(root.screen(2), screens[2]);
        QVERIFY(!screens[0]->isVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);

        // Clicking the tab already shown must not emit tabChanged again, so the count stays at 1.
        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);

        root.setTab(3);
        QVERIFY(buttons.at(3)->isChecked() && !buttons.at(2)->isChecked());
        root.setTab(0);
        // The screens are the same objects throughout: switching never rebuilds them.
        QCOMPARE(root.findChild<QStackedWidget*>()->widget(2), screens[2]);
        QCOMPARE(root.findChild<QStackedWidget*>()->widget(3), screens[3]);
        // Screens 0, 2 and 3 were built once each; returning to 0 added none, and tab 1 is still
        // unvisited.
        QCOMPARE(builds, 3);
        // One signal each for the moves to 2, 3 and 0.
        QCOMPARE(changed.count(), 3);

        // Told as tabs, and pressed through the accessibility interface as a click does.
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(buttons.at(1));
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), buttons.at(1)->text());
        QVERIFY(!tab->state().checked);
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(root.tab(), 1);
        QVERIFY(tab->state().checked);
    }
};

QTEST_MAIN(TestRootView)
#include "test_root_view.moc"

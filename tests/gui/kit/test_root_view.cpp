#include "kit/RootView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TestRootView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fourTabsInOrderStartingOnTheFirst()
    {
        std::array<QWidget*, RootView::tabCount> screens{};
        for (QWidget*& screen : screens)
            screen = new QLabel;
        RootView root(screens);
        root.show();

        QStringList labels;
        for (QToolButton* button : root.findChildren<QToolButton*>(u"tabButton"_s))
            labels.append(button->text());
        QCOMPARE(labels, (QStringList{u"主题包"_s, u"编辑"_s, u"局域网"_s, u"设置"_s}));
        QCOMPARE(root.tab(), 0);
        QVERIFY(screens[0]->isVisible());
        QVERIFY(root.findChildren<QToolButton*>(u"tabButton"_s).at(0)->isChecked());
    }

    void clickingATabShowsItsScreenAndKeepsTheOthers()
    {
        std::array<QWidget*, RootView::tabCount> screens{};
        for (QWidget*& screen : screens)
            screen = new QLabel;
        RootView root(screens);
        root.show();
        QSignalSpy changed(&root, &RootView::tabChanged);

        const QList<QToolButton*> buttons = root.findChildren<QToolButton*>(u"tabButton"_s);
        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        QCOMPARE(root.tab(), 2);
        QVERIFY(screens[2]->isVisible());
        QVERIFY(!screens[0]->isVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);

        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);

        root.setTab(3);
        QVERIFY(buttons.at(3)->isChecked() && !buttons.at(2)->isChecked());
        root.setTab(0);
        // The screens are the same objects throughout: switching never rebuilds them.
        QCOMPARE(root.findChild<QStackedWidget*>()->widget(2), screens[2]);
        QCOMPARE(changed.count(), 3);
    }
};

QTEST_MAIN(TestRootView)
#include "test_root_view.moc"

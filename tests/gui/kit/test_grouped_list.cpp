/*
 * Tests which lines and rings a grouped list shows, in two ways. Sections built from row widgets
 * are checked through the visibility of their separator frames. Model-backed lists paint their
 * lines themselves, so the viewport is grabbed as an image and single pixels are compared, which
 * needs the window exposed or active first.
 */
#include "gui/kit/GroupedList.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/UiColours.h"

#include <QFrame>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Relies on isVisible(), which is false while the section itself is not shown, so the count means
// something only after show().
int separatorsShown(const ListSection& section)
{
    int shown = 0;
    for (const QFrame* separator : section.findChildren<QFrame*>(u"rowSeparator"_s))
        shown += separator->isVisible();
    return shown;
}

} // namespace

class TestGroupedList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A separator stands between two rows shown, never above a hidden one or below the last.
    void separatorsOnlyBetweenShownRows()
    {
        ListSection section(u"配色"_s, {});
        ListRow* first = section.addRow({}, u"一"_s);
        ListRow* second = section.addRow({}, u"二"_s);
        ListRow* third = section.addRow({}, u"三"_s);
        section.show();
        QCOMPARE(separatorsShown(section), 2);
        second->hide();
        // The first and third rows are left, and they share one line although a hidden row lies
        // between them.
        QCOMPARE(separatorsShown(section), 1);
        third->hide();
        QCOMPARE(separatorsShown(section), 0);
        first->hide();
        third->show();
        // The third row now stands alone, so the hidden rows before it must not leave a line above
        // it.
        QCOMPARE(separatorsShown(section), 0);
        second->show();
        QCOMPARE(separatorsShown(section), 1);
    }

    void noLineUnderTheLastRowOfAList()
    {
        QStringListModel model({u"晨雾"_s, u"松烟"_s});
        RowListView list({{}, Qt::transparent, 20, -1, -1, {}});
        list.setModel(&model);
        list.setFitToRows(true);
        list.resize(300, list.height());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QImage drawn = list.viewport()->grab().toImage();
        const QColor ground = drawn.pixelColor(2, 2);
        // The line is antialiased: anything darker than the ground at the row's foot.
        const auto lineUnder = [&](int row) {
            const QRect rect = list.visualRect(model.index(row, 0));
            // The margin of 10 grey levels keeps slight shading from passing as a line: on a
            // ground of 255 the pixel must be below 245.
            return qGray(drawn.pixel(rect.center().x(), rect.bottom())) < qGray(ground.rgb()) - 10;
        };
        QVERIFY(lineUnder(0));
        QVERIFY(!lineUnder(1));
    }

    // The keyboard's row is ringed while the list has focus.
    void focusRingOnTheCurrentRow()
    {
        QStringListModel model({u"晨雾"_s, u"松烟"_s});
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* list = new RowListView({.tile = Qt::transparent}, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(list);
        list->setModel(&model);
        window.resize(300, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus starts in the line edit and reaches the list by Tab, as it would for someone using
        // the keyboard.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(list->hasFocus());
        list->setCurrentIndex(model.index(1, 0));
        const QImage drawn = list->viewport()->grab().toImage();
        const auto ringed = [&](int row) {
            const QRect rect = list->visualRect(model.index(row, 0));
            // The colour is compared exactly, so the pixel two in from the left edge has to lie
            // fully inside the ring, not on a blended edge.
            return drawn.pixelColor(rect.left() + 2, rect.center().y()) == UiColours::purple;
        };
        QVERIFY(ringed(1));
        QVERIFY(!ringed(0));
    }
};

QTEST_MAIN(TestGroupedList)
#include "test_grouped_list.moc"

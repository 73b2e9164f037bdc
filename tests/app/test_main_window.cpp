/*
 * Drives the real main window with synthesized clicks, keys, drags and resizes, and compares what
 * it shows with what the library and settings hold. Each test builds its own window over a new
 * library and settings store, so the tests share no themes or undo steps; what they share is the
 * application look, applied once before the first of them. The usual course is to fill the
 * library, size and show the window, wait until it is exposed or active, act, then check. Widths
 * of 440 and 1400 pixels stand for the narrow and wide layouts. Results that arrive through the
 * event loop or a background save are polled with the QTRY macros, while plain checks demand that
 * the change is already made.
 */
#include "TestWindow.h"
#include "support/FullDisk.h"

#include "support/FakePlatform.h"
#include "support/TestLibrary.h"
#include "support/TestTheme.h"
#include "support/WebEngineTestMain.h"
#include "support/Widgets.h"
#include <QMessageBox>

#include "app/AppRoot.h"
#include "app/MainWindow.h"
#include "core/bridge/BridgeSender.h"
#include "core/cloud/CloudClient.h"
#include "core/cloud/ForgeChannel.h"
#include "core/lan/LANServer.h"
#include "core/platform/AppearanceChoice.h"
#include "gui/editor/EditorHubView.h"
#include "gui/editor/PackEditorView.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/ListRowDelegate.h"
#include "gui/kit/Look.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/RootView.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/StatusToast.h"
#include "gui/kit/UiColours.h"
#include "gui/screens/BundleDetailView.h"
#include "gui/screens/ForgeSettingsView.h"
#include "gui/screens/PackListView.h"
#include "gui/screens/ThemeDetailView.h"

#include "core/model/ThemePackCodec.h"
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The row must already be in the model and laid out, since the click goes to wherever the view
// places it at that moment. `visualRect` answers in viewport coordinates, so the viewport, not the
// list itself, gets the event.
void clickRow(RowListView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

using Window = TestWindow;

// The sheet a click or key just opened.
QDialog* openedSheet(QWidget* below)
{
    // `below` is the sheet that was already open, or null when there is none. A sheet under a new
    // one is modal and visible too, so without that exclusion it would be returned before the new
    // one appears.
    QDialog* sheet = nullptr;
    // The wait runs the event loop, which lets the sheet be built and shown. On a timeout `sheet`
    // may still point at `below` or at a hidden dialog, so null is returned in its place and the
    // caller's QVERIFY fails.
    if (!QTest::qWaitFor([&] {
            sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return sheet && sheet != below && sheet->isVisible();
        }))
        return nullptr;
    return sheet;
}

// A button by its text, or a row by its name.
void clickButton(QWidget* root, const QString& text)
{
    // Visible text is tried first and the object name second: "compareButton" matches no caption
    // and is found by name. Only `root` and what lies under it is searched, so the same caption
    // elsewhere in the window does not interfere.
    QWidget* target = buttonWithText(root, text);
    if (!target)
        target = root->findChild<QWidget*>(text);
    // A failed check returns from this helper alone. The test is marked as failed but its next
    // statement still runs, so callers check for the sheet or change they expect.
    QVERIFY2(target, qPrintable(text));
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

} // namespace

// The test cases, run by Qt Test as private slots, with `initTestCase` before the others. The
// class has no fields: whatever a case needs is local to it and is torn down when the case
// returns, so a case can be run by itself.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window as the program shows it: its stylesheet and palette.
    void initTestCase() { applyLook(*qApp); }

    // Where the window stood is kept in the settings it was given, and the next window stands there.
    void sizeIsRememberedInItsSettings()
    {
        // The size chosen below lies between the narrow and wide sizes of the other tests, so
        // finding it again in the second window is not a matter of meeting one of those.
        Window w;
        w.window->resize(700, 640);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->close();
        // Read straight after `close()` with no wait, so the geometry has to be written while the
        // window handles its closing.
        QVERIFY(!w.settings.value(u"window/geometry"_s).toByteArray().isEmpty());
        // Declared before `next`, so it is destroyed after it: the window built below is given a
        // reference to it. The second window shares the first one's settings store, which is how
        // the geometry reaches it.
        AppearanceChoice appearance{w.settings};
        const auto next =
            buildMainWindow({*w.library, w.sender, w.lan, w.channel, w.cloud, appearance, w.settings});
        // The window is compared before it is ever shown, so the size has to be restored while the
        // window is being built.
        QCOMPARE(next->size(), QSize(700, 640));
    }

    // Reads the layout from where the tab buttons stand, mapped into the root view, and not only
    // from what `isWide` says. The tab chosen in one layout has to remain the current one in the
    // other.
    void wideWindowShowsTheSectionsInASidebar()
    {
        Window w;
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        RootView* root = w.window->root();
        QTRY_VERIFY(root->isWide());
        // These pointers are used again after the window is narrowed, so the change of layout must
        // move the existing buttons, not replace them with new ones.
        const QList<QToolButton*> buttons = root->findChildren<QToolButton*>(u"tabButton"_s);
        // One above the other, at the window's left.
        QVERIFY(buttons.at(0)->mapTo(root, QPoint()).x() < 20);
        QVERIFY(buttons.at(1)->mapTo(root, QPoint()).y() > buttons.at(0)->mapTo(root, QPoint()).y());
        // Clicked in the sidebar, so that the check after the resize has a tab other than the
        // first to find.
        QTest::mouseClick(buttons.at(3), Qt::LeftButton);
        QCOMPARE(root->tab(), 3);

        w.window->resize(440, 860);
        QTRY_VERIFY(!root->isWide());
        // The window is now 860 pixels high, so a top edge beyond 700 puts the button in a bar at
        // the bottom, whereas the sidebar would have it near the left edge at any height.
        QTRY_VERIFY(buttons.at(0)->mapTo(root, QPoint()).y() > 700);
        QCOMPARE(root->tab(), 3);
    }

    // List and detail side by side, and a change of width on either side keeps what is open.
    void wideWindowShowsTheListBesideTheChosenTheme()
    {
        // Two themes, so that the list still has a second row when one is chosen and neither is in
        // a bundle.
        Window w;
        QVERIFY(w.library->add(testTheme(u"晨雾"_s)));
        QVERIFY(w.library->add(testTheme(u"松烟"_s)));
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        auto* list = w.window->findChild<PackListView*>();
        auto* stack = NavigationStack::of(list);
        QTRY_VERIFY(stack->isSideBySide());

        clickRow(list->unassigned(), 1);
        ThemeDetailView* detail = nullptr;
        // The lookup stands inside the polled expression because the detail view is created by the
        // click: a pointer fetched once beforehand would be null and stay so.
        QTRY_VERIFY((detail = w.window->findChild<ThemeDetailView*>()) && detail->isVisible());
        QVERIFY(list->isVisible());
        QCOMPARE(stack->top(), detail);
        // Both positions are mapped to the window, since each widget's own coordinates start at
        // zero and could not be compared.
        QVERIFY(list->mapTo(w.window.get(), QPoint()).x() < detail->mapTo(w.window.get(), QPoint()).x());

        w.window->resize(440, 860);
        QTRY_VERIFY(!stack->isSideBySide());
        QVERIFY(detail->isVisible());
        QVERIFY(!list->isVisible());
        // Narrow, the stack shows just its top page, but both are still on it: the list at the
        // bottom and the theme above it make a depth of 2.
        QCOMPARE(stack->depth(), 2);

        w.window->resize(1400, 900);
        QTRY_VERIFY(stack->isSideBySide());
        QVERIFY(detail->isVisible() && list->isVisible());
        // The same `detail` pointer is compared again, so going narrow and back must keep the page
        // itself, not open a fresh one for the same theme.
        QCOMPARE(stack->top(), detail);

        // Choosing a bundle beside it replaces the theme.
        clickRow(list->bundles(), 0);
        // Row 0 exists though this test creates no bundle, because a new library already has one.
        BundleDetailView* bundle = nullptr;
        QTRY_VERIFY((bundle = w.window->findChild<BundleDetailView*>()) && bundle->isVisible());
        // Still 2, the list and the bundle. A depth of 3 would mean the bundle had been pushed on
        // top of the theme, and going back would then lead to the theme.
        QCOMPARE(stack->depth(), 2);
        QVERIFY(list->isVisible());
    }

    // At 440 px with names longer than any line, every sheet, however deep, lies inside the
    // window with its bar buttons whole and nothing to scroll sideways.
    void everySheetFitsANarrowWindow()
    {
        Window w;
        // Seven characters and 120 more make 127. On one line of 440 pixels that would leave about
        // 3.5 pixels for each, so the name has to be cut or wrapped wherever it appears. The "&"
        // brings in the character Qt reads as a shortcut mark.
        const QString longName = u"夜读 & 长名"_s + QString(120, u'长');
        ThemePack theme = testTheme(longName);
        // `testTheme` gives a theme one light variable and no dark one, so this fills the second
        // palette before the sheets that deal with both are opened.
        theme.dark = {{u"--bg"_s, u"#000"_s}};
        QVERIFY(w.library->add(theme));
        QVERIFY(w.library->add(testTheme(u"松烟"_s)));
        QVERIFY(w.library->createFolder(longName));
        w.window->resize(440, 860);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        // Taken once for the whole test, which neither moves nor resizes the window after this
        // point. It includes the window's frame, as the sheets' own rectangles do when they are
        // compared with it.
        const QRect window = w.window->frameGeometry();
        // One entry for each sheet examined, counted at the end. Eight characters of the title are
        // enough to tell the sheets apart in a failure message without printing a long name.
        QStringList seen;
        // A failed check in here leaves the lambda, not the test. That is why CHECK_SHEET asks
        // `currentTestFailed` right after the call and returns: otherwise the test would go on
        // clicking with a sheet still open.
        const auto fits = [&](QDialog* sheet) {
            QTest::qWait(50); // fixed: a sheet's layout settles after it shows, with no signal for it
            seen.append(sheet->windowTitle().left(8));
            const QString name = sheet->windowTitle().left(8);
            QVERIFY2(sheet->width() <= window.width() && sheet->height() <= window.height(),
                     qPrintable(u"%1: %2×%3"_s.arg(name).arg(sheet->width()).arg(sheet->height())));
            // Fitting by size is not enough: a sheet smaller than the window may still stick out
            // on one side, so its place on the screen is checked as well.
            QVERIFY2(window.contains(sheet->frameGeometry()), qPrintable(name));
            // A bar button is whole when it lies inside the sheet and is at least as wide as its
            // size hint. One squeezed below the hint would be in place but have its caption cut.
            for (QPushButton* button : sheet->findChildren<QPushButton*>(u"barButton"_s)) {
                const QRect at(button->mapTo(sheet, QPoint()), button->size());
                QVERIFY2(button->isVisible() && sheet->rect().contains(at) &&
                             button->width() >= button->sizeHint().width(),
                         qPrintable(name + u": "_s + button->text()));
            }
            for (QAbstractScrollArea* area : sheet->findChildren<QAbstractScrollArea*>())
                QVERIFY2(!area->horizontalScrollBar()->isVisible(),
                         qPrintable(name + u": "_s + QString::fromLatin1(area->metaObject()->className())));
        };
        // Waiting until the sheet is hidden matters to the next one: `openedSheet(nullptr)`
        // accepts any visible modal dialog and could otherwise return the sheet that is just
        // closing.
        const auto close = [](QDialog* sheet) {
            QTest::keyClick(sheet, Qt::Key_Escape);
            QTRY_VERIFY(!sheet->isVisible());
        };

        QTest::keyClick(w.window.get(), Qt::Key_N, Qt::ControlModifier);
        // Declared outside CHECK_SHEET because the macro assigns to it and the `close` that
        // follows each check needs the same pointer.
        QDialog* sheet = nullptr;
        // Each sheet is looked at, then closed with Escape.
#define CHECK_SHEET(below)                                                                                   \
    QVERIFY(sheet = openedSheet(below));                                                                     \
    fits(sheet);                                                                                             \
    if (QTest::currentTestFailed())                                                                          \
        return;
        CHECK_SHEET(nullptr);
        close(sheet);

        auto* list = w.window->findChild<PackListView*>();
        clickRow(list->unassigned(), 0);
        ThemeDetailView* detail = nullptr;
        QTRY_VERIFY((detail = w.window->findChild<ThemeDetailView*>()) && detail->isVisible());
        // Given by object name, so the lookup by caption fails first and `findChild` finds it.
        clickButton(detail, u"compareButton"_s);
        CHECK_SHEET(nullptr);
        close(sheet);
        // Leaves the theme. At this width the stack shows one page at a time, so the list, with
        // the bundle row clicked next, comes back into view when the theme is gone.
        QTest::keyClick(w.window.get(), Qt::Key_Escape);

        // Row 0 is the bundle the library starts with; row 1 is the one with the long name.
        clickRow(list->bundles(), 1);
        BundleDetailView* bundle = nullptr;
        QTRY_VERIFY((bundle = w.window->findChild<BundleDetailView*>()) && bundle->isVisible());
        // The bundle's own screen, narrow: its buttons whole, its long name ending in "…".
        for (const QString& text : {u"导入到此主题包…"_s, u"重命名…"_s, u"导出主题包…"_s}) {
            // Captions are compared with the size hint again, but polled this time, since the
            // page's layout may settle after it becomes visible. The message gives actual width,
            // wanted width and position.
            QPushButton* button = buttonWithText(bundle, text);
            QVERIFY(button);
            QTRY_VERIFY2(button->width() >= button->sizeHint().width() &&
                             bundle->rect().contains(QRect(button->mapTo(bundle, QPoint()), button->size())),
                         qPrintable(text + u" %1/%2 at %3,%4 in %5"_s.arg(button->width())
                                               .arg(button->sizeHint().width())
                                               .arg(button->mapTo(bundle, QPoint()).x())
                                               .arg(button->mapTo(bundle, QPoint()).y())
                                               .arg(bundle->width())));
        }
        // The label's text itself has to end in "…", so the view must shorten the string it sets
        // and not leave the cutting to the painting.
        auto* header = bundle->findChild<QLabel*>(u"sectionHeader"_s);
        QVERIFY(header && header->text().endsWith(u'…'));
        // An empty bundle says so rather than show a blank card.
        const QImage empty = bundle->list()->viewport()->grab().toImage();
        // Every second pixel in both directions is sampled. A blank card yields a handful of flat
        // colours, while the smoothed edges of written text add many shades, so more than four
        // tells that something is written there.
        QSet<QRgb> colours;
        for (int y = 0; y < empty.height(); y += 2)
            for (int x = 0; x < empty.width(); x += 2)
                colours.insert(empty.pixel(x, y));
        QVERIFY2(colours.size() > 4, "the empty bundle's card is blank");
        // Of the three buttons measured above, these two are also pressed and their sheets
        // examined.
        for (const QString& button : {u"导入到此主题包…"_s, u"重命名…"_s}) {
            clickButton(bundle, button);
            CHECK_SHEET(nullptr);
            close(sheet);
        }

        w.window->root()->setTab(1);
        // The search starts from the editor hub so that a list of the same name on another page
        // cannot be taken for it.
        auto* hub = w.window->findChild<EditorHubView*>()->findChild<RowListView*>(u"packList"_s);
        QVERIFY(hub);
        // Two rows, one for each theme added at the start. Clicking before they are there would
        // miss the row.
        QTRY_VERIFY(hub->isVisible() && hub->model()->rowCount() == 2);
        clickRow(hub, 0);
        CHECK_SHEET(nullptr);
        // `sheet` is about to be overwritten by the sheets opened from the editor, so the editor
        // is kept separately: as the place to look for buttons and as the `below` that
        // `openedSheet` must pass over.
        QDialog* editor = sheet;
        clickButton(editor, u"从主色生成…"_s);
        CHECK_SHEET(editor);
        close(sheet);
        clickButton(editor, u"实时预览（明暗切换）"_s);
        CHECK_SHEET(editor);
        close(sheet);
#undef CHECK_SHEET
        // New bundle, compare, import into bundle, rename, editor, generate from a main colour,
        // and live preview make seven. The count shows that no sheet slipped by unexamined.
        QCOMPARE(seen.size(), 7);
    }

    // On every tab, narrow and wide, each Tab stop is something in sight that takes keys, and the
    // tab it reaches in the bar is the current one.
    void everyTabStopIsSeen()
    {
        Window w;
        QVERIFY(w.library->add(testTheme(u"晨雾"_s)));
        QVERIFY(w.library->add(testTheme(u"松烟"_s)));
        for (const QSize size : {QSize(440, 860), QSize(1400, 900)}) {
            w.window->resize(size);
            w.window->show();
            for (int tab : {1, 2, 3, 0}) {
                w.window->root()->setTab(tab);
                // A tab with a web view may make the window anew, which takes its activation.
                w.window->activateWindow();
                // Without an active window `focusWidget()` is null, and the loop below would have
                // nothing to look at.
                QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
                QStringList seen;
                for (int step = 0; step < 24; ++step) {
                    // The key goes to the widget that has the focus, as a real key press would, or
                    // to the window when nothing has it yet. Sending each press to the window
                    // would bypass what the focused widget does with Tab.
                    QWidget* from = QApplication::focusWidget();
                    QTest::keyClick(from ? from : w.window.get(), Qt::Key_Tab);
                    QWidget* focus = QApplication::focusWidget();
                    // A step that leaves the focus nowhere or on the window itself is not a stop
                    // and is passed over. The check after the loop sees to it that not all 24
                    // steps end this way.
                    if (!focus || focus == w.window.get())
                        continue;
                    // Class, object name, tab and width together, because the same check runs for
                    // every tab at both sizes and a bare failure would not tell which stop broke
                    // it.
                    const QString name = QString::fromLatin1(focus->metaObject()->className()) + u'#' +
                                         focus->objectName() + u" tab %1 at %2"_s.arg(tab).arg(size.width());
                    QVERIFY2(focus->isVisible() && !focus->size().isEmpty(), qPrintable(name));
                    // Item views and text editors have a use for keys. Another kind of scroll area
                    // that takes the focus would be a stop with nothing on it to act on, so it
                    // fails.
                    QVERIFY2(!qobject_cast<QAbstractScrollArea*>(focus) ||
                                 qobject_cast<QAbstractItemView*>(focus) ||
                                 qobject_cast<QPlainTextEdit*>(focus),
                             qPrintable(name));
                    // A row of a grouped list is tinted while the keys are on it, whatever its name.
                    if (qobject_cast<ListRow*>(focus))
                        QVERIFY2(focus->grab().toImage().pixelColor(4, focus->height() / 2) ==
                                     UiColours::chosenTint,
                                 qPrintable(name));
                    // A list shows the row the keys are on.
                    if (auto* rows = qobject_cast<RowListView*>(focus); rows && rows->model()->rowCount() > 0)
                        QVERIFY2(rows->currentIndex().isValid(), qPrintable(name));
                    if (focus->objectName() == u"tabButton"_s)
                        QVERIFY2(static_cast<QAbstractButton*>(focus)->isChecked(), qPrintable(name));
                    seen.append(name);
                }
                QVERIFY(!seen.isEmpty());
            }
        }
    }

    // Compares the menus' texts and shortcuts with the entries the window must offer, then uses
    // several of the shortcuts from the keyboard. Further entries in the menus do not make it
    // fail; a missing or renamed one, or a changed shortcut, does.
    void everyActionIsInTheMenuAndOnTheKeyboard()
    {
        Window w;
        QVERIFY(w.library->add(testTheme(u"晨雾"_s)));
        w.window->resize(440, 860);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        RootView* root = w.window->root();

        // An entry reads like "退出 Ctrl+Q", the text and its shortcut joined by a space. Every
        // top-level entry must have a menu under it, since its actions are read without a check.
        QStringList listed;
        for (QAction* menu : w.window->menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (!action->isSeparator())
                    listed.append(action->text() + u' ' + action->shortcut().toString());
        for (const QString& expected :
             {u"导入主题文件… Ctrl+O"_s, u"新建空包… Ctrl+N"_s, u"退出 Ctrl+Q"_s, u"主题包 Ctrl+1"_s,
              u"设置 Ctrl+4"_s, u"搜索 Ctrl+F"_s, u"返回 Alt+Left"_s})
            QVERIFY2(listed.contains(expected), qPrintable(listed.join(u", "_s)));

        // Shortcuts count from 1 and tabs from 0, so Ctrl+3 leads to tab 2. Leaving the first tab
        // here gives the search shortcut something to do: it must switch back to tab 0 as well as
        // focus the field.
        QTest::keyClick(w.window.get(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(root->tab(), 2);
        QTest::keyClick(w.window.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(root->tab(), 0);
        auto* list = w.window->findChild<PackListView*>();
        QTRY_VERIFY(list->searchField()->hasFocus());
        // Escape in the search field clears it first.
        QTest::keyClicks(list->searchField(), u"zz"_s);
        QTest::keyClick(list->searchField(), Qt::Key_Escape);
        QVERIFY(list->searchField()->text().isEmpty());

        // Back from a theme, by either key.
        auto* stack = NavigationStack::of(list);
        // Each round ends with the list alone on the stack, which is where the next has to begin.
        // Waiting for depth 1 therefore serves as the check and as preparation.
        for (const auto& [key, modifier] :
             {std::pair(Qt::Key_Left, Qt::AltModifier), std::pair(Qt::Key_Escape, Qt::NoModifier)}) {
            clickRow(list->unassigned(), 0);
            QTRY_COMPARE(stack->depth(), 2);
            QTest::keyClick(w.window.get(), key, modifier);
            QTRY_COMPARE(stack->depth(), 1);
        }
    }

    // The menu names the step it would take back; the keys take it back and make it again.
    void undoAndRedoFromTheMenuAndTheKeys()
    {
        Window w;
        w.window->resize(440, 860);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QAction* undo = nullptr;
        QAction* redo = nullptr;
        // Both actions are recognised by their shortcuts, because their texts change with the step
        // they name.
        for (QAction* menu : w.window->menuBar()->actions())
            for (QAction* action : menu->menu()->actions()) {
                if (action->shortcut() == QKeySequence::Undo)
                    undo = action;
                // Spelled out as Ctrl+Shift+Z, since Qt's standard redo shortcut differs between
                // platforms.
                if (action->shortcut() == QKeySequence(u"Ctrl+Shift+Z"_s))
                    redo = action;
            }
        QVERIFY(undo && redo);
        // With nothing to take back the action is disabled and carries the bare word, without the
        // name of a step.
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), u"撤销"_s);

        QVERIFY(w.library->add(testTheme(u"晨雾"_s)));
        // No wait here: the menu text has to follow the library's change at once.
        QCOMPARE(undo->text(), u"撤销 添加「晨雾」"_s);
        QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w.library->packs().isEmpty());
        QTRY_COMPARE(w.library->message(), u"已撤销 添加「晨雾」"_s);
        // The one step has moved from undo to redo: undo is empty again and redo carries the same
        // description.
        QVERIFY(!undo->isEnabled());
        QCOMPARE(redo->text(), u"重做 添加「晨雾」"_s);
        QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.library->packs().size(), 1);
        // A name's "&" is shown as written, not taken for a shortcut letter.
        QVERIFY(w.library->createFolder(u"Tools & Tips"_s));
        // "&&" is how Qt writes a plain "&" in a menu text. A single one would vanish and
        // underline the character after it.
        QCOMPARE(undo->text(), u"撤销 新建主题包「Tools && Tips」"_s);
        // `iconText` takes the shortcut marks out of the text, so it gives what a reader of the
        // menu sees: one "&".
        QCOMPARE(QAction(undo->text()).iconText(), u"撤销 新建主题包「Tools & Tips」"_s);
        QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
        // The bundle the library starts with is left, so undoing the creation took away the new
        // one alone.
        QCOMPARE(w.library->folders().size(), 1);

        // In a text field the keys are the field's own.
        auto* list = w.window->findChild<PackListView*>();
        list->searchField()->setFocus();
        QTest::keyClicks(list->searchField(), u"ab"_s);
        QTest::keyClick(list->searchField(), Qt::Key_Z, Qt::ControlModifier);
        // One press empties the field because the line edit undoes a run of typing as one step.
        QCOMPARE(list->searchField()->text(), QString());
        // The library's latest step is the theme that was added again. Had the key reached the
        // library too, the theme would be gone and this would be 0.
        QCOMPARE(w.library->packs().size(), 1);

        // A bundle's screen goes with the bundle when its making is undone.
        QVERIFY(w.library->createFolder(u"夜读"_s));
        auto* stack = NavigationStack::of(list);
        // The row for the new bundle has to be in the list before it is clicked; row 1 would
        // otherwise not exist.
        QTRY_COMPARE(list->bundles()->model()->rowCount(), 2);
        clickRow(list->bundles(), 1);
        QTRY_VERIFY(qobject_cast<BundleDetailView*>(stack->top()));
        // Making the bundle is the latest step, so this undo removes the bundle whose page is on
        // top. The page must then leave the stack without any further key.
        QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.library->folders().size(), 1);
        QTRY_COMPARE(stack->depth(), 1);
    }

    // The disk refuses a deletion the window already shows: the window says so over itself, the
    // theme comes back in the list, and undo has nothing of it.
    void aRefusedSaveIsToldAndTheListComesBack()
    {
        FullDisk disk;
        // The library is kept on the disk that is filled later, and saves in the background, so a
        // refusal arrives after the window has already shown the change.
        Window w(disk.path(u"packs"_s));
        QVERIFY(w.library->add(testTheme(u"晨雾"_s)));
        // The theme must be written before the disk is filled. Otherwise the refused save could be
        // that of the addition and not of the deletion under test.
        QTRY_VERIFY(!w.library->saving());
        w.window->resize(440, 860);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        RowListView* themes = w.window->findChild<PackListView*>()->unassigned();
        QTRY_COMPARE(themes->model()->rowCount(), 1);
        QAction* undo = nullptr;
        for (QAction* menu : w.window->menuBar()->actions())
            for (QAction* action : menu->menu()->actions()) {
                if (action->shortcut() == QKeySequence::Undo)
                    undo = action;
            }
        // Names the addition. After the refused deletion the menu must read the same, which shows
        // that the failed step was not left to undo.
        const QString undoBefore = undo->text();

        disk.fill(1);
        const QPoint row = themes->visualRect(themes->model()->index(0, 0)).center();
        // With Ctrl held the click chooses the row without opening the theme. At this width an
        // opened theme would hide the list that is to receive the Delete key.
        QTest::mouseClick(themes->viewport(), Qt::LeftButton, Qt::ControlModifier, row);
        QTest::keyClick(themes, Qt::Key_Delete);
        QVERIFY(w.library->packs().isEmpty()); // shown at once
        // Once saving is over the outcome is known, and the message and the returned theme can be
        // looked for.
        QTRY_VERIFY(!w.library->saving());
        QMessageBox* told = nullptr;
        // Looked up among the window's own children, so a message box without this window as its
        // parent would not be found.
        QTRY_VERIFY((told = w.window->findChild<QMessageBox*>()) && told->isVisible());
        QCOMPARE(told->windowTitle(), u"保存失败"_s);
        // Only the beginning is compared, leaving the rest of the message open.
        QVERIFY2(told->text().startsWith(u"保存失败：无法写入 index.json"_s), qPrintable(told->text()));
        QCOMPARE(w.library->packs().size(), 1);
        QTRY_COMPARE(themes->model()->rowCount(), 1);
        QCOMPARE(undo->text(), undoBefore);
        // Return dismisses the box by its default button, as a user at the keyboard would.
        QTest::keyClick(told, Qt::Key_Return);
        QTRY_VERIFY(!told->isVisible());
    }

    // Ctrl- and Shift-click choose without opening; the context menu and the keys act on the
    // choice, each as one step.
    void severalThemesAtOnce()
    {
        Window w;
        QVERIFY(w.library->createFolder(u"夜读"_s));
        // The checks below go by row, count and bundle, not by theme name, so the order in which
        // the list shows the four does not matter.
        for (const QString& name : {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s})
            QVERIFY(w.library->add(testTheme(name)));
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        auto* list = w.window->findChild<PackListView*>();
        RowListView* themes = list->unassigned();
        QTRY_COMPARE(themes->model()->rowCount(), 4);
        // Worked out afresh at each call, since the rows' places may change as the list and its
        // surroundings do.
        const auto rowAt = [themes](int row) {
            return themes->visualRect(themes->model()->index(row, 0)).center();
        };

        // The bar that appears with the second choice leaves every row where the pointer saw it.
        const auto onScreen = [&](int row) { return themes->viewport()->mapToGlobal(rowAt(row)); };
        // In screen coordinates on purpose: if the bar pushed the whole list down, the row's place
        // within the viewport would stay the same and the shift would go unnoticed.
        const QPoint third = onScreen(2);
        // The clicks lead through these choices, by row: 0; 0 and 1; 0; 0, 1 and 2; 0 and 2. Two
        // rows remain, with a gap between them.
        QTest::mouseClick(themes->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(0));
        QTest::mouseClick(themes->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(1));
        QCOMPARE(onScreen(2), third);
        QTest::mouseClick(themes->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(1));
        QTest::mouseClick(themes->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowAt(2));
        QTest::mouseClick(themes->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(1));
        QCOMPARE(NavigationStack::of(list)->depth(), 1); // nothing opened
        QCOMPARE(themes->chosenRows().size(), 2);
        // Counted from the selection's ranges, split and joined by those clicks, as chosen.
        QList<int> numbers;
        // The lists are compared element by element, so both ways of asking must give the same
        // rows in the same order.
        for (const QModelIndex& row : themes->chosenRows())
            numbers.append(row.row());
        QCOMPARE(themes->chosenRowNumbers(), numbers);
        QWidget* bar = list->findChild<QWidget*>(u"selectionBar"_s);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->findChild<QLabel*>()->text() == u"已选择 2 个主题"_s);

        // The context menu, as the pointer's right button asks for it: into a bundle.
        QTimer::singleShot(0, [] {
            // A context menu can run an event loop of its own and return once it is closed, so the
            // clicks are queued before the event that opens it and are carried out while it is up.
            QMenu* menu = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
            QAction* move = menu->actions().at(0);
            QCOMPARE(move->text(), u"移到主题包…"_s);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(move).center());
            QMenu* bundles = move->menu();
            QVERIFY(QTest::qWaitFor([&] { return bundles->isVisible(); }));
            // The new bundle is the last entry of the submenu, just as it is the last of the
            // library's folders below.
            QAction* target = bundles->actions().last();
            QCOMPARE(target->text(), u"夜读"_s);
            QTest::mouseClick(bundles, Qt::LeftButton, {}, bundles->actionGeometry(target).center());
        });
        // Row 2 belongs to the choice, so the menu acts on both chosen themes and not on that row
        // alone. The event carries the place twice, for the viewport and for the screen.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, rowAt(2),
                                    themes->viewport()->mapToGlobal(rowAt(2)));
        QApplication::sendEvent(themes->viewport(), &menuEvent);
        const QString bundle = w.library->folders().last().id;
        QTRY_COMPARE(w.library->packsInFolder(bundle).size(), 2);
        QTRY_COMPARE(w.library->message(), u"已将 2 个主题移到「夜读」"_s);

        // All that is left, deleted by the key, and back in one undo.
        QTRY_COMPARE(themes->model()->rowCount(), 2);
        themes->setFocus();
        QTest::keyClick(themes, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(themes->chosenRows().size(), 2);
        const QByteArray before = w.t.file(u"index.json"_s);
        QTest::keyClick(themes, Qt::Key_Delete);
        // The two themes moved into the bundle are not in this list, so choosing everything in it
        // leaves them untouched.
        QCOMPARE(w.library->packs().size(), 2);
        QTRY_COMPARE(w.library->message(), u"已删除 2 个主题"_s);
        QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.library->packs().size(), 4);
        // The index is compared byte for byte, so undo must restore whatever it keeps, not just
        // the number of themes. It is polled because the file is written in the background.
        QTRY_COMPARE(w.t.file(u"index.json"_s), before);

        // The bar does the same.
        QTRY_COMPARE(themes->model()->rowCount(), 2);
        themes->setFocus();
        QTest::keyClick(themes, Qt::Key_A, Qt::ControlModifier);
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(!buttonWithText(bar, u"移出"_s)->isEnabled()); // none of them is in a bundle
        QTest::mouseClick(buttonWithText(bar, u"删除"_s), Qt::LeftButton);
        QCOMPARE(w.library->packs().size(), 2);
        // The deleted rows took the choice with them, and with nothing chosen the bar has to go.
        QTRY_VERIFY(!bar->isVisible());
    }

    // Themes dragged onto a bundle go into it; theme files dropped on a bundle are imported into
    // it, and dropped anywhere else into none.
    void dragAndDrop()
    {
        Window w;
        QVERIFY(w.library->createFolder(u"夜读"_s));
        QVERIFY(w.library->add(testTheme(u"甲"_s)));
        QVERIFY(w.library->add(testTheme(u"乙"_s)));
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        auto* list = w.window->findChild<PackListView*>();
        RowListView* themes = list->unassigned();
        RowListView* bundles = list->bundles();
        QTRY_COMPARE(themes->model()->rowCount(), 2);
        const QString bundle = w.library->folders().last().id;
        // The middle of row 1, the bundle just created; row 0 is the one the library starts with.
        const QPoint onBundle = bundles->visualRect(bundles->model()->index(1, 0)).center();
        // Plays a drag as Qt delivers it: enter, move, drop. The enter has to come first, as Qt
        // passes the later events to the widget that accepted it. The result is true when both the
        // move and the drop were accepted.
        const auto drop = [](QWidget* target, QPoint at, QMimeData* data) {
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &move);
            // Over a place that refuses the move no drop would follow, so none is sent.
            if (!move.isAccepted())
                return false;
            QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &dropped);
            return dropped.isAccepted();
        };

        QTest::keyClick(themes, Qt::Key_A, Qt::ControlModifier);
        // The model makes the same data a real drag from the list would carry. The caller owns
        // what `mimeData` returns, hence the unique_ptr, which keeps it for both drops.
        std::unique_ptr<QMimeData> dragged(themes->model()->mimeData(themes->chosenRows()));
        // Outside the lists is nowhere to put a theme.
        QVERIFY(!drop(w.window.get(), QPoint(700, 880), dragged.get()));
        QVERIFY(drop(bundles->viewport(), onBundle, dragged.get()));
        QCOMPARE(w.library->packsInFolder(bundle).size(), 2);
        QTRY_COMPARE(w.library->message(), u"已将 2 个主题移到「夜读」"_s);

        QTemporaryDir dir;
        // The file is closed, and so fully written, when the lambda returns, before the URL is put
        // to use. The theme's id follows from its name, as "id-丙" below shows.
        const auto themeFile = [&dir](const QString& name) {
            QFile file(dir.filePath(name + u".themepack"_s));
            file.open(QIODevice::WriteOnly);
            file.write(ThemePackCodec::encode(testTheme(name)));
            return QUrl::fromLocalFile(file.fileName());
        };
        QMimeData files;
        // notes.txt is not created, so one of the two URLs leads to nothing. The theme beside it
        // must still come in: two themes in the bundle become three.
        files.setUrls({themeFile(u"丙"_s), QUrl::fromLocalFile(dir.filePath(u"notes.txt"_s))});
        QVERIFY(drop(bundles->viewport(), onBundle, &files));
        QTRY_COMPARE(w.library->packsInFolder(bundle).size(), 3);
        QCOMPARE(w.library->folderOf(u"id-丙"_s), std::optional(bundle));

        files.setUrls({themeFile(u"丁"_s), themeFile(u"戊"_s)});
        QVERIFY(drop(w.window.get(), QPoint(700, 880), &files));
        // Three themes so far and two new files make five.
        QTRY_COMPARE(w.library->packs().size(), 5);
        QTRY_COMPARE(w.library->message(), u"已导入 2 个文件，共 2 个主题"_s);
        QCOMPARE(w.library->folderOf(u"id-戊"_s), std::nullopt);
        // The same theme a second time: the drop is accepted, and the message says that it was
        // there already.
        files.setUrls({themeFile(u"戊"_s)});
        QVERIFY(drop(w.window.get(), QPoint(700, 880), &files));
        QTRY_COMPARE(w.library->message(), u"导入成功，与已有主题重复"_s);

        // A stylesheet is known by what it holds and named after its file.
        QFile sheet(dir.filePath(u"site.css"_s));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(":root { --bg: #fff; }");
        // Closed by hand because `sheet` lives on past the drop; until then the few bytes could
        // still be in its buffer and the import would read an empty file.
        sheet.close();
        files.setUrls({QUrl::fromLocalFile(sheet.fileName())});
        QVERIFY(drop(w.window.get(), QPoint(700, 880), &files));
        QTRY_COMPARE(w.library->message(),
                     u"已导入「site」（浅色：1 个变量，取自 :root；没有深色配色：已按浅色补全深色，色相不变，"
                     u"文字对比达到生成器的目标）"_s);
        // The newest theme stands first, and its name is "site.css" without the ending.
        QCOMPARE(w.library->packs().at(0).name, u"site"_s);

        // A folder of token files, a base and a file per mode, comes in as one theme.
        QDir(dir.path()).mkdir(u"tokens"_s);
        const auto tokenFile = [&dir](const QString& name, const QByteArray& json) {
            QFile file(dir.filePath(u"tokens/"_s + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(json), json.size());
        };
        // The light file's `{grey}` is defined in the base file alone, so it can be resolved only
        // if the files are read together. The dark file gives the same token its own value.
        tokenFile(u"base.tokens.json"_s, "{\"grey\": {\"$type\": \"color\", \"$value\": \"#767676\"}}");
        tokenFile(u"light.tokens.json"_s, "{\"muted\": {\"$type\": \"color\", \"$value\": \"{grey}\"}}");
        tokenFile(u"dark.tokens.json"_s, "{\"muted\": {\"$type\": \"color\", \"$value\": \"#aaaaaa\"}}");
        files.setUrls({QUrl::fromLocalFile(dir.filePath(u"tokens"_s))});
        // One more than before, not three, is what shows that the files were joined.
        const qsizetype before = w.library->packs().size();
        QVERIFY(drop(w.window.get(), QPoint(700, 880), &files));
        QTRY_COMPARE(w.library->packs().size(), before + 1);
        QTRY_VERIFY2(w.library->message().contains(u"3 个令牌文件合成一个主题"_s),
                     qPrintable(w.library->message()));
        QCOMPARE(w.library->packs().at(0).name, u"tokens"_s);

        // Plain text names no file and is no dragged theme, so the window has to refuse it in the
        // very place where it took the files.
        QMimeData text;
        text.setText(u"晨雾"_s);
        QVERIFY(!drop(w.window.get(), QPoint(700, 880), &text));
    }

    // A bundle deleted at once by its row's button can be brought back from the line that says
    // so; an undo's own line offers nothing more.
    void theToastOffersToUndo()
    {
        Window w;
        QVERIFY(w.library->createFolder(u"夜读"_s));
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        RowListView* bundles = w.window->findChild<PackListView*>()->bundles();
        QTRY_COMPARE(bundles->model()->rowCount(), 2);
        // The button is part of the row and no widget of its own, so its place is asked of the
        // delegate, which works it out from the row's rectangle and the list's font.
        const auto* delegate = qobject_cast<ListRowDelegate*>(bundles->itemDelegate());
        const QPoint button =
            delegate->actionRect(bundles->visualRect(bundles->model()->index(1, 0)), bundles->font())
                .center();
        // The pointer is brought over the button before the press, as it would be in use.
        QTest::mouseMove(bundles->viewport(), button);
        QTest::mouseClick(bundles->viewport(), Qt::LeftButton, {}, button);
        QTRY_COMPARE(w.library->folders().size(), 1);
        auto* toast = w.window->findChild<StatusToast*>();
        QTRY_COMPARE(toast->actionText(), u"撤销"_s);
        // The line must name the bundle that went, so the reader can tell what the button would
        // bring back.
        QVERIFY(toast->text().contains(u"夜读"_s));
        auto* undo = toast->findChild<QPushButton*>(u"toastAction"_s);
        QTRY_VERIFY(undo->isVisible());
        QTest::mouseClick(undo, Qt::LeftButton, {}, undo->rect().center());
        QTRY_COMPARE(w.library->folders().size(), 2);
        QTRY_VERIFY(toast->text().startsWith(u"已撤销"_s));
        // An empty action text means that no button is offered, so the undo cannot itself be
        // undone from the toast.
        QCOMPARE(toast->actionText(), QString());
    }

    // A sheet belongs to its window: it follows it from wide to narrow and back, stays inside
    // it, and dims what it was opened from while it is open.
    void aSheetFollowsItsWindow()
    {
        Window w;
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        w.window->root()->setTab(1);
        // `openNew` returns while the editor is still open, which is what lets the test resize and
        // move the window underneath it.
        PackEditorView* editor = w.window->findChild<EditorHubView*>()->openNew();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // Built anew at each call from the window's place on the screen, without its frame,
        // because the window moves and changes size during the test.
        const auto inside = [&w, editor] {
            const QRect window(w.window->mapToGlobal(QPoint(0, 0)), w.window->size());
            return window.contains(editor->frameGeometry());
        };
        QTRY_VERIFY(inside());
        QVERIFY(editor->width() > 1000);
        // The dimming is a child widget that has to cover the window's whole area, and is measured
        // again after every resize.
        auto* dim = w.window->findChild<QWidget*>(u"sheetDim"_s);
        QVERIFY(dim && dim->isVisible() && dim->geometry() == w.window->rect());
        for (const QSize size : {QSize(440, 860), QSize(1400, 900)}) {
            w.window->resize(size);
            // The window system may apply a resize later, so the sheet is judged once the window
            // has really taken the size.
            QTRY_COMPARE(w.window->size(), size);
            QTRY_VERIFY2(inside(), qPrintable(u"%1×%2"_s.arg(editor->width()).arg(editor->height())));
            QTRY_COMPARE(dim->geometry(), w.window->rect());
        }
        // Back at 1400 the editor must be wide again: one that shrank for the narrow window and
        // stayed so would still lie inside it and pass the checks above.
        QVERIFY(editor->width() > 1000);
        w.window->move(w.window->pos() + QPoint(40, 30));
        QTRY_VERIFY(inside());
        editor->done(QDialog::Rejected);
        // The dimming has to be removed from the window, not just hidden, as `findChild` finds
        // hidden widgets too.
        QTRY_VERIFY(!w.window->findChild<QWidget*>(u"sheetDim"_s));
    }

    // A long name keeps menus and the toast within a narrow window: cut with "…", "&" kept.
    void longNamesStayInsideTheWindow()
    {
        Window w;
        // 250 characters and the five of " & Co" make 255.
        const QString longName = u"长"_s.repeated(250) + u" & Co"_s;
        QVERIFY(w.library->createFolder(longName));
        w.window->resize(440, 860);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        // Deleting the bundle brings its name into two places at once: the toast that reports it
        // and the undo entry in the menu.
        QVERIFY(w.library->deleteFolder(w.library->folders().last().id));
        auto* toast = w.window->findChild<StatusToast*>();
        QTRY_VERIFY(toast->isVisible());
        QVERIFY2(toast->height() < 120 && toast->text().endsWith(u"…"_s), qPrintable(toast->text()));
        QAction* undo = nullptr;
        // The space after the word tells an entry that names a step from the bare one shown when
        // there is nothing to undo.
        for (QAction* action : w.window->findChildren<QAction*>()) {
            if (action->text().startsWith(u"撤销 "_s))
                undo = action;
        }
        QVERIFY(undo);
        // Uncut, 250 characters of even 10 pixels would take 2500, so staying under 800 shows that
        // the name was shortened.
        QVERIFY2(QFontMetrics(QApplication::font()).horizontalAdvance(undo->text()) < 800,
                 qPrintable(undo->text()));
        QVERIFY(undo->text().contains(u"…"_s));
    }

    // A screen reader has a name and a role for every stop of Tab on every section, and reads
    // each row of a list as the row reads.
    void everyTabStopHasANameAndARole()
    {
        Window w;
        QVERIFY(w.library->add(testTheme(u"晨雾"_s)));
        QVERIFY(w.library->createFolder(u"夜读"_s));
        for (const QSize size : {QSize(440, 860), QSize(1400, 900)}) {
            w.window->resize(size);
            w.window->show();
            for (int tab = 0; tab < RootView::tabCount; ++tab) {
                w.window->root()->setTab(tab);
                // The helper answers with a description of each stop that lacks something, so an
                // empty list is the pass and the failure message names the culprits.
                const QStringList unnamed = unnamedTabStops(w.window.get());
                QVERIFY2(unnamed.isEmpty(),
                         qPrintable(u"tab %1 at %2: "_s.arg(tab).arg(size.width()) + unnamed.join(u"; "_s)));
            }
        }
        w.window->root()->setTab(0);
        RowListView* list = w.window->findChild<PackListView*>()->unassigned();
        QTRY_COMPARE(list->model()->rowCount(), 1);
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
        QVERIFY(view && view->childCount() >= 1);
        QStringList names;
        // The names are gathered first and searched afterwards, so the test does not depend on
        // which child of the view the row is, and a failure prints them all.
        for (int i = 0; i < view->childCount(); ++i)
            names.append(view->child(i)->text(QAccessible::Name));
        // "1/0" stands for one light variable and no dark one, which is what `testTheme` provides.
        QVERIFY2(names.contains(u"晨雾，明/暗 1/0"_s), qPrintable(names.join(u", "_s)));
        QVERIFY(!view->text(QAccessible::Name).isEmpty());
        QAccessibleInterface* bundles =
            QAccessible::queryAccessibleInterface(w.window->findChild<PackListView*>()->bundles());
        // The starting bundle counts no themes because 晨雾 was added without a bundle.
        QCOMPARE(bundles->child(0)->text(QAccessible::Name), u"默认，0 个主题"_s);
    }

    // Tab walks the screen as it reads: the list at the left, then what is open beside it.
    void tabOrderFollowsTheScreen()
    {
        Window w;
        QVERIFY(w.library->add(testTheme(u"晨雾"_s)));
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        auto* list = w.window->findChild<PackListView*>();
        clickRow(list->unassigned(), 0);
        ThemeDetailView* detail = nullptr;
        QTRY_VERIFY((detail = w.window->findChild<ThemeDetailView*>()) && detail->isVisible());

        // One round of Tab, from the search field back to it.
        list->searchField()->setFocus();
        QStringList visited;
        // Steps are numbered from 0, so -1 stands for a part that Tab never reached, which fails
        // the check after the loop.
        int lastInList = -1;
        int firstInDetail = -1;
        // Ends when the search field has the focus again; 60 is a bound in case the round never
        // closes.
        for (int step = 0; step < 60; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (focus == list->searchField())
                break;
            visited.append(QString::fromLatin1(focus->metaObject()->className()));
            if (focus == list || list->isAncestorOf(focus))
                lastInList = step;
            // The last stop in the list is compared with the first in the detail. With list stops
            // at steps 0 to 3 and the detail from 4 the order holds; a further list stop at 6
            // would raise `lastInList` to 6 and fail it.
            if ((focus == detail || detail->isAncestorOf(focus)) && firstInDetail < 0)
                firstInDetail = step;
        }
        QVERIFY2(lastInList >= 0 && firstInDetail > lastInList,
                 qPrintable(visited.join(u" → "_s) + u" %1 %2"_s.arg(lastInList).arg(firstInDetail)));
    }

    // The settings follow the same rule as the themes: wide, a chosen item opens beside the list
    // of items, which stays in view.
    void wideSettingsShowTheChosenItemBeside()
    {
        Window w;
        w.window->resize(1400, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->root()->setTab(3);
        auto* settings = w.window->findChild<ForgeSettingsView*>();
        auto* stack = NavigationStack::of(settings);
        QTRY_VERIFY(stack->isSideBySide());
        // Side by side already, though nothing is chosen yet: the layout follows the width, not
        // the number of open pages.
        QCOMPARE(stack->depth(), 1);

        // The row is found by its title, so its place among the settings can change without
        // breaking the test.
        ListRow* channelRow = nullptr;
        for (ListRow* row : settings->findChildren<ListRow*>())
            if (row->title() == u"更新渠道"_s)
                channelRow = row;
        QVERIFY(channelRow);
        QTest::mouseClick(channelRow, Qt::LeftButton);
        QTRY_COMPARE(stack->depth(), 2);
        QVERIFY(settings->isVisible() && stack->top()->isVisible());
    }
};

// The class is declared in this .cpp, so the moc output has to be included after it; without that
// its meta-object, and with it the list of tests to run, would be missing at link time.
LUMORA_WEBENGINE_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

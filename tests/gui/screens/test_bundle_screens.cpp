/*
 * Drives the pack list, bundle, theme, comparison, import, export and duplicates screens with
 * synthetic mouse and key input, then checks what they show against what the library holds, and in
 * places against the files on disk. Each test opens its own TestLibrary and builds the screens
 * over it, often with an OfflineSender that stands in for the real push path. Library calls are
 * checked directly after they return, while lists, pages and dialogs often follow in a later turn
 * of the event loop, which is why so many checks on them wait and retry. File choosers are
 * replaced by lambdas that return a path, so no native dialog opens.
 */
#include "support/FakePlatform.h"
#include "support/TestLibrary.h"
#include "support/TestTheme.h"
#include "support/Widgets.h"

#include "core/bridge/BridgeSender.h"
#include "core/library/FolderListModel.h"
#include "core/library/LibraryHistory.h"
#include "core/library/PackListModel.h"
#include "core/model/ThemePackCodec.h"
#include "gui/editor/PackEditorView.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SearchField.h"
#include "gui/kit/SheetDialog.h"
#include "gui/kit/UiColours.h"
#include "gui/screens/BundleDetailView.h"
#include "gui/screens/DuplicatesView.h"
#include "gui/screens/PackListView.h"
#include "gui/screens/PushGuideView.h"
#include "gui/screens/SimpleImportView.h"
#include "gui/screens/ThemeCompareView.h"
#include "gui/screens/ThemeDetailView.h"

#include "core/formats/ThemeFile.h"
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Joins the themes by hand into one JSON array: a comma goes before each element but the first, so
// 2 themes give "[a,b]" and 0 give "[]". The names run T0, T1 and so on, which keeps the themes
// distinct from one another.
QByteArray bigBundle(int themes)
{
    QByteArray json = "[";
    for (int i = 0; i < themes; ++i)
        json += (i ? "," : "") + ThemePackCodec::encode(testTheme(u"T%1"_s.arg(i)), false);
    return json + "]";
}

// Collects label texts first, then one "title value" string per row, so a row titled "A" with
// value "2 份" is matched as "A 2 份", and a row with an empty value ends in a space. The root's own
// text is not included, and rows painted by a list delegate are not widgets, so tests check those
// through the model.
QStringList texts(QWidget* root)
{
    QStringList all;
    // isHidden looks at the label's own state and not at its ancestors', so a label inside a
    // hidden container still counts. A match shows that the text is there and not switched off
    // itself, not that it is on the screen.
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isHidden())
            all.append(label->text());
    }
    for (const ListRow* row : root->findChildren<ListRow*>())
        all.append(row->title() + u' ' + row->value());
    return all;
}

// Points at a row's action button, and returns where it is once it is drawn there.
std::optional<QPoint> pointAtRowButton(RowListView* list, int row)
{
    const auto* delegate = qobject_cast<ListRowDelegate*>(list->itemDelegate());
    // Kept outside the lambda because each try overwrites it: after a successful wait it holds the
    // rectangle of the try that found the button drawn, not one measured before the list moved.
    QRect button;
    // The list may still move while the page settles: point again where the row is now.
    const bool drawn = QTest::qWaitFor([&] {
        // Each try measures the row afresh, moves the pointer over the button, then grabs the
        // viewport and looks at one pixel 4 in from the button's left edge at mid height. Only
        // when that pixel is the red of the action button is the point good to click.
        button = delegate->actionRect(list->visualRect(list->model()->index(row, 0)), list->font());
        QTest::mouseMove(list->viewport(), button.center());
        return list->viewport()->grab().toImage().pixelColor(button.left() + 4, button.center().y()) ==
               UiColours::red;
    });
    // If the wait runs out without the red showing up, the caller gets nullopt and not a point
    // that might hit the row itself.
    return drawn ? std::optional(button.center()) : std::nullopt;
}

// Clicks a row's action button where the row draws it, after checking that it is drawn there.
[[nodiscard]] bool clickRowButton(RowListView* list, int row)
{
    // True means that the button was drawn and clicked, not that the action worked: callers check
    // the library for that. On false no click was sent, so the list is as it was.
    const std::optional<QPoint> at = pointAtRowButton(list, row);
    if (at)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, *at);
    return at.has_value();
}

// Finds the message box now on screen, or null when there is none, which lets tests poll it both
// for a question to appear and for it to go. Invisible boxes are passed over, because a closed box
// can live on until it is deleted.
QMessageBox* openQuestion()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            return box;
    }
    // The first pass finds boxes that are windows of their own; this one finds a box that sits
    // inside another window as a plain child.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (auto* box : top->findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
    }
    return nullptr;
}

// Writes the content under the temporary folder and returns the full path. The QFile closes as the
// function returns, so the bytes are flushed before a caller hands the path to an importer. An
// existing file of that name is replaced.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

} // namespace

// A sender whose lines become the library's status, as in the application; nothing leaves the
// process.
struct OfflineSender {
    // The library is the receiver of the connection, so what the sender reports can be read back
    // with library.message(), and the connection ends when either of the two is destroyed. The
    // library has to exist first, as tests declare it.
    explicit OfflineSender(PackLibrary& library)
    {
        QObject::connect(&sender, &BridgeSender::reported, &library, &PackLibrary::setMessage);
    }
    // Tests count its writes, and the entries in the opener's list, to tell how many pushes really
    // went out.
    MemoryPasteboard pasteboard;
    ScriptedUrlOpener opener;
    // Declared last because members are built in order of declaration and destroyed in reverse:
    // the pasteboard and the opener it is given exist before it and outlast it. Moving it above
    // them would hand it objects not yet constructed.
    BridgeSender sender{TestLibrary::key(), pasteboard, opener};
};

// Qt Test runs each private slot as a test of its own, in order of declaration. The class has no
// fields, so no test depends on what another left behind. Within a slot the library is declared
// before the screens built on it, so that locals, destroyed in reverse, drop the screens first. A
// failed QVERIFY or QCOMPARE returns from the slot at once.
class TestBundleScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Walks from a library without bundles to its first one: the empty state and its import
    // button, a refused blank name, a cancelled sheet, then a real creation.
    void emptyStateUntilABundleIsCreated()
    {
        TestLibrary t;
        // A freshly opened library starts with a bundle called 默认, as the tests below rely on.
        // Writing an empty folder list before open() is what gives this test a library with no
        // bundle at all.
        t.writeFile(u"folders.json"_s, "[]");
        const auto library = t.open();
        OfflineSender push(*library);
        auto* view = new PackListView(*library, push.sender);
        NavigationStack stack(view, u"绘匣"_s, view->menuButton());
        stack.show();
        QVERIFY(view->showsEmptyState());
        QVERIFY(texts(view).contains(u"还没有主题包"_s));

        QTest::mouseClick(buttonWithText(view, u"导入主题包"_s), Qt::LeftButton);
        QTRY_VERIFY(view->findChild<SimpleImportView*>());
        view->findChild<SimpleImportView*>()->accept();

        // Creating with the name still blank must leave the sheet open and add nothing.
        SheetDialog* sheet = view->openNewBundle();
        QTest::mouseClick(buttonWithText(sheet, u"创建"_s), Qt::LeftButton);
        QVERIFY(sheet->isVisible());
        QVERIFY(library->folders().isEmpty());

        // The spaces around the name are deliberate: the draft must come back unchanged after a
        // cancel, and the bundle must be stored under exactly what was typed, untrimmed.
        sheet->findChild<QLineEdit*>()->setText(u"  夜读 "_s);
        QTest::mouseClick(buttonWithText(sheet, u"取消"_s), Qt::LeftButton);
        QVERIFY(library->folders().isEmpty());
        sheet = view->openNewBundle();
        QCOMPARE(sheet->findChild<QLineEdit*>()->text(), u"  夜读 "_s);
        QTest::mouseClick(buttonWithText(sheet, u"创建"_s), Qt::LeftButton);
        QCOMPARE(library->folders().size(), 1);
        QCOMPARE(library->folders().at(0).name, u"  夜读 "_s);
        // The library has the bundle as soon as the click returns, but the view leaves its empty
        // state a little later, hence the wait.
        QTRY_VERIFY(!view->showsEmptyState());
        QVERIFY(texts(view).contains(u"主题包 · 1"_s));
        // The draft outlives a cancel but not a creation: the next sheet starts blank.
        QCOMPARE(view->openNewBundle()->findChild<QLineEdit*>()->text(), QString());
    }

    // Covers the counts in the bundle rows and three ways of deleting: the Delete key with its
    // question, the button in the row, and a double click on that button. The themes of a deleted
    // bundle must stay in the library.
    void bundleRowsCountAndDeleteKeepsThemes()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        QVERIFY(library->add(testTheme(u"A"_s)));
        QVERIFY(library->add(testTheme(u"B"_s)));
        // A new library already holds the bundle 默认 at index 0. Both themes were added without
        // naming a bundle, so its row starts at 0 themes and the unassigned list at 2; assigning A
        // turns these into 1 and 1.
        const QString bundle = library->folders().at(0).id;
        PackListView view(*library, push.sender);
        view.show();
        QTRY_COMPARE(view.bundles()->model()->index(0, 0).data(FolderListModel::SubtitleRole).toString(),
                     u"0 个主题"_s);
        QCOMPARE(view.unassigned()->model()->rowCount(), 2);

        QVERIFY(library->assign(u"id-A"_s, bundle));
        QTRY_COMPARE(view.bundles()->model()->index(0, 0).data(FolderListModel::SubtitleRole).toString(),
                     u"1 个主题"_s);
        QTRY_COMPARE(view.unassigned()->model()->rowCount(), 1);

        QCOMPARE(view.bundles()->actionLabel(), u"删除包"_s);
        QVERIFY(library->createFolder(u"夜读"_s));
        QTRY_COMPARE(view.bundles()->model()->rowCount(), 2);

        // The Delete key asks first; cancelling keeps the bundle.
        QCOMPARE(view.bundles()->model()->index(0, 0).data().toString(), u"默认"_s);
        // The Delete key acts on the current row, so the row is set first, and set again before
        // the second attempt so that it does not rest on where the cancelled question left it.
        view.bundles()->setCurrentIndex(view.bundles()->model()->index(0, 0));
        // The question must open without blocking: if it ran its own event loop inside the key
        // press, keyClick would not return and the lines that answer it would never be reached.
        QTest::keyClick(view.bundles(), Qt::Key_Delete);
        QMessageBox* question = nullptr;
        QTRY_VERIFY((question = openQuestion()));
        QVERIFY(question->text().contains(u"“默认”"_s));
        QTest::keyClick(question, Qt::Key_Escape);
        QTRY_VERIFY(!openQuestion());
        QCOMPARE(library->folders().size(), 2);
        view.bundles()->setCurrentIndex(view.bundles()->model()->index(0, 0));
        QTest::keyClick(view.bundles(), Qt::Key_Delete);
        QTRY_VERIFY((question = openQuestion()));
        QTest::mouseClick(buttonWithText(question, u"删除包"_s), Qt::LeftButton);
        QTRY_COMPARE(library->folders().size(), 1);
        QCOMPARE(library->folders().at(0).name, u"夜读"_s);

        // The button in the row deletes at once, as a swipe would.
        QTRY_COMPARE(view.bundles()->model()->rowCount(), 1);
        view.activateWindow(); // as the desktop does when the question closes
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // Connected before the click, so a row that opens as a side effect of pressing its button
        // is caught.
        QSignalSpy opened(view.bundles(), &RowListView::opened);
        QVERIFY(clickRowButton(view.bundles(), 0));
        QVERIFY(library->folders().isEmpty());
        QCOMPARE(opened.count(), 0); // the button only deletes: the deleted bundle's page does not open
        QCOMPARE(library->packs().size(), 2);
        // Two themes are still in the library at this point, so the empty state goes by the
        // bundles and not by the themes.
        QTRY_VERIFY(view.showsEmptyState());
        QTRY_COMPARE(view.unassigned()->model()->rowCount(), 2);

        // A double click on the button deletes the one bundle it began on, not the next one that
        // slides under the pointer.
        for (const QString& name : {u"一"_s, u"二"_s, u"三"_s})
            QVERIFY(library->createFolder(name));
        QTRY_COMPARE(view.bundles()->model()->rowCount(), 3);
        // The same point serves both clicks on purpose. After the first deletes 一, the row of 二
        // slides up under it, and the second click lands there.
        const std::optional<QPoint> onButton = pointAtRowButton(view.bundles(), 0);
        QVERIFY(onButton);
        // Through the window system, as a person's pair comes: the list has changed under the
        // pointer before the second click lands, within the pair's interval.
        const QPoint inWindow = view.bundles()->viewport()->mapTo(&view, *onButton);
        // Clicking the window handle, not the viewport widget, sends the events in by the window
        // system's route, so Qt itself decides from position and time whether two presses make a
        // double click.
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, inWindow);
        // Qt Test moves its mouse clock on by the double-click interval after each release, so
        // that separate clicks stay separate. Taking back all but 100 ms of that puts the second
        // press 100 ms on, well within a pair.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 100;
        // The row must really be gone before the second click, or the click would fall on 一 again
        // and the test would prove nothing.
        QTRY_COMPARE(view.bundles()->model()->rowCount(), 2);
        QSignalSpy doubled(view.bundles(), &RowListView::opened);
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, inWindow);
        // Three bundles less one: had the second press counted as a new click on the button, 二
        // would be gone too and only 三 left.
        QCOMPARE(library->folders().size(), 2);
        QCOMPARE(library->folders().at(0).name, u"二"_s);
        QCOMPARE(doubled.count(), 0);
    }

    // A bundle's screen is walked with Tab as it reads: the search field, its buttons, its list.
    void aBundlesTabOrderReadsDown()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        QVERIFY(library->add(testTheme(u"晨雾"_s)));
        const QString bundle = library->folders().at(0).id;
        QVERIFY(library->assign(u"id-晨雾"_s, bundle));
        BundleDetailView view(*library, push.sender, bundle, u"默认"_s);
        view.resize(440, 860);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        auto* search = view.findChild<SearchField*>();
        // Coming in from what is before the screen, Tab meets the search field first.
        QWidget* first = view.nextInFocusChain();
        // The focus chain is a ring, so the walk ends at the view itself if no visible widget
        // takes Tab, and the comparison below then fails instead of the loop running on.
        while (first != &view && !(first->isVisible() && (first->focusPolicy() & Qt::TabFocus)))
            first = first->nextInFocusChain();
        QCOMPARE(first, search);
        // The entries found serve as the failure message, so a failing run says which steps of the
        // tab order go upwards.
        QVERIFY2(tabGoesUp(&view, search).isEmpty(), qPrintable(tabGoesUp(&view, search).join(u"; "_s)));
        // An order that never goes up could still leave the list out; this makes sure that Tab
        // reaches it.
        QVERIFY(tabRound(&view, search).contains(view.findChild<RowListView*>()));
    }

    // Each theme row shows the theme's colours at its trailing side: both grounds, as drawn.
    void themeRowsShowTheirColours()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        QVERIFY(library->add(testTheme(u"晨雾"_s, {.light = {{u"--bg"_s, u"#F0E0D0"_s},
                                                             {u"--ink"_s, u"#101010"_s},
                                                             {u"--blue"_s, u"rgb(32 96 192 / 50%)"_s}},
                                                   .dark = {{u"--bg"_s, u"#203040"_s}}})));
        PackListView view(*library, push.sender);
        view.resize(440, 860);
        view.show();
        RowListView* list = view.unassigned();
        QTRY_COMPARE(list->model()->rowCount(), 1);
        const QModelIndex row = list->model()->index(0, 0);
        // The role gives ground, ink and blue for light and then the same three for dark, with an
        // empty string where the theme sets none. The half-transparent blue comes mixed with the
        // light ground: (240+32)/2=136, (224+96)/2=160 and (208+192)/2=200, which is #88A0C8.
        QCOMPARE(row.data(PackListModel::SwatchRole).toStringList(),
                 (QStringList{u"#F0E0D0"_s, u"#101010"_s, u"#88A0C8"_s, u"#203040"_s, QString(), QString()}));
        QRect rect;
        // The assignment sits inside the condition so that the rectangle is read again on each
        // try; until the list is laid out it may be invalid or too narrow to grab.
        QTRY_VERIFY((rect = list->visualRect(row)).isValid() && rect.width() > 200);
        const QImage drawn = list->viewport()->grab(rect).toImage();
        // Gathers the colours along the middle line of the row's last quarter; a row 400 pixels
        // wide is scanned from x = 300. QColor::rgb() puts the alpha in the top byte, so the mask
        // takes it off and leaves plain RRGGBB values to compare with.
        QSet<QRgb> trailing;
        for (int x = drawn.width() * 3 / 4; x < drawn.width(); ++x)
            trailing.insert(
                drawn.pixelColor(x * drawn.devicePixelRatio(), drawn.height() / 2 * drawn.devicePixelRatio())
                    .rgb() &
                0xFFFFFF);
        QVERIFY(trailing.contains(0xF0E0D0));
        QVERIFY(trailing.contains(0x203040));
    }

    // A page whose bundle or theme is gone closes, with what was opened from it, however it went:
    // deleted, or taken back by undo. An open page never acts on what is not there.
    void pagesOfWhatIsGoneClose()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        // Built before the changes below, which it then takes back newest first: the theme's
        // arrival, then the bundle's creation.
        LibraryHistory history(*library);
        QVERIFY(library->createFolder(u"夜读"_s));
        const QString bundle = library->folders().last().id;
        QVERIFY(library->add(testTheme(u"晨雾"_s), bundle));
        auto* view = new PackListView(*library, push.sender);
        NavigationStack stack(view, u"绘匣"_s);
        stack.resize(440, 860);
        stack.show();
        QVERIFY(QTest::qWaitForWindowActive(&stack));
        // Clicks 60 pixels in from the row's left edge at mid height, which opens the row;
        // clickRowButton aims at the action button instead.
        const auto openRow = [](RowListView* list, int row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(rect.left() + 60, rect.center().y()));
        };

        QTRY_COMPARE(view->bundles()->model()->rowCount(), 2);
        // Row 1 is the bundle just created, as 默认 holds row 0.
        openRow(view->bundles(), 1);
        BundleDetailView* page = nullptr;
        QTRY_VERIFY((page = qobject_cast<BundleDetailView*>(stack.top())));
        QTRY_COMPARE(page->list()->model()->rowCount(), 1);
        openRow(page->list(), 0);
        QTRY_VERIFY(qobject_cast<ThemeDetailView*>(stack.top()));
        // The pack list, the bundle's page and the theme's page.
        QCOMPARE(stack.depth(), 3);

        // Taking back the theme's arrival closes its page; taking back the bundle's, the bundle's.
        QVERIFY(history.undo()); // 添加「晨雾」
        QTRY_COMPARE(stack.depth(), 2);
        QVERIFY(history.undo()); // 新建主题包「夜读」
        QTRY_COMPARE(stack.depth(), 1);
        // One redo brings back the bundle only, as the theme's arrival was a separate step. That
        // gives a bundle page to open again for the second way of losing it, an outright delete.
        QVERIFY(history.redo());
        openRow(view->bundles(), 1);
        QTRY_VERIFY((page = qobject_cast<BundleDetailView*>(stack.top())));
        QVERIFY(library->deleteFolder(bundle));
        QTRY_COMPARE(stack.depth(), 1);
        // Neither the bundle nor the theme is in the library by now. An assignment between them
        // must be refused, not recorded for ids that lead nowhere.
        QCOMPARE(library->assign(u"id-晨雾"_s, bundle).failure, Outcome::Failure::Refused);
    }

    // The same row button that deletes a bundle in the pack list takes a theme out of its bundle
    // here: the theme loses its assignment and stays in the library.
    void takingAThemeOutOfItsBundleIsSavedAtOnce()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        QVERIFY(library->add(testTheme(u"A"_s)));
        QVERIFY(library->add(testTheme(u"B"_s)));
        const QString bundle = library->folders().at(0).id;
        QVERIFY(library->assign(u"id-A"_s, bundle));
        QVERIFY(library->assign(u"id-B"_s, bundle));
        BundleDetailView detail(*library, push.sender, bundle, u"默认"_s);
        detail.show();
        // No wait is needed: the assignments were made before the view was built, so its list is
        // full from the start.
        QCOMPARE(detail.list()->model()->rowCount(), 2);
        QCOMPARE(detail.list()->actionLabel(), u"移出"_s);

        QSignalSpy opened(detail.list(), &RowListView::opened);
        QVERIFY(clickRowButton(detail.list(), 0)); // B, the newer
        QCOMPARE(opened.count(), 0);
        // Reads the files straight after the click and without waiting, so the change has to be
        // written within the click itself, not on a timer or when the page closes.
        QCOMPARE(t.onDisk().assignments, (Assignments{{u"id-A"_s, bundle}}));
        QTRY_COMPARE(detail.list()->model()->rowCount(), 1);
        QCOMPARE(library->packs().size(), 2);
    }

    // Moves a theme in and out of a bundle through the page's menu, then pushes it twice and
    // counts what reached the pasteboard and the opener.
    void themeDetailMovesAndPushes()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        ThemePack pack = testTheme(u"晨雾"_s);
        pack.author.clear();
        QVERIFY(library->add(pack));
        QVERIFY(library->createFolder(u"读书&笔记"_s));

        ThemeDetailView detail(*library, push.sender, library->packs().at(0), QString());
        detail.show();
        const QStringList shown = texts(&detail);
        // With the author cleared the label stays, with nothing after the colon. The two counts
        // below come from the test theme itself, which sets one light colour and no dark one.
        QVERIFY(shown.contains(u"作者："_s));
        QVERIFY(shown.contains(u"浅色 1 项"_s));
        QVERIFY(shown.contains(u"深色 0 项"_s));

        QMenu* move = detail.findChild<QPushButton*>(u"rowButton"_s)->menu();
        // The menu lists the bundles in library order and ends with 移出. Unless it is set
        // separately, iconText is the action's text with a single & dropped and && turned into &,
        // so finding the bare & there shows that the name was escaped for the menu.
        const QList<QAction*> entries = move->actions();
        QCOMPARE(entries.first()->text(), u"默认"_s);
        // Shown as written: "&" is no shortcut marker.
        QCOMPARE(entries.at(1)->iconText(), u"读书&笔记"_s);
        QCOMPARE(entries.last()->text(), u"移出"_s);
        QCOMPARE(detail.findChild<ListRow*>(u"currentBundle"_s)->value(), u"未归类"_s);
        entries.first()->trigger();
        QCOMPARE(library->assignments().value(u"id-晨雾"_s), library->folders().at(0).id);
        QCOMPARE(detail.findChild<ListRow*>(u"currentBundle"_s)->value(), u"默认"_s);
        // The menu is looked up again, so that nothing here rests on action pointers taken before
        // the move.
        detail.findChild<QPushButton*>(u"rowButton"_s)->menu()->actions().last()->trigger();
        QVERIFY(library->assignments().isEmpty());

        clickMiddle(detail.findChild<ListRow*>(u"pushButton"_s));
        QCOMPARE(push.pasteboard.writes, 1);
        QCOMPARE(push.opener.opened.size(), 1);
        QCOMPARE(library->message(), u"已推送「晨雾」到晨册"_s);
        // A second push of an unchanged theme must go out again; it is not skipped as already
        // done.
        clickMiddle(detail.findChild<ListRow*>(u"pushButton"_s));
        QCOMPARE(push.pasteboard.writes, 2);
    }

    // Edit, copy and delete, each a click on its row.
    void themeScreenEditsCopiesAndDeletes()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        QVERIFY(library->createFolder(u"夜读"_s));
        const QString bundle = library->folders().last().id;
        QVERIFY(library->add(testTheme(u"晨雾"_s), bundle));
        // A bare widget serves as the root, so the theme's page sits at depth 2 and depth 1 means
        // that it has closed.
        auto* root = new QWidget;
        NavigationStack stack(root, u"绘匣"_s);
        stack.resize(440, 860);
        stack.show();
        QVERIFY(QTest::qWaitForWindowActive(&stack));
        auto* detail = new ThemeDetailView(*library, push.sender, library->packs().at(0), bundle);
        stack.push(detail, u"晨雾"_s);
        // A QVERIFY that fails in here returns from the lambda only. The failure is recorded, but
        // the test goes on to its next line.
        const auto clickRowNamed = [](QWidget* screen, const QString& name) {
            auto* row = screen->findChild<ListRow*>(name);
            QVERIFY(row && row->isVisible());
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        };

        clickRowNamed(detail, u"editButton"_s);
        PackEditorView* editor = nullptr;
        QTRY_VERIFY((editor = detail->findChild<PackEditorView*>()) && editor->isVisible());
        auto* name = editor->findChild<QLineEdit*>();
        // With the old name selected, the typed text replaces it instead of being added to it.
        name->selectAll();
        QTest::keyClicks(name, u"Dawn"_s);
        QTest::mouseClick(buttonWithText(editor, u"保存"_s), Qt::LeftButton);
        QTRY_VERIFY(!editor->isVisible());
        QCOMPARE(library->packs().at(0).name, u"Dawn"_s);
        QVERIFY(texts(detail).contains(u"Dawn"_s));
        QVERIFY(texts(&stack).contains(u"Dawn"_s)); // the bar's title too
        // The editor was a window above this one; the stack has to be active again before further
        // input is sent to it.
        stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stack));

        clickRowNamed(detail, u"duplicateButton"_s);
        QCOMPARE(library->packs().size(), 2);
        // Taken by value, and found at index 0 because the library lists the newest first; the
        // original is now at index 1.
        const ThemePack copy = library->packs().at(0);
        QCOMPARE(copy.name, u"Dawn 副本"_s);
        QVERIFY(copy.id != library->packs().at(1).id);
        QCOMPARE(copy.light, library->packs().at(1).light);
        QCOMPARE(library->folderOf(copy.id), std::optional(bundle));
        QCOMPARE(library->message(), u"已保存「Dawn 副本」"_s);
        ThemeDetailView* copyScreen = nullptr;
        // The top page is already a ThemeDetailView before the copy's page arrives, so the cast
        // alone would pass at once. Comparing with the original page makes the wait end on the
        // right one.
        QTRY_VERIFY((copyScreen = qobject_cast<ThemeDetailView*>(stack.top())) && copyScreen != detail);
        // Still 2 and not 3: the copy's page takes the place of the original's instead of lying on
        // top of it.
        QCOMPARE(stack.depth(), 2);

        clickRowNamed(copyScreen, u"removeButton"_s);
        QCOMPARE(library->packs().size(), 1);
        QCOMPARE(library->packs().at(0).name, u"Dawn"_s);
        QCOMPARE(library->message(), u"已删除「Dawn 副本」"_s);
        // Removing the copy closes its page and leads back to the root, not to the page of the
        // original.
        QTRY_COMPARE(stack.depth(), 1);
    }

    // The theme screen compares its theme with another of the library, as `diff` does.
    void themeScreenComparesWithAnotherTheme()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        ThemePack mist = testTheme(u"Mist"_s);
        mist.createdAt = u"2024-05-01T08:30:00Z"_s;
        mist.light.insert(u"--ink"_s, u"#1C1F24"_s);
        // Copied after the ink was set, so the two themes share everything, the creation time
        // included, except the id, name and ink changed below. That keeps the list of differences
        // exact.
        ThemePack pale = mist;
        pale.id = u"id-Pale"_s;
        pale.name = u"Pale"_s;
        pale.light.insert(u"--ink"_s, u"#999999"_s);
        QVERIFY(library->add(pale));
        QVERIFY(library->add(mist));
        QCOMPARE(library->packs().at(0).name, u"Mist"_s);
        ThemeDetailView detail(*library, push.sender, library->packs().at(0), QString());
        detail.resize(440, 860);
        detail.show();
        QVERIFY(QTest::qWaitForWindowActive(&detail));
        auto* row = detail.findChild<ListRow*>(u"compareButton"_s);
        QVERIFY(row && row->isVisible());
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        ThemeCompareView* sheet = nullptr;
        QTRY_VERIFY((sheet = detail.findChild<ThemeCompareView*>()) && sheet->isVisible());
        QCOMPARE(sheet->otherChoice()->count(), 1); // not the theme itself
        QCOMPARE(sheet->otherChoice()->currentText(), u"Pale（绘匣）"_s);
        // Only the light ink differs, yet the dark lines repeat the change, since a mode that sets
        // no colour of its own is compared with the light one. The ratio for #999999 on white is
        // 1.05 / (0.3185 + 0.05) = 2.849, shown cut to 2.84 and below the 4.5 that AA asks of body
        // text; #1C1F24 gives 1.05 / 0.0635 = 16.52, above the 7 of AAA.
        QCOMPARE(sheet->shownLines(),
                 (QStringList{u"浅色：--ink #1C1F24 → #999999（ΔE 0.445）"_s,
                              u"浅色：正文 --ink / --bg 16.52:1 AAA → 2.84:1 未达标"_s,
                              u"深色：--ink #1C1F24 → #999999（ΔE 0.445）"_s,
                              u"深色：正文 --ink / --bg 16.52:1 AAA → 2.84:1 未达标"_s,
                              u"ID：id-Mist → id-Pale"_s, u"名称：Mist → Pale"_s, u"签名：不同"_s}));
        QVERIFY(sheet->summary().contains(u"共 7 处不同"_s));
        // In the sheet's own texts the line has no mode in front, unlike in shownLines, which
        // writes 浅色 or 深色 before each colour.
        QVERIFY(texts(sheet).contains(u"--ink #1C1F24 → #999999（ΔE 0.445）"_s));

        // A third theme joins the choice; picked with the keys, the sheet shows it instead.
        sheet->done(QDialog::Accepted);
        ThemePack same = mist;
        // Only the id is changed. The signature is nevertheless reported as different below, so it
        // covers the id as well as the colours.
        same.id = u"id-Same"_s;
        QVERIFY(library->add(same));
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        // The sheet closed above may still exist as a child, so finding one is not enough: it must
        // also be visible.
        QTRY_VERIFY((sheet = detail.findChild<ThemeCompareView*>()) && sheet->isVisible());
        QComboBox* choice = sheet->otherChoice();
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->currentText(), u"Mist（绘匣）"_s); // the newest first, as the library lists them
        QCOMPARE(sheet->shownLines(), (QStringList{u"ID：id-Mist → id-Same"_s, u"签名：不同"_s}));
        choice->setFocus();
        // On a closed combo box the Down key moves straight to the next entry, without opening the
        // popup.
        QTest::keyClick(choice, Qt::Key_Down);
        QCOMPARE(choice->currentText(), u"Pale（绘匣）"_s);
        // The same seven lines as in the first comparison with Pale.
        QCOMPARE(sheet->shownLines().size(), 7);
        sheet->done(QDialog::Accepted);
    }

    void bundleScreenRenamesAndImportsIntoItself()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        QVERIFY(library->createFolder(u"夜读"_s));
        const QString bundle = library->folders().last().id;
        QTemporaryDir dir;
        const QString file = writeFile(dir, u"one.themepack"_s, ThemePackCodec::encode(testTheme(u"D"_s)));
        auto* root = new QWidget;
        NavigationStack stack(root, u"绘匣"_s);
        stack.resize(440, 860);
        stack.show();
        QVERIFY(QTest::qWaitForWindowActive(&stack));
        auto* screen = new BundleDetailView(*library, push.sender, bundle, u"夜读"_s);
        // Takes the place of the file dialog, which a test cannot operate. The lambda holds a
        // reference to the path, so the path must outlive the screen's use of it.
        screen->setFilePicker([&file](QWidget*) { return file; });
        stack.push(screen, u"夜读"_s);

        QTest::mouseClick(buttonWithText(screen, u"重命名…"_s), Qt::LeftButton);
        SheetDialog* sheet = nullptr;
        QTRY_VERIFY((sheet = screen->findChild<SheetDialog*>()) && sheet->isVisible());
        auto* name = sheet->findChild<QLineEdit*>();
        // The keys below go to the field directly, but a person starts typing at once, so the
        // sheet must have put the focus there by itself.
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Delete);
        QVERIFY(!buttonWithText(sheet, u"完成"_s)->isEnabled()); // no blank names
        QTest::keyClicks(name, u"Night"_s);
        // Return in the field must do the same as a click on 完成.
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(!sheet->isVisible());
        QCOMPARE(library->folders().last().name, u"Night"_s);
        QCOMPARE(library->message(), u"已重命名为「Night」"_s);
        QVERIFY(texts(screen).contains(u"Night"_s));
        // These texts include those of the page inside the stack, so one match would only repeat
        // the check above. The second one has to come from the bar.
        QVERIFY(texts(&stack).count(u"Night"_s) >= 2); // the bar's title too
        stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stack));

        QTest::mouseClick(buttonWithText(screen, u"导入到此主题包…"_s), Qt::LeftButton);
        SimpleImportView* importer = nullptr;
        QTRY_VERIFY((importer = screen->findChild<SimpleImportView*>()) && importer->isVisible());
        QTest::mouseClick(buttonWithText(importer, u"选择文件导入"_s), Qt::LeftButton);
        QTRY_COMPARE(importer->result(), u"导入成功"_s);
        // The importer opened from a bundle's page files what it brings under that bundle; the
        // theme does not end up unassigned.
        QCOMPARE(library->folderOf(u"id-D"_s), std::optional(bundle));
        QTRY_COMPARE(screen->list()->model()->rowCount(), 1);
    }

    // Takes one theme through each export row and a bundle through its button, with a chooser that
    // records the suggested name and returns whatever the test has put in its answer.
    void exportWritesWhereTheUserChose()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        for (const QString& name : {u"一"_s, u"二"_s, u"晨/雾"_s})
            QVERIFY(library->add(testTheme(name)));
        const QString bundle = library->folders().at(0).id;
        QVERIFY(library->assign(u"id-一"_s, bundle));
        QVERIFY(library->assign(u"id-二"_s, bundle));
        QTemporaryDir dir;
        QStringList suggested;
        QString answer = dir.filePath(u"mine.themepack"_s);
        // Captures by reference, so a change to the answer applies to the next export without
        // setting the chooser again. Both variables are declared before the views that keep the
        // chooser, and an empty answer counts as a cancel.
        const ExportFile::Chooser choose = [&](QWidget*, const QString& name) {
            suggested << name;
            return answer;
        };

        ThemeDetailView detail(*library, push.sender, library->packs().at(0), QString());
        detail.setExportChooser(choose);
        clickMiddle(detail.findChild<ListRow*>(u"exportButton"_s));
        // The slash would split the path, so the suggested file name has _ in its place. The name
        // stored inside the file keeps the slash, as decoding it shows.
        QCOMPARE(suggested.last(), u"晨_雾.themepack"_s);
        QCOMPARE(detail.exportResult(), u"已导出到 %1"_s.arg(answer));
        QFile file(answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(ThemePackCodec::decode(file.readAll())->name, u"晨/雾"_s);
        // Cancelled: nothing written, the last outcome stays.
        answer.clear();
        detail.exportTheme();
        QCOMPARE(detail.exportResult(), u"已导出到 %1"_s.arg(dir.filePath(u"mine.themepack"_s)));
        // A folder that does not exist makes the write fail. Only the start of the message is
        // compared, leaving the reason after it free to vary.
        answer = dir.filePath(u"no-such-dir/x.themepack"_s);
        detail.exportTheme();
        QVERIFY(detail.exportResult().startsWith(u"导出失败："_s));

        // The same theme as a stylesheet.
        detail.show();
        QVERIFY2(unnamedTabStops(&detail).isEmpty(), qPrintable(unnamedTabStops(&detail).join(u"; "_s)));
        answer = dir.filePath(u"mine.css"_s);
        auto* cssRow = detail.findChild<ListRow*>(u"exportCssButton"_s);
        QTest::mouseClick(cssRow, Qt::LeftButton, {}, cssRow->rect().center());
        QCOMPARE(suggested.last(), u"晨_雾.css"_s);
        QCOMPARE(detail.exportResult(), u"已导出到 %1"_s.arg(answer));
        QFile css(answer);
        QVERIFY(css.open(QIODevice::ReadOnly));
        QVERIFY(css.readAll().contains(":root {\n  --bg: #fff;\n}\n"));

        // As design tokens and as a web project's CSS, each read back as what it says.
        for (const auto& [row, file] : {std::pair{u"exportTokensButton"_s, u"mine.tokens.json"_s},
                                        std::pair{u"exportWebCssButton"_s, u"mine.web.css"_s}}) {
            // Each format gets a file of its own, which stays in place to be read back further
            // down.
            answer = dir.filePath(file);
            auto* exportRow = detail.findChild<ListRow*>(row);
            QTest::mouseClick(exportRow, Qt::LeftButton, {}, exportRow->rect().center());
            QCOMPARE(detail.exportResult(), u"已导出到 %1"_s.arg(answer));
        }
        QCOMPARE(suggested.last(), u"晨_雾.web.css"_s);
        // A screen reader's press on an action row does what a click does.
        answer = dir.filePath(u"pressed.css"_s);
        // Goes through the accessibility interface as a screen reader would: the row must present
        // itself as a button, carry its title as its name, offer press as its one action, and
        // export when pressed.
        QAccessibleInterface* cssAction =
            QAccessible::queryAccessibleInterface(detail.findChild<ListRow*>(u"exportCssButton"_s));
        QCOMPARE(cssAction->role(), QAccessible::Button);
        QCOMPARE(cssAction->text(QAccessible::Name), u"导出为 CSS…"_s);
        QCOMPARE(cssAction->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        cssAction->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(detail.exportResult(), u"已导出到 %1"_s.arg(answer));
        const Result<ThemeFile::Contents> tokens = ThemeFile::load(dir.filePath(u"mine.tokens.json"_s));
        QVERIFY(tokens);
        // Loading the tokens gives the colour back under the theme's own name, --bg, whereas the
        // web stylesheet below writes the same colour as --background.
        QCOMPARE(tokens->themes.first().light.value(u"--bg"_s), u"#fff"_s);
        QFile web(dir.filePath(u"mine.web.css"_s));
        QVERIFY(web.open(QIODevice::ReadOnly));
        QVERIFY(web.readAll().contains(":root {\n  --background: #fff;\n"));
        answer = dir.filePath(u"mine.json"_s);
        auto* registryRow = detail.findChild<ListRow*>(u"exportRegistryButton"_s);
        QTest::mouseClick(registryRow, Qt::LeftButton, {}, registryRow->rect().center());
        QCOMPARE(suggested.last(), u"晨_雾.json"_s);
        QCOMPARE(ThemeFile::load(answer)->kind, ThemeFile::Kind::Registry);
        detail.hide();

        // A theme of both modes as schemes: one file a mode, named from the one chosen; when the
        // second cannot be written, the first is not left behind.
        ThemePack both = testTheme(u"双"_s, {.dark = {{u"--bg"_s, u"#111"_s}}});
        // This theme is handed to the page without ever being added to the library, so the export
        // has to work from the theme given and not from a lookup.
        ThemeDetailView schemes(*library, push.sender, both, QString());
        schemes.setExportChooser(choose);
        schemes.show();
        auto* base16Row = schemes.findChild<ListRow*>(u"exportBase16Button"_s);
        answer = dir.filePath(u"双.yaml"_s);
        QTest::mouseClick(base16Row, Qt::LeftButton, {}, base16Row->rect().center());
        QCOMPARE(suggested.last(), u"双.yaml"_s);
        // The chosen 双.yaml is only a pattern: the mode goes in before the extension, giving
        // 双-light.yaml and 双-dark.yaml, and the message names both files.
        QCOMPARE(schemes.exportResult(),
                 u"已导出到 %1、%2"_s.arg(dir.filePath(u"双-light.yaml"_s), dir.filePath(u"双-dark.yaml"_s)));
        // The scheme file holds the colour in full, so the #111 given above reads back as #111111.
        QCOMPARE(ThemeFile::load(dir.filePath(u"双-dark.yaml"_s))->themes.first().dark.value(u"--bg"_s),
                 u"#111111"_s);
        // A folder already bearing the name of the second file makes that write fail after the
        // light one has had its turn, which is just the half-finished case to be tested.
        QVERIFY(QDir(dir.path()).mkdir(u"stuck-dark.yaml"_s));
        answer = dir.filePath(u"stuck.yaml"_s);
        auto* base24Row = schemes.findChild<ListRow*>(u"exportBase24Button"_s);
        QTest::mouseClick(base24Row, Qt::LeftButton, {}, base24Row->rect().center());
        QVERIFY2(schemes.exportResult().startsWith(u"导出失败：stuck-dark.yaml"_s),
                 qPrintable(schemes.exportResult()));
        // The export is all or nothing: the light file must be gone again once the dark one has
        // failed.
        QVERIFY(!QFileInfo::exists(dir.filePath(u"stuck-light.yaml"_s)));
        schemes.hide();

        BundleDetailView bundleView(*library, push.sender, bundle, u"默认"_s);
        bundleView.setExportChooser(choose);
        answer = dir.filePath(u"bundle.themepackbundle"_s);
        QPushButton* exportButton = buttonWithText(&bundleView, u"导出主题包…"_s);
        QVERIFY(exportButton->isEnabled());
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(suggested.last(), u"默认.themepackbundle"_s);
        QCOMPARE(bundleView.exportResult(), u"已导出到 %1（2 个主题）"_s.arg(answer));
        QFile bundleFile(answer);
        QVERIFY(bundleFile.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(bundleFile.readAll()).array().size(), 2);

        // A bundle emptied has nothing to export.
        QVERIFY(library->assign(u"id-一"_s, std::nullopt));
        QVERIFY(library->assign(u"id-二"_s, std::nullopt));
        // The button follows the library while the page is open, so taking out the last theme must
        // disable it without the page being built again.
        QTRY_VERIFY(!exportButton->isEnabled());
    }

    void searchFiltersTheBundleTabAndTheBundle()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        for (const QString& name : {u"松烟"_s, u"晨雾"_s, u"海盐"_s})
            QVERIFY(library->add(testTheme(name)));
        QVERIFY(library->createFolder(u"夜读"_s));
        QVERIFY(library->assign(u"id-松烟"_s, library->folders().last().id));

        PackListView list(*library, push.sender);
        list.show();
        QCOMPARE(list.bundles()->model()->rowCount(), 2);
        QCOMPARE(list.unassigned()->model()->rowCount(), 2);
        // A bundle stays in the list when a theme inside it matches, even if its own name does
        // not. 松 occurs in 松烟 alone, so 夜读 remains, 默认 goes, and neither unassigned theme is left.
        list.searchField()->setText(u"松"_s);
        QCOMPARE(list.bundles()->model()->rowCount(), 1); // 夜读 holds 松烟
        QCOMPARE(list.unassigned()->model()->rowCount(), 0);
        QVERIFY(texts(&list).contains(u"主题包 · 1"_s));
        list.searchField()->setText(u"没有这个"_s);
        QVERIFY(texts(&list).contains(u"没有匹配的主题包或主题"_s));
        // A search without a match is not an empty library: it has its own message, and the empty
        // state must not appear.
        QVERIFY(!list.showsEmptyState());
        // Escape in the field clears the search and brings the full lists back.
        QTest::keyClick(list.searchField(), Qt::Key_Escape);
        QCOMPARE(list.searchField()->text(), QString());
        QCOMPARE(list.unassigned()->model()->rowCount(), 2);
        QVERIFY(!texts(&list).contains(u"没有匹配的主题包或主题"_s));

        QVERIFY(library->assign(u"id-晨雾"_s, library->folders().last().id));
        BundleDetailView bundleView(*library, push.sender, library->folders().last().id, u"夜读"_s);
        QTRY_COMPARE(bundleView.list()->model()->rowCount(), 2);
        bundleView.searchField()->setText(u"晨"_s);
        QCOMPARE(bundleView.list()->model()->rowCount(), 1);
    }

    // Runs one view through a bundle, a single theme, an empty bundle, a cancel and two unreadable
    // paths. The result line must be replaced by each outcome but left alone by a cancel.
    void fileImportReportsEachOutcome()
    {
        TestLibrary t;
        const auto library = t.open();
        QTemporaryDir dir;
        const QString bundle = writeFile(dir, u"three.themepackbundle"_s,
                                         "[" + ThemePackCodec::encode(testTheme(u"A"_s)) + "," +
                                             ThemePackCodec::encode(testTheme(u"B"_s)) + "," +
                                             ThemePackCodec::encode(testTheme(u"C"_s)) + "]");
        const QString single = writeFile(dir, u"one.json"_s, ThemePackCodec::encode(testTheme(u"D"_s)));
        const QString empty = writeFile(dir, u"empty.themepackbundle"_s, "[]");
        QString next;
        SimpleImportView view(*library, nullptr, [&next](QWidget*) { return next; });
        view.show();
        QVERIFY2(unnamedTabStops(&view).isEmpty(), qPrintable(unnamedTabStops(&view).join(u"; "_s)));

        for (const auto& [path, result] :
             {std::pair{bundle, u"已导入 3 个主题"_s}, std::pair{single, u"导入成功"_s},
              std::pair{empty, u"无效的主题包格式"_s}}) {
            next = path;
            QTest::mouseClick(buttonWithText(&view, u"选择文件导入"_s), Qt::LeftButton);
            // Waits for the import to end and not for the text, since a result from the previous
            // round could still be showing.
            QTRY_VERIFY(!view.importing());
            QCOMPARE(view.result(), result);
            QVERIFY(texts(&view).contains(result));
        }
        // Three from the bundle, one from the single file, and none from the empty array, which is
        // refused as a bad format and not taken as a success with 0 themes.
        QCOMPARE(library->packs().size(), 4);

        next.clear(); // cancelled
        view.chooseAndImport();
        QCOMPARE(view.result(), u"无效的主题包格式"_s);
        // Read off the window's thread: the outcome comes when the reading ends.
        next = dir.filePath(u"gone.themepack"_s); // unreadable: said so, nothing imported
        view.chooseAndImport();
        QTRY_COMPARE(view.result(), u"无法读取文件：文件不存在"_s);
        // This device never reaches an end of file, so an importer that began to read it would not
        // finish. The refusal has to come from the kind of file, before any reading.
        next = u"/dev/zero"_s; // endless: refused unread
        view.chooseAndImport();
        QTRY_COMPARE(view.result(), u"无法读取文件：不是普通文件"_s);
        QCOMPARE(library->packs().size(), 4);
    }

    // A second import of a file says what it brought twice, marks it in the list, and takes it
    // back in one step; "查找重复…" removes the copies the library holds.
    void duplicatesAreToldMarkedAndRemoved()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        QTemporaryDir dir;
        const QString bundle = writeFile(dir, u"two.themepackbundle"_s,
                                         "[" + ThemePackCodec::encode(testTheme(u"A"_s)) + "," +
                                             ThemePackCodec::encode(testTheme(u"B"_s)) + "]");
        const QString single = writeFile(dir, u"a.themepack"_s, ThemePackCodec::encode(testTheme(u"A"_s)));
        QString next;
        PackListView list(*library, push.sender);
        list.setFilePicker([&next](QWidget*) { return next; });
        list.resize(440, 860);
        list.show();
        SimpleImportView* view = list.openImporter();
        QVERIFY(QTest::qWaitForWindowExposed(view));

        // The same bundle goes in twice and then A once more, so the library grows 2, 4, 5.
        // Duplicates are imported and reported, not turned away.
        for (const auto& [path, result] : {std::pair{bundle, u"已导入 2 个主题"_s},
                                           std::pair{bundle, u"已导入 2 个主题，其中 2 个与已有主题重复"_s},
                                           std::pair{single, u"导入成功，与已有主题重复"_s}}) {
            next = path;
            QTest::mouseClick(buttonWithText(view, u"选择文件导入"_s), Qt::LeftButton);
            QTRY_COMPARE(view->result(), result);
        }
        QCOMPARE(library->packs().size(), 5);
        QAbstractItemModel* rows = list.unassigned()->model();
        QTRY_COMPARE(rows->rowCount(), 5);
        // The originals are marked as well as the copies: with A held three times and B twice,
        // each of the five rows has a twin.
        for (int row = 0; row < 5; ++row)
            QTRY_COMPARE(rows->index(row, 0).data(PackListModel::BadgeRole).toString(), u"重复"_s);

        // Back: only what the last import brought.
        QTest::mouseClick(buttonWithText(view, u"撤回重复的主题"_s), Qt::LeftButton);
        QCOMPARE(library->packs().size(), 4);
        QCOMPARE(view->result(), u"已删除「A」"_s);
        QVERIFY(!buttonWithText(view, u"撤回重复的主题"_s)->isVisible());
        view->accept();

        DuplicatesView* finder = list.openDuplicates();
        QVERIFY(QTest::qWaitForWindowExposed(finder));
        // Two groups of two, and one beyond the first in each, make 2 to remove.
        QVERIFY(texts(finder).contains(u"2 组主题内容相同，多出 2 个。"_s));
        QVERIFY(texts(finder).contains(u"A 2 份"_s));
        // Kept so that the end of the test can tell that the removal reached the disk and not only
        // the model.
        const QByteArray before = t.file(u"index.json"_s);
        QTest::mouseClick(buttonWithText(finder, u"删除多余的 2 个主题"_s), Qt::LeftButton);
        QCOMPARE(library->message(), u"已删除 2 个主题"_s);
        QCOMPARE(library->packs().size(), 2);
        // The ones kept are those that came first.
        QCOMPARE(library->packs().at(0).name, u"B"_s);
        QCOMPARE(library->packs().at(1).name, u"A"_s);
        QVERIFY(texts(finder).contains(u"主题库中没有重复的主题。"_s));
        // With its twin gone the row loses its mark; the model catches up after the library, hence
        // the wait.
        QTRY_COMPARE(rows->index(0, 0).data(PackListModel::BadgeRole).toString(), QString());
        QVERIFY(before != t.file(u"index.json"_s));
    }

    // A freeze shows up as a timer that cannot fire, so the test counts ticks while 600 themes are
    // imported.
    void largeBundleKeepsTheEventLoopTurning()
    {
        TestLibrary t;
        const auto library = t.open();
        QTemporaryDir dir;
        const QString path = writeFile(dir, u"big.themepackbundle"_s, bigBundle(600));
        SimpleImportView view(*library, nullptr, [&path](QWidget*) { return path; });
        view.show();

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        // A timer with interval 0 fires whenever the event loop comes round, so ticks counts the
        // turns the loop got to make during the import.
        ticker.start(0);
        QTest::mouseClick(buttonWithText(&view, u"选择文件导入"_s), Qt::LeftButton);
        // The click must return with the import still under way. If it were done inside the click,
        // the loop would have had no chance to turn.
        QVERIFY(view.importing());
        QTRY_VERIFY_WITH_TIMEOUT(!view.importing(), 30000);
        ticker.stop();
        QCOMPARE(view.result(), u"已导入 600 个主题"_s);
        QCOMPARE(library->packs().size(), 600);
        QVERIFY2(ticks > 0, "the event loop did not run during the import");
    }

    void cancelledImportLeavesTheLibraryAsItWas()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(testTheme(u"kept"_s)));
        // The raw bytes are kept, not just the number of themes, so that even a rewrite with other
        // content would be noticed after the cancel.
        const QByteArray index = t.file(u"index.json"_s);
        const QByteArray folders = t.file(u"folders.json"_s);
        QTemporaryDir dir;
        // Large enough that its progress shows before it is done.
        const QString path = writeFile(dir, u"big.themepackbundle"_s, bigBundle(60000));
        SimpleImportView view(*library, nullptr, [&path](QWidget*) { return path; });
        view.show();

        QTest::mouseClick(buttonWithText(&view, u"选择文件导入"_s), Qt::LeftButton);
        QProgressDialog* progress = nullptr;
        // QProgressDialog holds itself back for short work, so it has to be both found and visible
        // before its button can be clicked.
        QTRY_VERIFY((progress = view.findChild<QProgressDialog*>()) && progress->isVisible());
        QPushButton* cancel = buttonWithText(progress, u"取消"_s);
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Cancelling is a request: the import may run on for a moment before it stops, and the
        // longer limit allows for that on a bundle of 60000.
        QTRY_VERIFY_WITH_TIMEOUT(!view.importing(), 30000);

        QCOMPARE(view.result(), u"已取消导入，主题库没有变化"_s);
        QCOMPARE(library->packs().size(), 1);
        // None of the themes already read may be left behind, in memory or on disk: the cancelled
        // import is dropped as a whole.
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(t.file(u"folders.json"_s), folders);
    }

    void menuOffersImportNewBundleAndTheGuide()
    {
        TestLibrary t;
        const auto library = t.open();
        OfflineSender push(*library);
        PackListView view(*library, push.sender);
        view.show();
        const QList<QAction*> entries = view.menuButton()->menu()->actions();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0)->text(), u"导入主题包"_s);
        QCOMPARE(entries.at(1)->text(), u"新建空包"_s);
        QCOMPARE(entries.at(2)->text(), u"推送到晨册"_s);
        // Opening the guide only explains how to push. The file is compared again at the end to
        // show that it changed nothing in the library.
        const QByteArray index = t.file(u"index.json"_s);
        entries.at(2)->trigger();
        auto* guide = view.findChild<PushGuideView*>();
        QVERIFY(guide);
        const QStringList shown = texts(guide);
        // Each line is passed as the failure message too, so a failing run names the text that
        // could not be found.
        for (const QString& line :
             {u"如何推送主题到晨册"_s, u"在绘匣里选中一个主题"_s, u"打开主题包 → 点开某个主题"_s,
              u"点「推送到 Orvella 晨册」"_s, u"晨册「主题」页会出现它"_s})
            QVERIFY2(shown.contains(line), qPrintable(line));
        QCOMPARE(t.file(u"index.json"_s), index);
    }
};

// Supplies main(), which creates the application object that widgets need and runs the slots
// above. The moc include after it is required because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestBundleScreens)
#include "test_bundle_screens.moc"

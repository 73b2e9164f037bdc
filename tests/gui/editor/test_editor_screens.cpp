/*
 * Drives the theme editor, its preview and its generator with clicks and keys, then checks both
 * what the screens show and what the library keeps. A typical test opens a library, puts an
 * EditorHubView over it, gets an editor from openNew() or openRow(), changes its text and compares
 * the library's packs. The generator and the preview are opened from the editor, so they are found
 * as its children or returned by it. Tests that depend on focus wait for the window to become
 * active first, and results that come through the event loop are awaited with the QTRY_ macros or
 * a signal spy.
 */
#include "support/ColourMeasures.h"
#include "support/FullDisk.h"
#include "support/MemorySettings.h"
#include "support/TestHttpServer.h"
#include "support/TestLibrary.h"
#include "support/TestTheme.h"
#include "support/WebEngineTestMain.h"
#include "support/Widgets.h"

#include "core/colour/CssColour.h"
#include "core/library/PackListModel.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/palette/PaletteText.h"
#include "core/palette/ThemeGenerator.h"
#include "gui/editor/ContrastPanel.h"
#include "gui/editor/EditorHubView.h"
#include "gui/editor/MiniBoardWebView.h"
#include "gui/editor/PackEditorView.h"
#include "gui/editor/PaletteEditor.h"
#include "gui/editor/ThemeGeneratorView.h"
#include "gui/editor/ThemePreviewView.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SegmentedControl.h"

#include "core/model/ThemeLimits.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include <QHelpEvent>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolButton>
#include <QToolTip>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

// Gives the text of the side now shown, since the stack's current page changes with
// setAppearance(). Call it again after switching sides: a pointer kept from before still names the
// other side's text.
QPlainTextEdit* paletteEditor(PackEditorView* editor)
{
    // findChild() takes the first stacked widget below the editor, so another stack placed ahead
    // of it in the sheet would change what this returns.
    return qobject_cast<QPlainTextEdit*>(editor->findChild<QStackedWidget*>()->currentWidget());
}

// The colour dialog's "HTML" field, where a person types a colour.
QLineEdit* htmlField(QColorDialog* picker)
{
    // The field has no name to look up, so it is found through its label's buddy. Matching part of
    // the label's text lets a mnemonic sign or a colon stand beside the word.
    for (QLabel* label : picker->findChildren<QLabel*>()) {
        if (label->text().contains(u"HTML"_s))
            return qobject_cast<QLineEdit*>(label->buddy());
    }
    // The callers check for null before typing, so a dialog without the field fails the test
    // instead of crashing it.
    return nullptr;
}

// The title is something a page script can change and a test can read back, which is how
// themeCssCannotRunScriptOrReachTheNetwork() tells whether one ran.
QString pageTitle(MiniBoardWebView* web)
{
    return web->page()->title();
}

} // namespace

// Qt Test runs the private slots one after another on a single object. The class has no fields, so
// a slot can also be run alone; keep it so by building the library, the hub and the editor as
// locals of each test.
class TestEditorScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The editor, its preview and the generator as a screen reader meets them: every stop of Tab
    // named, with a role.
    void everyStopOfTheEditorIsNamed()
    {
        // The order of these locals matters in all the tests: they are destroyed in reverse, so
        // the hub goes before the library it was given by reference, and the library before its
        // TestLibrary.
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.resize(1400, 900);
        hub.show();
        // The helper is called a second time only to build the message, so a failure lists the
        // stops that have no name instead of just saying false.
        QVERIFY2(unnamedTabStops(&hub).isEmpty(), qPrintable(unnamedTabStops(&hub).join(u"; "_s)));
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QVERIFY2(unnamedTabStops(editor).isEmpty(), qPrintable(unnamedTabStops(editor).join(u"; "_s)));
        // Opened for typing, the name first; Tab goes down the sheet as it reads.
        QTRY_COMPARE(QApplication::focusWidget()->accessibleName(), u"主题名"_s);
        // The round starts at the name field, which holds the focus at this point, so positions in
        // the list are the order in which Tab reaches the widgets from there.
        const QList<QWidget*> round = tabRound(editor, QApplication::focusWidget());
        const auto at = [&round, editor](const QString& text) {
            return round.indexOf(buttonWithText(editor, text));
        };
        // indexOf() gives -1 for a button that Tab does not reach, and -1 would be less than a
        // real position. The first half of the check rules that out; if the second button is the
        // missing one, the comparison itself fails.
        QVERIFY(at(u"从图片生成…"_s) >= 0 && at(u"从图片生成…"_s) < at(u"补全浅色"_s));
        QTest::mouseClick(buttonWithText(editor, u"从主色生成…"_s), Qt::LeftButton);
        ThemeGeneratorView* generator = nullptr;
        // The assignment sits inside the macro because the expression is evaluated again on each
        // try. Once the sheet exists and is visible, the pointer is left set for the lines below.
        QTRY_VERIFY((generator = editor->findChild<ThemeGeneratorView*>()) && generator->isVisible());
        QVERIFY2(unnamedTabStops(generator).isEmpty(), qPrintable(unnamedTabStops(generator).join(u"; "_s)));
    }

    // A theme that comes in is the first row, and in sight, however the list stood at the top.
    void theNewestThemeIsInSight()
    {
        // Forty themes make the list longer than the 860 pixel window can show, so a row can be in
        // the model and still be out of sight.
        TestLibrary t;
        const auto library = t.open();
        for (int i = 0; i < 40; ++i)
            QVERIFY(library->add(testTheme(u"主题 %1"_s.arg(i))));
        EditorHubView hub(*library);
        hub.resize(440, 860);
        hub.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hub));
        auto* list = hub.findChild<RowListView*>(u"packList"_s);
        QTRY_COMPARE(list->model()->rowCount(), 40);
        // Makes the first row the current one. When a theme is inserted above it, that row moves
        // down to 1, and a view that keeps to its current row could leave the new row 0 above the
        // visible part.
        list->setCurrentIndex(list->model()->index(0, 0));
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QVERIFY(library->add(testTheme(u"新来的"_s)));
        QTRY_COMPARE(list->model()->rowCount(), 41);
        QCOMPARE(list->model()->index(0, 0).data().toString(), u"新来的"_s);
        // The whole rectangle of the row has to lie within the viewport, so a row that is half
        // scrolled away does not count as in sight.
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(list->model()->index(0, 0))));
    }

    // Saves twice from one editor: once on a full disk, which must change nothing and say why, and
    // once with room again, which must go through.
    void themeThatCannotBeSavedKeepsTheEditorOpen()
    {
        FullDisk disk;
        // Built here directly, and not by TestLibrary::open(), so that its files lie on the disk
        // this test can fill. The key is still the one the other tests use.
        PackLibrary library(disk.path(u"packs"_s), std::make_shared<MemorySettingsStore>(),
                            TestLibrary::key());
        EditorHubView hub(library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        // Filled only after the library and the editor are open, so that the save is the first
        // thing to meet the full disk.
        disk.fill(1);
        QTest::mouseClick(buttonWithText(editor, u"保存"_s), Qt::LeftButton);
        QVERIFY(editor->isVisible());
        // The list in memory must not run ahead of the file: a theme shown here but not written
        // would be gone at the next start.
        QVERIFY(library.packs().isEmpty());
        QMessageBox* told = nullptr;
        QTRY_VERIFY((told = editor->findChild<QMessageBox*>()) && told->isVisible());
        QCOMPARE(told->windowTitle(), u"保存失败"_s);
        QVERIFY(told->text().startsWith(u"保存失败：无法写入 index.json"_s));
        // The message is shown as plain text, so nothing in it can be taken for markup.
        QCOMPARE(told->textFormat(), Qt::PlainText);
        told->accept();

        // The same editor is used again, which shows that a failed save leaves it able to save.
        disk.clear();
        QTest::mouseClick(buttonWithText(editor, u"保存"_s), Qt::LeftButton);
        // Exactly one theme: the failed attempt left no half-added entry that the second one would
        // double.
        QCOMPARE(library.packs().size(), 1);
        QTRY_VERIFY(!editor->isVisible());
    }

    // A palette past the entry limit is refused when saved, saying so, and nothing typed is lost.
    void themePastALimitIsRefusedAndTheEditorStaysOpen()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QString lines;
        // The loop runs to the limit inclusive, which gives one line too many: with a limit of
        // 2000, --v0 to --v2000 are 2001 lines, the number the message names. The names differ
        // because a repeated name would count as one variable.
        for (int i = 0; i <= ThemeLimits::paletteEntries; ++i)
            lines += u"--v%1: #fff\n"_s.arg(i);
        editor->paletteEditor(Appearance::Light)->setPlainText(lines);
        QTest::mouseClick(buttonWithText(editor, u"保存"_s), Qt::LeftButton);
        QMessageBox* told = nullptr;
        QTRY_VERIFY((told = editor->findChild<QMessageBox*>()) && told->isVisible());
        QCOMPARE(told->text(), u"浅色调色板有 2001 个变量，最多 2000 个"_s);
        QCOMPARE(told->windowTitle(), u"未能保存"_s); // not "nothing changed": it was not saved
        told->accept();
        QVERIFY(editor->isVisible());
        QVERIFY(library->packs().isEmpty());
        // The comparison covers the text to its last character, including the final line break, so
        // the refusal has neither trimmed nor rewritten what was typed.
        QCOMPARE(editor->paletteEditor(Appearance::Light)->toPlainText(), lines);
    }

    // Follows a new theme from its default texts through the save to the row in the hub, then
    // opens a second one and cancels it to show that only saving adds to the library.
    void newThemeStartsWithBothDefaultPalettes()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        QCOMPARE(hub.list()->model()->rowCount(), 0);

        PackEditorView* editor = hub.openNew();
        QCOMPARE(editor->findChild<QLineEdit*>()->text(), u"新主题"_s);
        QCOMPARE(paletteEditor(editor)->toPlainText(), PaletteText::paletteText(PaletteText::defaultLight()));
        // Lines are joined by line breaks with none at the end, so seven breaks make eight lines,
        // the same eight that the saved palettes count below.
        QCOMPARE(paletteEditor(editor)->toPlainText().count(u'\n') + 1, 8);
        editor->setAppearance(Appearance::Dark);
        QCOMPARE(paletteEditor(editor)->toPlainText(), PaletteText::paletteText(PaletteText::defaultDark()));

        // Taken before the save and compared after it: the id is settled when the editor opens,
        // and saving must not hand out another.
        const QString firstId = editor->composedTheme().id;
        QTest::mouseClick(buttonWithText(editor, u"保存"_s), Qt::LeftButton);
        QCOMPARE(library->packs().size(), 1);
        const ThemePack saved = library->packs().at(0);
        QCOMPARE(saved.id, firstId);
        // Saving writes version 2 whatever the theme carried before;
        // existingThemeIsUpdatedInPlace() starts from 7 and ends at 2 as well.
        QCOMPARE(saved.version, 2);
        QCOMPARE(saved.light.size(), 8);
        QCOMPARE(saved.dark.size(), 8);
        QCOMPARE(saved.createdAt, u"2026-12-16T10:15:00Z"_s);
        // The row shows how many variables the light and the dark palette hold, here eight each.
        // It is awaited, since the hub's list may follow the library a little later.
        QTRY_COMPARE(hub.list()->model()->index(0, 0).data(PackListModel::TrailingRole).toString(),
                     u"明/暗 8/8"_s);

        // Nothing is changed in this second editor, so cancelling has nothing to ask about and the
        // library stays at one theme.
        PackEditorView* second = hub.openNew();
        QVERIFY(second->composedTheme().id != firstId);
        QTest::mouseClick(buttonWithText(second, u"取消"_s), Qt::LeftButton);
        QCOMPARE(library->packs().size(), 1);
    }

    // Saving a theme that is already in the library keeps its place, its id's entry and its
    // creation time, while the name, the palettes and the signature are made new.
    void existingThemeIsUpdatedInPlace()
    {
        TestLibrary t;
        const auto library = t.open();
        ThemePack older;
        older.name = u"旧"_s;
        older.version = 7;
        older.createdAt = u"2020-01-01T00:00:00Z"_s;
        older.light = {{u"--bg"_s, u"#fff"_s}};
        QVERIFY(library->add(older));
        // New themes go to the front, so adding an empty one pushes the older theme to row 1. An
        // update that always wrote to the first row, or moved the theme there, would show.
        QVERIFY(library->add(ThemePack()));
        EditorHubView hub(*library);
        QTRY_COMPARE(hub.list()->model()->rowCount(), 2);
        PackEditorView* editor = hub.openRow(1);
        QCOMPARE(paletteEditor(editor)->toPlainText(), u"--bg: #fff"_s);
        // Windows line ends go in on purpose: the text widget turns them into plain line breaks,
        // as the comparison below shows. The last line has no colon, so it stays in the text but
        // gives no variable.
        paletteEditor(editor)->setPlainText(u"--bg: #000\r\n--ink: #fff\r\nbroken line"_s);
        editor->setAppearance(Appearance::Dark);
        paletteEditor(editor)->setPlainText(QString());
        // Going to the dark side and back must not lose or tidy the light text, even the line that
        // cannot be parsed.
        editor->setAppearance(Appearance::Light);
        QCOMPARE(paletteEditor(editor)->toPlainText(), u"--bg: #000\n--ink: #fff\nbroken line"_s);
        editor->findChild<QLineEdit*>()->setText(u"新名字"_s);
        editor->save();

        QCOMPARE(library->packs().size(), 2);
        // Still at position 1, with the count still 2: the theme was replaced where it stood.
        const ThemePack updated = library->packs().at(1);
        QCOMPARE(updated.name, u"新名字"_s);
        QCOMPARE(updated.createdAt, u"2020-01-01T00:00:00Z"_s);
        QCOMPARE(updated.version, 2);
        QCOMPARE(updated.light, (Palette{{u"--bg"_s, u"#000"_s}, {u"--ink"_s, u"#fff"_s}}));
        // An emptied dark text is saved as an empty palette. The defaults are for new themes and
        // do not come back.
        QVERIFY(updated.dark.isEmpty());
        // The name and the palettes have changed, so only a signature made again over the new
        // content can verify with the library's key.
        QVERIFY(ThemeBridgeCrypto::verify(updated, TestLibrary::key()));
    }

    // Enter in a field neither saves nor closes; Ctrl+S does both. Leaving with changes asks.
    void editorKeysSaveOnlyWhenAskedAndAskBeforeLosingChanges()
    {
        TestLibrary t;
        const auto library = t.open();
        ThemePack pack;
        pack.name = u"旧名"_s;
        QVERIFY(library->add(pack));
        EditorHubView hub(*library);
        hub.show();
        QTRY_COMPARE(hub.list()->model()->rowCount(), 1);

        PackEditorView* editor = hub.openRow(0);
        // Without an active window setFocus() has no effect yet, and the keys below would not meet
        // the shortcuts as they do for a user.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QLineEdit* name = editor->findChild<QLineEdit*>();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, u"Mist"_s);
        // In a QDialog, Enter normally presses the default button, so the editor has to hold it
        // back for this to leave the theme unsaved.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(editor->isVisible());
        QCOMPARE(library->packs().at(0).name, u"旧名"_s);

        // Escape asks; "取消" stays in the editor, "放弃" closes it and keeps the library as it was.
        QTest::keyClick(name, Qt::Key_Escape);
        QMessageBox* question = nullptr;
        QTRY_VERIFY((question = editor->findChild<QMessageBox*>()) && question->isVisible());
        QTest::mouseClick(buttonWithText(question, u"取消"_s), Qt::LeftButton);
        // Waits until the box is gone altogether, not just hidden: findChild() also finds hidden
        // children, so an old box could be mistaken for the next question.
        QTRY_VERIFY(!editor->findChild<QMessageBox*>());
        QVERIFY(editor->isVisible());
        QTest::keyClick(name, Qt::Key_Escape);
        QTRY_VERIFY((question = editor->findChild<QMessageBox*>()) && question->isVisible());
        QTest::mouseClick(buttonWithText(question, u"放弃"_s), Qt::LeftButton);
        QTRY_VERIFY(!editor->isVisible());
        QCOMPARE(library->packs().at(0).name, u"旧名"_s);

        // Unchanged, Escape closes at once; Ctrl+S saves and closes.
        editor = hub.openRow(0);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!editor->isVisible());
        // Closing at once means that no question was even made, which is why the test looks for
        // the box itself and not for its visibility.
        QVERIFY(!editor->findChild<QMessageBox*>());
        editor = hub.openRow(0);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        name = editor->findChild<QLineEdit*>();
        name->setFocus();
        // Nothing is selected this time, so the mark is added at the end of the name and does not
        // replace it.
        QTest::keyClicks(name, u"!"_s);
        QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!editor->isVisible());
        QCOMPARE(library->packs().at(0).name, u"旧名!"_s);
    }

    // The palette text has an undo of its own: what was typed in one go goes back in one step.
    void paletteTypingUndoesInSteps()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QPlainTextEdit* text = paletteEditor(editor);
        const QString start = text->toPlainText();
        text->setFocus();
        // The new line is added at the end, so the default text before it stays as it was and can
        // serve as the measure for the undo.
        text->moveCursor(QTextCursor::End);
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, u"--fg: #123456"_s);
        QCOMPARE(text->toPlainText(), start + u"\n--fg: #123456"_s);
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        // Thirteen characters were typed after the Enter. One undo has to take them all back;
        // whether it also takes the line break is left open, hence the one extra character
        // allowed.
        QVERIFY2(text->toPlainText().size() <= start.size() + 1, qPrintable(text->toPlainText()));
        // Undoes as far as the history goes. Ending at the starting text and not at an empty one
        // shows that filling in the default palette is not itself a step the user can undo.
        while (text->document()->isUndoAvailable())
            QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), start);
        // Ctrl+Shift+Z is redo, and one press has to bring back at least part of what was undone.
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(text->toPlainText() != start);
        QCOMPARE(library->packs().size(), 0); // the library's own history is not touched
        // Ends the dialog directly. Escape would ask about the changed text, and nobody is there
        // to answer.
        editor->done(QDialog::Rejected);
    }

    // "修正" rewrites just the failing pair's line, in its own syntax, as one step of the text's undo.
    void fixRewritesTheLineAndUndoesInOneStep()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        PaletteEditor* light = editor->paletteEditor(Appearance::Light);
        // With everything selected, the insert replaces the default palette, so the line numbers
        // used below are those of this text alone.
        light->selectAll();
        // The grey ink has only about 2.8:1 on this ground, well short of 4.5:1. It is given
        // twice, and the later line is the one that counts, so a fix has to find the right line
        // and not the first of that name.
        const QString before =
            u"--bg: #F2F3F5\n--card: #FFFFFF\n--ink:  #8c929c ;x\n--ink: #8c929c\n--blue: #2B5BC7"_s;
        light->insertPlainText(before);
        ContrastPanel* panel = editor->contrastPanel();
        QVERIFY(panel->cellText(0, Appearance::Light).endsWith(u"AA"_s) ||
                panel->cellText(0, Appearance::Light).endsWith(u"未达标"_s));
        // Rows of the panel stand for fixed pairs: 0 is ink on the ground, 1 ink on the card, 2
        // --blue as a heading on the card, and 3 white text on --blue.
        QToolButton* fix = panel->fixButton(0, Appearance::Light);
        QTRY_VERIFY(fix->isVisible());
        QVERIFY(!panel->fixButton(2, Appearance::Light)->isVisible()); // the heading passes
        QTest::mouseClick(fix, Qt::LeftButton);

        const QStringList lines = light->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(2), u"--ink:  #8c929c ;x"_s); // overridden by the next: left alone
        // The exact colour is left to the fix; what matters is that a value written in hex comes
        // back in hex, with six digits and nothing else on the line.
        QVERIFY2(QRegularExpression(u"^--ink: #[0-9a-f]{6}$"_s).match(lines.at(3)).hasMatch(),
                 qPrintable(lines.at(3)));
        QVERIFY(panel->cellText(0, Appearance::Light).endsWith(u"AAA"_s));
        // The ink serves two pairs, so mending it for the ground must bring the card's pair up as
        // well, without a second fix.
        QVERIFY(panel->cellText(1, Appearance::Light).endsWith(u"AAA"_s));
        QTRY_VERIFY(!fix->isVisible());

        light->setFocus();
        // One undo has to give back the whole text as inserted. If the fix were a removal followed
        // by an insertion, it would take two.
        QTest::keyClick(light, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(light->toPlainText(), before);
        editor->done(QDialog::Rejected);
    }

    // Keys typed into a palette at the entry limit: each reads the text it changed once and makes
    // no palette for each colour a fix tries; the contrast panel looks again only when a variable
    // it shows changed, and then shows what that change made. No theme of the library is read.
    void typingInALargePaletteDoesLittleForEachKey()
    {
        TestLibrary t;
        auto library = t.open();
        for (int i = 0; i < 20; ++i) {
            ThemePack pack;
            pack.id = u"id-%1"_s.arg(i);
            pack.name = u"主题 %1"_s.arg(i);
            pack.light = {{u"--bg"_s, u"#F2F3F5"_s}};
            QVERIFY(library->add(pack));
        }
        // Read at start only as far as the list needs.
        library.reset();
        // Opened again so that the themes come from the files. The library that added them may
        // still hold them in full, which would make the check at the end mean nothing.
        library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QString tokens;
        // With the five lines added below, the light text comes to exactly 2000 variables. Every
        // third token is hsl() and the rest are short hex, so token 3 is "hsl(3 40% 50%)" and
        // token 1 is "#001"; both ways of reading a colour are therefore in the load.
        for (int i = 0; i < 1995; ++i)
            tokens += u"--token-%1: %2\n"_s.arg(i).arg(i % 3 ? u"#%1"_s.arg(i % 4096, 3, 16, QChar(u'0'))
                                                             : u"hsl(%1 40% 50%)"_s.arg(i % 360));
        PaletteEditor* light = editor->paletteEditor(Appearance::Light);
        light->selectAll();
        // The ground is given through var(), so the panel depends on --background too and has to
        // follow the reference to get a ratio.
        light->insertPlainText(tokens + u"--bg: var(--background)\n--background: #F2F3F5\n--card: #FFFFFF\n"
                                        u"--blue: #2B5BC7\n--ink: #8C929C"_s);
        PaletteEditor* dark = editor->paletteEditor(Appearance::Dark);
        dark->selectAll();
        // On #777, black reaches about 4.7:1 and white about 4.5:1, both below the 7:1 of AAA that
        // a fix aims for. No lightness of the ink can help, so a fix has to try and give up, the
        // costliest case.
        dark->insertPlainText(tokens + u"--bg: #777\n--card: #777\n--ink: #222\n--blue: #7FA8F5"_s);
        ContrastPanel* panel = editor->contrastPanel();
        QTRY_COMPARE(panel->fixButton(0, Appearance::Dark)->text(), u"无法修正"_s);
        QVERIFY(panel->fixButton(0, Appearance::Light)->isVisible());

        light->setFocus();
        light->moveCursor(QTextCursor::Start);
        for (int key = 0; key < 4; ++key) {
            // blocksMade() is a running count, so only the difference over the three keys below
            // says anything. It is taken anew for each round.
            const quint64 before = Palette::blocksMade();
            QTest::keyClick(light, Qt::Key_Down);
            QTest::keyClick(light, Qt::Key_End);
            // A space at the end of a token's line changes the text but no value the panel shows.
            // That gives the cheapest edit there is, and the work for it must not grow with the
            // size of the palette.
            QTest::keyClick(light, Qt::Key_Space);
            // The typed side's palette, read once; nothing for the panel, whose variables stayed.
            QVERIFY2(Palette::blocksMade() - before <= 2,
                     qPrintable(QString::number(Palette::blocksMade() - before)));
        }
        // Darker ink, typed into its line: the panel follows, its fix no longer needed.
        light->moveCursor(QTextCursor::End);
        // Removes the six digits and leaves "--ink: #", so that the new colour is typed into the
        // existing line.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(light, Qt::Key_Backspace);
        // Counted from here, after the deletions, so that the bound covers just the six keys that
        // follow.
        const quint64 before = Palette::blocksMade();
        // On the way the value passes through #1C1 and #1C1F, which are valid colours of three and
        // four digits, and through lengths that are no colour. The panel's pair therefore changes
        // several times within six keys.
        QTest::keyClicks(light, u"1C1F24"_s);
        // Each key: the text's palette, and a few of the preview's four variables alone (the
        // colour-vision check); thousands if a fix made one for each lightness it tried.
        QVERIFY2(Palette::blocksMade() - before <= 6 * 16,
                 qPrintable(QString::number(Palette::blocksMade() - before)));
        QTRY_VERIFY(!panel->fixButton(0, Appearance::Light)->isVisible());
        QCOMPARE(panel->fixButton(0, Appearance::Dark)->text(), u"无法修正"_s);
        // Goes through stored(), which gives the entry as it is kept, to see that none of the
        // twenty themes was read in full while the user typed.
        for (qsizetype at = 0; at < library->packs().size(); ++at)
            QVERIFY(!library->packs().stored(at).isRead());
        editor->done(QDialog::Rejected);
    }

    // A pair that no lightness mends shows "无法修正" in place of the fix, and says why on hover.
    void aPairThatCannotBeFixedSaysWhy()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.resize(440, 860); // narrow, where the row is tightest
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        PaletteEditor* light = editor->paletteEditor(Appearance::Light);
        light->selectAll();
        // The ink lets 40% of itself through to the reader and the rest of the ground with it. Its
        // contrast is held down by the transparency, which a change of lightness does not remove.
        const QString before =
            u"--bg: #F2F3F5\n--card: #FFFFFF\n--ink: rgb(20 20 20 / 40%)\n--blue: #2B5BC7"_s;
        light->insertPlainText(before);
        ContrastPanel* panel = editor->contrastPanel();
        QToolButton* cannot = panel->fixButton(0, Appearance::Light);
        QTRY_VERIFY(cannot->isVisible());
        QCOMPARE(cannot->text(), u"无法修正"_s);
        QVERIFY(!cannot->isEnabled());
        // The click is sent to a disabled button, which must leave the text alone.
        QTest::mouseClick(cannot, Qt::LeftButton);
        QCOMPARE(light->toPlainText(), before); // it does nothing

        // With both sides saying so, the narrow sheet still fits its width.
        PaletteEditor* dark = editor->paletteEditor(Appearance::Dark);
        dark->selectAll();
        dark->insertPlainText(
            u"--bg: #13151A\n--card: #1E2128\n--ink: rgb(236 240 245 / 30%)\n--blue: #7FA8F5"_s);
        // Both sides now show the longer wording, the widest the row gets. The scroll bar checked
        // next would appear if the row pushed the sheet past its 440 pixels.
        QTRY_COMPARE(panel->fixButton(0, Appearance::Dark)->text(), u"无法修正"_s);
        QTRY_VERIFY(!editor->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());

        QTest::mouseMove(cannot, cannot->rect().center());
        // The tooltip event is sent by hand, so the test does not depend on the system's hover
        // delay. It carries the position both in the button and on the screen, as a real one does.
        QHelpEvent hover(QEvent::ToolTip, cannot->rect().center(),
                         cannot->mapToGlobal(cannot->rect().center()));
        QApplication::sendEvent(cannot, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(u"半透明"_s), qPrintable(QToolTip::text()));
        // The tooltip belongs to the application and not to the editor, so it is taken down here
        // and cannot remain for the next test.
        QToolTip::hideText();
        editor->done(QDialog::Rejected);
    }

    // "补全深色" on the dark side draws it from the light palette; one Ctrl+Z takes it back. With
    // nothing to draw from, the button cannot be pressed.
    void completeDrawsTheShownModeFromTheOther()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTest::mouseClick(buttonWithText(editor->findChild<SegmentedControl*>(), u"深色 Dark"_s),
                          Qt::LeftButton);
        PaletteEditor* dark = editor->paletteEditor(Appearance::Dark);
        const QString before = dark->toPlainText();
        // One button serves both sides and changes its text with the side shown. The pointer stays
        // good after the switch, where it reads "补全浅色".
        QPushButton* complete = buttonWithText(editor, u"补全深色"_s);
        QVERIFY(complete && complete->isEnabled());
        // A new theme's dark palette misses nothing: it asks before drawing every line anew.
        const auto question = [editor] {
            // Looked up on each call, because every question is a box of its own. A hidden box
            // counts as none.
            QMessageBox* box = editor->findChild<QMessageBox*>();
            return box && box->isVisible() ? box : nullptr;
        };
        QTest::mouseClick(complete, Qt::LeftButton);
        QTRY_VERIFY(question());
        QVERIFY(question()->text().startsWith(u"深色配色已有浅色配色的全部变量"_s));
        QTest::mouseClick(buttonWithText(question(), u"取消"_s), Qt::LeftButton);
        QTRY_VERIFY(!question());
        QCOMPARE(dark->toPlainText(), before);
        // The same press after a cancel asks again: the earlier answer is not remembered.
        QTest::mouseClick(complete, Qt::LeftButton);
        QTRY_VERIFY(question());
        QTest::mouseClick(buttonWithText(question(), u"替换"_s), Qt::LeftButton);
        QTRY_VERIFY(!question());
        const Palette made = PaletteText::parsePalette(dark->toPlainText());
        // The dark palette must have the light one's variables, none missing and none left over.
        // That its values really are new is checked separately below.
        QCOMPARE(made.keys(),
                 PaletteText::parsePalette(editor->paletteEditor(Appearance::Light)->toPlainText()).keys());
        QVERIFY(made != PaletteText::parsePalette(before));
        // Completing is more than copying names: the drawn colours have to meet the generator's
        // own contrast targets for the dark side.
        QVERIFY(ThemeGenerator::unmet(Appearance::Dark, made).isEmpty());
        QVERIFY(editor->contrastPanel()->cellText(0, Appearance::Dark).endsWith(u"AAA"_s));
        dark->setFocus();
        // The whole replacement is one step, however many lines it drew.
        QTest::keyClick(dark, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(dark->toPlainText(), before);

        // The light side offers the other way round, and only while the dark palette has something.
        QTest::mouseClick(buttonWithText(editor->findChild<SegmentedControl*>(), u"浅色 Light"_s),
                          Qt::LeftButton);
        QCOMPARE(complete->text(), u"补全浅色"_s);
        QVERIFY(complete->isEnabled());
        // A light palette missing lines is completed at once.
        PaletteEditor* lightText = editor->paletteEditor(Appearance::Light);
        lightText->selectAll();
        // Leaves one of the eight variables. Lines are now missing, so completing adds to the text
        // and has no reason to ask first.
        lightText->insertPlainText(u"--bg: #FFFFFF"_s);
        QTest::mouseClick(complete, Qt::LeftButton);
        QVERIFY(!question());
        QCOMPARE(PaletteText::parsePalette(lightText->toPlainText()).keys(),
                 PaletteText::parsePalette(dark->toPlainText()).keys());
        dark->selectAll();
        dark->insertPlainText(QString());
        // The button depends on the palette it would draw from. The light text still has its lines
        // here, but its source, the dark one, is empty.
        QVERIFY(!complete->isEnabled());
        editor->done(QDialog::Rejected);
    }

    // A swatch opens a colour picker; what is picked replaces the value, written as it was.
    void swatchPicksAColourInTheLinesOwnSyntax()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        PaletteEditor* light = editor->paletteEditor(Appearance::Light);
        light->selectAll();
        // Four kinds of value, one to a line: hex, rgb() with commas, a length that is no colour,
        // and oklch(). The lines count from 0 in swatchRect().
        const QString before =
            u"--bg: #fff\n--ink: rgb(17, 17, 17)\n--gap: 12px\n--blue: oklch(60% 0.2 260)"_s;
        light->insertPlainText(before);
        QVERIFY(light->swatchRect(2).isEmpty()); // not a colour: no swatch

        // A failed check in here leaves only the lambda. The test is marked as failed but runs on,
        // so the comparisons after each pick may fail as well.
        const auto pick = [light](int line, const QString& html) {
            const QPoint centre = light->swatchRect(line).center();
            // The swatch is drawn in a margin beside the text, so the click must go to that child
            // and not to the viewport. The point is in the editor's coordinates and is mapped into
            // the margin's for the click.
            QWidget* margin = light->childAt(centre);
            QVERIFY(margin && margin != light->viewport());
            QTest::mouseClick(margin, Qt::LeftButton, {}, margin->mapFrom(light, centre));
            QColorDialog* picker = nullptr;
            QTRY_VERIFY((picker = light->findChild<QColorDialog*>()) && picker->isVisible());
            QLineEdit* field = htmlField(picker);
            QVERIFY(field);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, html);
            QTest::keyClick(field, Qt::Key_Return);
            // The old picker has to be gone before the next pick, or findChild() could hand back
            // that one.
            QTRY_VERIFY(!light->findChild<QColorDialog*>());
        };
        pick(1, u"#224466"_s);
        // The hex pairs 22, 44 and 66 are 34, 68 and 102, written in the comma form the line had
        // before.
        QCOMPARE(light->toPlainText().split(u'\n').at(1), u"--ink: rgb(34, 68, 102)"_s);
        pick(3, u"#ff0000"_s);
        // Pure red, turned into oklch() with the lightness as a percentage, as the line had it.
        // The numbers are rounded, so this also fixes how many digits are written.
        QCOMPARE(light->toPlainText().split(u'\n').at(3), u"--blue: oklch(62.8% 0.2577 29.23)"_s);
        QCOMPARE(light->toPlainText().split(u'\n').mid(0, 3),
                 (QStringList{u"--bg: #fff"_s, u"--ink: rgb(34, 68, 102)"_s, u"--gap: 12px"_s}));

        light->setFocus();
        // Two picks, two undos. The text is then as it was inserted, which shows that each pick
        // was one step.
        QTest::keyClick(light, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(light, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(light->toPlainText(), before);
        editor->done(QDialog::Rejected);
    }

    // "从主色生成…": a seed typed or picked, the pages and contrast beside it; "使用" sets the
    // generated variables in both texts, other lines kept, one undo step each.
    void generatorSetsBothPalettesFromASeed()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.resize(1400, 900);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        PaletteEditor* light = editor->paletteEditor(Appearance::Light);
        light->moveCursor(QTextCursor::End);
        // A variable the generator does not make. It stands for what a user added by hand, which
        // using a generated theme must not throw away.
        light->insertPlainText(u"\n--accent: #f0f"_s);
        const QString lightBefore = light->toPlainText();
        const QString darkBefore = editor->paletteEditor(Appearance::Dark)->toPlainText();

        QTest::mouseClick(buttonWithText(editor, u"从主色生成…"_s), Qt::LeftButton);
        ThemeGeneratorView* generator = nullptr;
        QTRY_VERIFY((generator = editor->findChild<ThemeGeneratorView*>()) && generator->isVisible());
        QCOMPARE(generator->seedField()->text(), u"#3A6FE0"_s); // the theme's own --blue
        auto* picker = generator->findChild<QColorDialog*>();
        // In a wide window the colour dialog is a part of the sheet and not a window of its own,
        // so the button that would open it has no use and is hidden.
        QTRY_VERIFY(picker->isVisible() && !picker->isWindow()); // wide: in the sheet
        QVERIFY(!buttonWithText(generator, u"选取颜色…"_s)->isVisible());

        generator->seedField()->setFocus();
        generator->seedField()->selectAll();
        QTest::keyClicks(generator->seedField(), u"#zz"_s);
        // Only visible labels count, since a hidden one may still carry the text of an earlier
        // message.
        const auto saysNotAColour = [generator] {
            const QList<QLabel*> labels = generator->findChildren<QLabel*>();
            return std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
                return label->isVisible() && label->text() == u"“#zz”不是颜色"_s;
            });
        };
        QVERIFY(saysNotAColour());
        // While the field holds no colour, the result stays at the last valid seed, so the pages
        // beside it do not go blank with every unfinished entry.
        QCOMPARE(
            generator->generated().light.value(u"--blue"_s),
            ThemeGenerator::generate(*CssColour::parse(u"#3A6FE0"_s)).light.value(u"--blue"_s)); // unchanged
        // Two backspaces take off the "zz" and leave the "#", so the digits that follow complete
        // "#C71585".
        QTest::keyClick(generator->seedField(), Qt::Key_Backspace);
        QTest::keyClick(generator->seedField(), Qt::Key_Backspace);
        QTest::keyClicks(generator->seedField(), u"C71585"_s);
        QVERIFY(!saysNotAColour());
        QCOMPARE(generator->generated().light,
                 ThemeGenerator::generate(*CssColour::parse(u"#C71585"_s)).light);
        // The link works both ways: what is typed in the field moves the picker too.
        QCOMPARE(picker->currentColor(), QColor(u"#C71585"_s));
        for (int pair = 0; pair < 4; ++pair) {
            for (Appearance side : {Appearance::Light, Appearance::Dark})
                QVERIFY(!generator->contrastPanel()->cellText(pair, side).endsWith(u"未达标"_s));
        }
        QCOMPARE(generator->unmetText(), QString());

        // Kept as --blue, yellow cannot carry white text: the sheet says so.
        generator->seedField()->selectAll();
        // A named colour is as good a seed as a hex one, because the field reads CSS colours.
        QTest::keyClicks(generator->seedField(), u"yellow"_s);
        QCheckBox* keep = generator->keepSeedBox();
        // The click is aimed near the left edge, where the box itself is. The middle of a
        // stretched check box can be empty space that does not react.
        QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(8, keep->height() / 2));
        QVERIFY(keep->isChecked());
        // White on yellow is 1.05 / 0.978, or 1.07:1. Keeping the seed as it is rules out
        // darkening it, so the generator can only report the miss.
        QVERIFY(generator->unmetText().contains(u"浅色：标签 白字 / --blue 1.07:1，低于 4.5:1"_s));
        QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(8, keep->height() / 2));
        // With the box cleared again the generator may move the colour from the seed, and the
        // target is met.
        QCOMPARE(generator->unmetText(), QString());

        QSignalSpy loaded(generator->preview(Appearance::Dark), &QWebEngineView::loadFinished);
        QVERIFY(loaded.wait(20000));
        // Copied before the button is pressed, because using the theme closes the sheet and the
        // generator is gone after that.
        const ThemeGenerator::Result made = generator->generated();
        QTest::mouseClick(buttonWithText(generator, u"使用"_s), Qt::LeftButton);
        QTRY_VERIFY(!editor->findChild<ThemeGeneratorView*>());
        QCOMPARE(PaletteText::parsePalette(light->toPlainText()).value(u"--accent"_s), u"#f0f"_s);
        QCOMPARE(PaletteText::parsePalette(light->toPlainText()).value(u"--blue"_s),
                 made.light.value(u"--blue"_s));
        // The whole dark palette can be compared, since that text held only variables the
        // generator makes. The light one has --accent besides, so it is checked by name.
        QCOMPARE(PaletteText::parsePalette(editor->paletteEditor(Appearance::Dark)->toPlainText()),
                 made.dark);
        light->setFocus();
        QTest::keyClick(light, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(light->toPlainText(), lightBefore);
        // The dark text has to be the one shown before it can take the focus and the undo key. Its
        // undo is separate: taking back the light text did not touch it.
        editor->setAppearance(Appearance::Dark);
        editor->paletteEditor(Appearance::Dark)->setFocus();
        QTest::keyClick(editor->paletteEditor(Appearance::Dark), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->paletteEditor(Appearance::Dark)->toPlainText(), darkBefore);
        editor->done(QDialog::Rejected);
    }

    // Typed one key at a time where the keyboard's focus is, as a person types, the seed ends as
    // typed: the picker following the field never takes the focus from it.
    void seedTypedKeyByKeyStaysAsTyped()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.resize(1400, 900);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTest::mouseClick(buttonWithText(editor, u"从主色生成…"_s), Qt::LeftButton);
        ThemeGeneratorView* generator = nullptr;
        QTRY_VERIFY((generator = editor->findChild<ThemeGeneratorView*>()) && generator->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(generator));
        QLineEdit* seed = generator->seedField();
        QTest::mouseClick(seed, Qt::LeftButton, {}, seed->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), seed);
        // The keys go to whichever widget has the focus and not straight to the field. If the
        // picker took the focus halfway, the remaining characters would land there and the text
        // below would be short.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : u"#00ff00"_s) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::qWait(20); // fixed: a person's pace between keys, which the generator redraws in
        }
        QCOMPARE(seed->text(), u"#00ff00"_s);
        QCOMPARE(QApplication::focusWidget(), seed);
    }

    // Narrow, the picker opens on its own and the sheet follows it; cancelling it puts the seed back.
    void narrowGeneratorPicksInAWindowOfItsOwn()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.resize(440, 860);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // Opened by the call that returns the sheet. The button that leads to it is tried in the
        // tests with a wide window.
        ThemeGeneratorView* generator = editor->openGenerator();
        QVERIFY(QTest::qWaitForWindowActive(generator));
        QPushButton* pick = buttonWithText(generator, u"选取颜色…"_s);
        QVERIFY(pick->isVisible());
        QTest::mouseClick(pick, Qt::LeftButton);
        auto* picker = generator->findChild<QColorDialog*>();
        QTRY_VERIFY(picker->isVisible() && picker->isWindow());
        QLineEdit* html = htmlField(picker);
        QVERIFY(html);
        html->setFocus();
        html->selectAll();
        QTest::keyClicks(html, u"#2e8b57"_s);
        // Typed in small letters and shown in capitals: the field holds the seed as the generator
        // writes it, not a copy of the typed text.
        QTRY_COMPARE(generator->seedField()->text(), u"#2E8B57"_s); // followed while still picking
        // Escape goes to the picker alone. The seed returns to what it was before the picker
        // opened, though the field had already followed the new colour, and the sheet behind stays
        // open.
        QTest::keyClick(picker, Qt::Key_Escape);
        QTRY_VERIFY(!picker->isVisible());
        QCOMPARE(generator->seedField()->text(), u"#3A6FE0"_s);
        QVERIFY(generator->isVisible());
        // Closed from the inside out, since the generator belongs to the editor.
        generator->done(QDialog::Rejected);
        editor->done(QDialog::Rejected);
    }

    // "再来一个" moves to another seed like this one, each at the same targets; typing a seed
    // starts the variations from it.
    void anotherOneLikeThis()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        ThemeGeneratorView* generator = editor->openGenerator();
        QVERIFY(QTest::qWaitForWindowActive(generator));
        QPushButton* another = buttonWithText(generator, u"再来一个"_s);
        const QString first = generator->seedField()->text();
        // The first seed is in the list from the start, so a variation that came back to it would
        // count as a repeat.
        QStringList seen{first};
        for (int round = 0; round < 3; ++round) {
            QTest::mouseClick(another, Qt::LeftButton);
            const QString seed = generator->seedField()->text();
            QVERIFY(!seen.contains(seed));
            seen.append(seed);
            QCOMPARE(generator->generated().unmet, QStringList());
            for (int pair = 0; pair < 4; ++pair)
                for (const Appearance side : {Appearance::Light, Appearance::Dark})
                    QVERIFY(!generator->contrastPanel()->cellText(pair, side).endsWith(u"未达标"_s));
        }
        // The first variation is a function of the starting seed and its number, so the same start
        // gives the same series. Nothing here is left to chance.
        QCOMPARE(seen.at(1),
                 ThemeGenerator::seedText(ThemeGenerator::variationSeed(*CssColour::parse(first), 1)));
        // A typed seed is the new start.
        generator->seedField()->selectAll();
        QTest::keyClicks(generator->seedField(), u"#C71585"_s);
        QTest::mouseClick(another, Qt::LeftButton);
        // Number 1 again, although three variations were made before: a typed seed restarts the
        // count as well as the colour.
        QCOMPARE(generator->seedField()->text(),
                 ThemeGenerator::seedText(ThemeGenerator::variationSeed(*CssColour::parse(u"#C71585"_s), 1)));
        generator->done(QDialog::Rejected);
        editor->done(QDialog::Rejected);
    }

    // "从图片生成…": the picture's colours as swatches, the first the seed; another chosen by a
    // click; "使用" writes the palettes. A file that is no picture says so and offers nothing.
    void aThemeFromAPicture()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"cover.png"_s);
        // Of the 600 columns, blue takes 300, orange 200 and the pale ground the last 100. That is
        // a half, a third and a sixth, so the order of the swatches by share is clear.
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(0xF5, 0xF5, 0xF0));
        QPainter painter(&image);
        painter.fillRect(0, 0, 300, 400, QColor(0x2B, 0x5B, 0xC7));
        painter.fillRect(300, 0, 200, 400, QColor(0xE0, 0x7A, 0x2B));
        // The painter has to finish before the image is saved, as it may still be working on it
        // until then.
        painter.end();
        QVERIFY(image.save(file));

        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.resize(440, 860);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QString chosen = file;
        // Stands in for the file dialog. It reads the variable by reference each time, so giving
        // it another path further down is enough to choose another file.
        editor->setPicturePicker([&chosen](QWidget*) { return chosen; });
        QPushButton* fromPicture = buttonWithText(editor, u"从图片生成…"_s);
        QVERIFY(fromPicture->isVisible());
        QTest::mouseClick(fromPicture, Qt::LeftButton);
        ThemeGeneratorView* generator = editor->findChild<ThemeGeneratorView*>();
        QVERIFY(generator);
        QVERIFY(QTest::qWaitForWindowActive(generator));
        // The colours arrive some time after the sheet opens. At least two are asked for; whether
        // the pale ground counts as a third is left open.
        QTRY_VERIFY(generator->pictureSwatches().size() >= 2);
        QVERIFY(generator->pictureText().startsWith(u"cover.png 中的颜色"_s));
        const QList<QPushButton*> swatches = generator->pictureSwatches();
        QVERIFY(swatches[0]->isChecked());
        // Only the hue is compared, and with some room, because a colour gathered from a picture
        // need not be the exact one that was painted.
        QVERIFY(hueDistance(lchOf(generator->seedField()->text()).h, lchOf(u"#2B5BC7"_s).h) < 5);
        // The orange covers 200 of 600 columns, which is 33%. The share is in the accessible name,
        // so a screen reader gets it too.
        QVERIFY(swatches[1]->accessibleName().contains(u"约占 33%"_s));

        QTest::mouseClick(swatches[1], Qt::LeftButton);
        QVERIFY(swatches[1]->isChecked() && !swatches[0]->isChecked());
        QVERIFY(hueDistance(lchOf(generator->seedField()->text()).h, lchOf(u"#E07A2B"_s).h) < 5);
        QTest::mouseClick(buttonWithText(generator, u"使用"_s), Qt::LeftButton);
        const Palette light =
            PaletteText::parsePalette(editor->paletteEditor(Appearance::Light)->toPlainText());
        // The margin is wider here than for the seed, because the generated --blue is derived from
        // the seed and need not be the seed itself.
        QVERIFY(hueDistance(lchOf(light.value(u"--blue"_s)).h, lchOf(u"#E07A2B"_s).h) < 8);

        // Not a picture: the reason, and nothing to choose.
        const QString notes = dir.filePath(u"notes.png"_s);
        // Plain words under a .png name: the name alone would pass, so the refusal has to come
        // from reading the content.
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("words, not pixels\n");
        text.close();
        chosen = notes;
        QTest::mouseClick(fromPicture, Qt::LeftButton);
        QTRY_VERIFY((generator = editor->findChild<ThemeGeneratorView*>()) && generator->isVisible());
        QTRY_VERIFY(generator->pictureText().contains(u"不是能读取的图片格式"_s));
        QVERIFY(generator->pictureSwatches().isEmpty());
        generator->done(QDialog::Rejected);
        editor->done(QDialog::Rejected);
    }

    // A wide sheet shows both palettes beside the fields, following the keys once they rest.
    void wideSheetPreviewsBothPalettesAsTheUserTypes()
    {
        TestLibrary t;
        const auto library = t.open();
        ThemePack pack;
        // Only a light palette, so that the dark preview has nothing of its own and has to fall
        // back to the light values.
        pack.light = {{u"--bg"_s, u"#fff"_s}};
        QVERIFY(library->add(pack));
        EditorHubView hub(*library);
        hub.resize(1400, 900);
        hub.show();
        QTRY_COMPARE(hub.list()->model()->rowCount(), 1);
        PackEditorView* editor = hub.openRow(0);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        MiniBoardWebView* light = nullptr;
        QTRY_VERIFY((light = editor->livePreview(Appearance::Light)) && light->isVisible());
        MiniBoardWebView* dark = editor->livePreview(Appearance::Dark);
        QVERIFY(dark->isVisible());
        // Positions are brought into the editor's coordinates, because the widgets compared have
        // different parents and their own x() would not be comparable.
        const auto left = [editor](QWidget* w) { return w->mapTo(editor, QPoint()).x(); };
        QPlainTextEdit* text = paletteEditor(editor);
        QTRY_VERIFY(left(light) > left(text) + text->width() - 1);
        QVERIFY(left(dark) > left(light));
        QTRY_VERIFY(left(editor->contrastPanel()) >=
                    left(light->parentWidget())); // under the preview's frame
        // Reads a page's HTML as it stands now. The engine answers through a callback, so this
        // waits up to two seconds and otherwise returns an empty text; the QTRY_ macros around it
        // then simply ask again.
        const auto pageOf = [](MiniBoardWebView* web) {
            // Shared with the callback, which may come after the wait has given up.
            const auto html = std::make_shared<QString>();
            web->page()->toHtml([html](const QString& page) { *html = page; });
            (void)QTest::qWaitFor([&html] { return !html->isEmpty(); }, 2000);
            return *html;
        };
        QTRY_VERIFY(pageOf(light).contains(u"--bg:#fff"_s) && pageOf(dark).contains(u"--bg:#fff"_s));

        // Set up only after both pages have shown their first content, so that just the loads
        // caused by typing are counted.
        QSignalSpy loads(light, &QWebEngineView::loadStarted);
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, u"--ink: #123456"_s);
        // Given more time than the default, since the preview waits for the keys to rest and a
        // page then has to load.
        QTRY_VERIFY_WITH_TIMEOUT(pageOf(light).contains(u"--ink:#123456"_s), 10000);
        QTest::qWait(500);          // fixed: time for a second page to load, which must not
        QCOMPARE(loads.count(), 1); // one page for all those keys

        // Narrow again: no preview beside, the contrast back in the column.
        editor->resize(440, 860);
        // The sheet changes its layout on a live resize. The contrast panel is the same one as
        // before and moves back to the left edge of the column.
        QTRY_VERIFY(!light->isVisible());
        QTRY_VERIFY(editor->contrastPanel()->isVisible());
        QTRY_VERIFY(left(editor->contrastPanel()) < 100);
    }

    // The preview as readers with a colour-vision deficiency see it: the page and the contrast
    // block get the simulated values; what is kept is the theme itself.
    void previewSimulatesColourVision()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        hub.show();
        PackEditorView* editor = hub.openNew();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        PaletteEditor* light = editor->paletteEditor(Appearance::Light);
        light->selectAll();
        // Pure red is chosen because it changes strongly under simulation, while the other values
        // are black and white or close to it.
        light->insertPlainText(u"--bg: #fff\n--card: #fff\n--ink: #111\n--blue: #FF0000"_s);
        PaletteEditor* dark = editor->paletteEditor(Appearance::Dark);
        dark->selectAll();
        dark->insertPlainText(u"--bg: #13151A\n--card: #1E2128\n--ink: #ECF0F5\n--blue: #E0403A"_s);
        // The editor's block says which pairs fail only for some readers.
        QCOMPARE(editor->contrastPanel()->simulatedText(),
                 u"色觉模拟下未达标：\n红色盲 · 深色：标题 --blue / --card 2.73:1，低于 3:1"_s);
        ThemePreviewView* preview = editor->openPreview();
        QVERIFY(QTest::qWaitForWindowActive(preview));
        ContrastPanel* panel = preview->contrastPanel();
        QCOMPARE(panel->simulatedText(), editor->contrastPanel()->simulatedText());
        // White on pure red is 1.05 / 0.2626, or 3.998:1, and is shown as 3.99. The ratio is cut
        // and not rounded, so a value just short of a limit does not read as if it had reached it.
        QCOMPARE(panel->cellText(3, Appearance::Light), u"3.99:1 未达标"_s);
        QVERIFY(!panel->fixButton(3, Appearance::Light)->isVisible()); // nothing to apply a fix to here

        auto* choice = preview->findChild<QComboBox*>();
        QCOMPARE(choice->currentText(), u"常规色觉"_s);
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Down);
        QCOMPARE(choice->currentText(), u"模拟红色盲"_s);
        QCOMPARE(preview->vision(), ColourSpace::Vision::Protanopia);
        // Red reads much darker to a protanope: white on it passes, as the page now shows.
        QVERIFY2(panel->cellText(3, Appearance::Light).endsWith(u"AA"_s),
                 qPrintable(panel->cellText(3, Appearance::Light)));
        // The same figure that the editor's note gave for this pair: both come from the same
        // simulation.
        QCOMPARE(panel->cellText(2, Appearance::Dark), u"2.73:1 未达标"_s);
        QCOMPARE(panel->simulatedText(), QString()); // the values shown are already simulated
        QTest::mouseClick(buttonWithText(preview, u"保存到主题库"_s), Qt::LeftButton);
        // The simulation is only for looking. What the preview saves has the red as it was typed.
        QCOMPARE(library->packs().at(0).light.value(u"--blue"_s), u"#FF0000"_s);
        editor->done(QDialog::Rejected);
    }

    // Saving from the preview adds a copy with an id of its own, and the editor underneath remains
    // tied to the theme it was opened on.
    void previewSaveAddsASecondThemeOfItsOwn()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        PackEditorView* editor = hub.openNew();
        editor->save();
        QTRY_COMPARE(hub.list()->model()->rowCount(), 1);
        editor = hub.openRow(0);
        // An empty name is allowed. It also makes the two themes easy to tell apart after the
        // save.
        editor->findChild<QLineEdit*>()->clear();

        ThemePreviewView* preview = editor->openPreview();
        QCOMPARE(preview->windowTitle(), u"预览 · "_s);
        QCOMPARE(preview->appearance(), Appearance::Light);
        preview->findChild<SegmentedControl*>()->setCurrent(1);
        QCOMPARE(preview->appearance(), Appearance::Dark);
        // The preview shows the editor's current state, so the copy has the empty name although
        // the editor itself has not saved it.
        QTest::mouseClick(buttonWithText(preview, u"保存到主题库"_s), Qt::LeftButton);
        QCOMPARE(library->packs().size(), 2);
        QVERIFY(library->packs().at(0).id != library->packs().at(1).id);
        QCOMPARE(library->message(), u"已保存到绘匣"_s);
        QTRY_VERIFY(!preview->isVisible());
        QVERIFY(editor->isVisible());

        // The editor, still open, goes on changing its own theme, not the copy the preview saved.
        editor->findChild<QLineEdit*>()->setText(u"再改"_s);
        editor->save();
        // The copy came in last and stands first. The editor's save has to find its own theme by
        // identity, now at position 1, and not take the first row.
        QCOMPARE(library->packs().at(0).name, QString());
        QCOMPARE(library->packs().at(1).name, u"再改"_s);
    }

    // Looks for a theme by its author and opens the row that is left.
    void hubSearchOpensTheThemeFound()
    {
        TestLibrary t;
        const auto library = t.open();
        for (const QString& name : {u"Morning"_s, u"Evening"_s}) {
            ThemePack pack;
            pack.name = name;
            // The searched word is in neither name, so the match can only come from the author,
            // and it has to ignore case: "LIN" finds "Lin".
            pack.author = name == u"Evening"_s ? u"Lin"_s : QString();
            QVERIFY(library->add(pack));
        }
        EditorHubView hub(*library);
        QTRY_COMPARE(hub.list()->model()->rowCount(), 2);
        QTest::keyClicks(hub.searchField(), u"LIN"_s);
        QCOMPARE(hub.list()->model()->rowCount(), 1);
        QCOMPARE(hub.openRow(0)->composedTheme().name, u"Evening"_s);
    }

    // Swatches, dropped lines and contrast follow the text as it is typed; what is saved does not change.
    void paletteChecksFollowTheText()
    {
        TestLibrary t;
        const auto library = t.open();
        EditorHubView hub(*library);
        PackEditorView* editor = hub.openNew();
        PaletteEditor* light = editor->paletteEditor(Appearance::Light);
        QCOMPARE(light->lines().size(), 8);
        QVERIFY(std::all_of(light->lines().begin(), light->lines().end(),
                            [](const PaletteLines::Line& line) { return line.colour.has_value(); }));
        QCOMPARE(editor->contrastPanel()->cellText(0, Appearance::Light), u"14.88:1 AAA"_s);

        light->selectAll();
        // The insert leaves the cursor behind the unfinished "--ink", so the keys that follow
        // complete that line as a user would. The line above it lacks its colon.
        light->insertPlainText(u"--bg: #fff\n--ink #000\n--ink"_s);
        QTest::keyClicks(light, u": #777"_s);
        QCOMPARE(light->lines().size(), 3);
        QCOMPARE(light->lines()[1].kind, PaletteLines::Kind::Dropped);
        QCOMPARE(light->lines()[1].reason, u"缺少冒号，不会保存"_s);
        // #777 on white is about 4.478:1. It is shown as 4.47 and fails, being under 4.5:1.
        QCOMPARE(editor->contrastPanel()->cellText(0, Appearance::Light), u"4.47:1 未达标"_s);
        QCOMPARE(editor->contrastPanel()->cellText(1, Appearance::Light), u"—"_s); // no --card
        // The dark palette is its own; emptied, it falls back to the light one.
        QCOMPARE(editor->contrastPanel()->cellText(0, Appearance::Dark), u"15.95:1 AAA"_s);
        editor->paletteEditor(Appearance::Dark)->clear();
        // An empty dark palette does not mean an empty panel: the dark column is worked out from
        // the light values, just as the dark page would be drawn.
        QCOMPARE(editor->contrastPanel()->cellText(0, Appearance::Dark), u"4.47:1 未达标"_s);

        editor->save();
        // The line without a colon is left out of the saved palette and the other two are kept.
        // The warnings shown while typing have changed nothing.
        QCOMPARE(library->packs().at(0).light, (Palette{{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#777"_s}}));

        const ThemePack saved = library->packs().at(0);
        // Built straight from the saved theme, without an editor, to show that its panel makes the
        // same fallback from an empty dark palette.
        ThemePreviewView preview(*library, saved, nullptr);
        QCOMPARE(preview.contrastPanel()->cellText(0, Appearance::Light), u"4.47:1 未达标"_s);
        QCOMPARE(preview.contrastPanel()->cellText(0, Appearance::Dark), u"4.47:1 未达标"_s);
    }

    // The engine draws no lab(), lch(), oklab(), oklch() or color(); the page gets the colours they
    // stand for, so a palette in those forms looks as it does in hex, extra CSS included.
    void coloursOfCssColour4RenderAsTheirHex()
    {
        // One value for each notation, with a translucent one and a function name in capitals
        // among them, as CSS takes function names in either case.
        const QList<std::pair<QString, QString>> written{
            {u"--bg"_s, u"oklch(0.93 0.03 250)"_s},       {u"--card"_s, u"lab(98 -1 -3)"_s},
            {u"--ink"_s, u"oklch(25% 0.05 260 / 0.9)"_s}, {u"--blue"_s, u"LCH(45 60 280)"_s},
            {u"--line"_s, u"color(srgb 0.8 0.7 0.6)"_s},
        };
        ThemePack modern;
        ThemePack hex;
        for (const auto& [name, value] : written) {
            modern.light.insert(name, value);
            // The twin theme has the same colours in hex, so any difference between the two
            // pictures comes from the notation alone.
            hex.light.insert(name, CssColour::parse(value)->hex());
        }
        modern.extraCSS = u".chip{border:3px solid oklab(0.6 0.1 0.1)}"_s;
        hex.extraCSS = u".chip{border:3px solid %1}"_s.arg(CssColour::parse(u"oklab(0.6 0.1 0.1)"_s)->hex());

        // Draws a theme in a view of its own and returns the picture. If the page does not load in
        // time it returns a null image, which the check below turns into a failure; without that
        // check two null images would count as equal.
        const auto drawn = [](const ThemePack& theme) {
            MiniBoardWebView web(theme, Appearance::Light);
            web.resize(360, 420);
            // Set up before the view is shown, so that a page that loads quickly is not missed.
            QSignalSpy loaded(&web, &QWebEngineView::loadFinished);
            web.show();
            if (!loaded.wait(30000))
                return QImage();
            QTest::qWait(400); // fixed: WebEngine paints after loadFinished and says nothing when
            return web.grab().toImage();
        };
        const QImage modernImage = drawn(modern);
        const QImage hexImage = drawn(hex);
        QVERIFY(!hexImage.isNull());
        // The page is not the engine's white: the hex board shows its own ground.
        QCOMPARE(hexImage.pixelColor(4, 200).name(),
                 CssColour::parse(written[0].second)->hex().left(7).toLower());
        // The pictures have to match pixel for pixel, which covers the extra CSS and the
        // translucent ink along with the plain colours.
        QCOMPARE(modernImage, hexImage);
    }

    // Renders a theme that tries to load files and run a script, and checks from both ends: the
    // server saw no request and the view lists what it refused.
    void themeCssCannotRunScriptOrReachTheNetwork()
    {
        TestLibrary t;
        const auto library = t.open();
        // A server of the test's own, so a request that got through would be counted and not just
        // fail somewhere out of sight.
        TestHttpServer server;
        const QString base = server.baseUrl();
        ThemePack hostile;
        hostile.name = u"hostile"_s;
        hostile.light = {{u"--bg"_s, u"url(%1/palette.png)"_s.arg(base)}};
        // Tries the ways out of a stylesheet: an import, a background image, and closing the style
        // element to add a script, an image and a frame. The opening tag at the end pairs with the
        // page's own closing tag. Every %1 becomes the server's address.
        hostile.extraCSS =
            u"@import url(%1/import.css); body{background-image:url(%1/image.png)} "
            "</style><script>document.title='script ran'</script>"
            "<img src=\"%1/img.png\"><iframe src=\"%1/frame.html\"></iframe><style>"_s.arg(base);

        ThemePreviewView preview(*library, hostile, nullptr);
        preview.resize(400, 700);
        preview.show();
        MiniBoardWebView* web = preview.webView();
        QSignalSpy loaded(web, &QWebEngineView::loadFinished);
        QVERIFY(loaded.wait(30000));
        // Switching sides loads the page again, so the second way of building it is put to the
        // same test.
        preview.setAppearance(Appearance::Dark);
        QVERIFY(loaded.wait(30000));
        QTest::qWait(300); // fixed: time for a script to run, which must not

        QVERIFY(pageTitle(web) != u"script ran"_s);
        for (const char* path : {"/palette.png", "/import.css", "/image.png", "/img.png", "/frame.html"})
            QCOMPARE(server.requests(QString::fromLatin1(path)), 0);
        // No requests at the server could also mean that the page never tried. At least one
        // refused address of this server shows that it did. The list is static and may hold
        // entries from other views, hence the match on the server's own address.
        const QStringList blocked = MiniBoardWebView::blockedRequests();
        QVERIFY2(std::any_of(blocked.begin(), blocked.end(),
                             [&base](const QString& url) { return url.startsWith(base); }),
                 qPrintable(blocked.join(u", "_s)));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included after it for the slots to be found.
LUMORA_WEBENGINE_TEST_MAIN(TestEditorScreens)
#include "test_editor_screens.moc"

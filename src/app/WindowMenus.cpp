/*
 * Fills the window's menu bar. An action that needs a tab's screen first switches to that tab,
 * which builds the screen and fills the shared RootScreens, and only then reads the pointer from
 * it. The edit menu follows the library's history through its changed signal. The lambdas share
 * ownership of the RootScreens, so it lives as long as their connections.
 */
#include "WindowMenus.h"

#include "MainWindow.h"
#include "core/library/LibraryHistory.h"
#include "gui/editor/EditorHubView.h"
#include "gui/kit/MenuText.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/RootView.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/Tabs.h"
#include "gui/screens/PackListView.h"

#include <QLineEdit>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

using Tabs::Bundles;
using Tabs::Editor;

// The tab shown, which builds its screens the first time.
PackListView* showBundles(RootView* root, const RootScreens& screens)
{
    // Switching comes first: until the tab has been shown once, the pointer read on the next line
    // is null.
    root->setTab(Bundles);
    return screens.bundles;
}

EditorHubView* showEditor(RootView* root, const RootScreens& screens)
{
    root->setTab(Editor);
    return screens.editor;
}

// The menu is the connection's context object, so the slot is disconnected when the menu goes. An
// empty key list gives an entry without a shortcut.
template <typename Slot>
QAction* addAction(QMenu* menu, const QString& text, const QList<QKeySequence>& keys, Slot slot)
{
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, menu, slot);
    return action;
}

// The editor tab focuses its own search field; from any other tab the search moves to the bundles
// tab.
void focusSearch(RootView* root, const RootScreens& screens)
{
    QLineEdit* field = root->tab() == Editor ? showEditor(root, screens)->searchField()
                                             : showBundles(root, screens)->searchField();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

// Each entry names the step it would take, and is off when there is none.
void addHistoryMenu(QMenuBar* bar, LibraryHistory& history)
{
    QMenu* edit = bar->addMenu(u"编辑"_s);
    QAction* undo = addAction(edit, u"撤销"_s, {QKeySequence::Undo},
                              [&history, bar] { showSaveFailure(bar->window(), history.undo()); });
    QAction* redo = addAction(
        edit, u"重做"_s, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [&history, bar] { showSaveFailure(bar->window(), history.redo()); });
    // The two action pointers are captured by value because the lambda outlives this function.
    const auto follow = [&history, undo, redo] {
        undo->setEnabled(history.canUndo());
        // Step names quote names from the library: "移到「Tools & Tips」".
        undo->setText(history.canUndo() ? u"撤销 "_s + menuText(history.undoName()) : u"撤销"_s);
        redo->setEnabled(history.canRedo());
        redo->setText(history.canRedo() ? u"重做 "_s + menuText(history.redoName()) : u"重做"_s);
    };
    QObject::connect(&history, &LibraryHistory::changed, edit, follow);
    // The signal reports later changes only; this call sets the state at the start.
    follow();
}

} // namespace

void addWindowMenus(MainWindow& window, LibraryHistory& history, std::shared_ptr<const RootScreens> screens)
{
    RootView* root = window.root();
    QMenuBar* bar = window.menuBar();

    QMenu* file = bar->addMenu(u"文件"_s);
    addAction(file, u"导入主题文件…"_s, {QKeySequence::Open},
              [root, screens] { showBundles(root, *screens)->openImporter()->chooseAndImport(); });
    addAction(file, u"新建空包…"_s, {QKeySequence::New},
              [root, screens] { showBundles(root, *screens)->openNewBundle(); });
    addAction(file, u"新建主题…"_s, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
              [root, screens] { showEditor(root, *screens)->openNew(); });
    addAction(file, u"查找重复…"_s, {}, [root, screens] { showBundles(root, *screens)->openDuplicates(); });
    file->addSeparator();
    // Not every desktop defines the standard quit key: this one always.
    addAction(file, u"退出"_s, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [&window] { window.close(); });

    addHistoryMenu(bar, history);

    QMenu* go = bar->addMenu(u"前往"_s);
    // Ctrl+1 opens the first tab, Ctrl+2 the second. Key_1 + tab stays a digit key for up to nine
    // tabs.
    for (int tab = 0; tab < Tabs::Count; ++tab)
        addAction(go, Tabs::entries()[size_t(tab)].label, {QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab))},
                  [root, tab] { root->setTab(tab); });
    go->addSeparator();
    addAction(go, u"搜索"_s, {QKeySequence::Find}, [root, screens] { focusSearch(root, *screens); });
    // The cast gives null when the current screen is not a NavigationStack, and going back then
    // does nothing.
    addAction(go, u"返回"_s, {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Escape)}, [root] {
        if (auto* stack = qobject_cast<NavigationStack*>(root->screen(root->tab())))
            stack->pop();
    });

    QMenu* help = bar->addMenu(u"帮助"_s);
    addAction(help, u"推送说明"_s, {}, [root, screens] { showBundles(root, *screens)->openPushGuide(); });
}

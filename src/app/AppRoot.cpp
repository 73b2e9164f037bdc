#include "AppRoot.h"

#include "MainWindow.h"
#include "WindowMenus.h"
#include "core/library/FileImportQueue.h"
#include "core/library/LibraryHistory.h"
#include "core/library/PackLibrary.h"
#include "core/platform/AppearanceChoice.h"
#include "gui/editor/EditorHubView.h"
#include "gui/kit/Look.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/PlaceholderPage.h"
#include "gui/kit/RootView.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/StatusToast.h"
#include "gui/screens/ForgeSettingsView.h"
#include "gui/screens/LANImportView.h"
#include "gui/screens/PackListView.h"
#include "gui/screens/PushGuideView.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

std::unique_ptr<MainWindow> buildMainWindow(const AppServices& s)
{
    // The builders keep the services by value: the struct itself may be a temporary. They tell
    // the menus which screens they made.
    auto screens = std::make_shared<RootScreens>();
    auto window = std::make_unique<MainWindow>(
        new RootView({
            [s, screens] {
                auto* bundles = new PackListView(s.library, s.sender);
                screens->bundles = bundles;
                auto* stack = new NavigationStack(bundles, u"绘匣"_s, bundles->menuButton());
                stack->setSideBySide([] { return PushGuideView::steps(); });
                return stack;
            },
            [s, screens] {
                auto* editor = new EditorHubView(s.library);
                screens->editor = editor;
                return new NavigationStack(editor, u"代码编辑"_s);
            },
            [s] { return new NavigationStack(new LANImportView(s.lan), u"局域网"_s); },
            [s] {
                auto* stack = new NavigationStack(
                    new ForgeSettingsView(s.library, s.channel, s.cloud, s.appearance), u"设置"_s);
                stack->setSideBySide([] { return placeholderPage(u"gearshape.fill", u"在左侧选择一项"_s); });
                return stack;
            },
        }),
        s.settings);
    // Changes made while this window lives can be taken back; from here on, not from the load.
    auto* history = new LibraryHistory(s.library, window.get());
    addWindowMenus(*window, *history, screens);
    // Dropped where no list takes them, or opened from the desktop, theme files go where imports
    // wait: in no bundle. Files given at start wait for the library to be read.
    window->setFileDrop([&library = s.library](const QStringList& files) {
        auto* queue = new FileImportQueue(library, files, std::nullopt, &library);
        if (!library.loading())
            return queue->start();
        QObject::connect(&library, &PackLibrary::loadingChanged, queue, &FileImportQueue::start,
                         Qt::SingleShotConnection);
    });
    // No screen shows the library's status text; this line does, briefly.
    auto* toast = new StatusToast(window->centralWidget());
    // A change undo can take back says so, and offers to, once its step is recorded; a line
    // about anything else (an undo itself, a refusal) offers nothing.
    auto stepsSeen = std::make_shared<quint64>(history->stepsRecorded());
    QObject::connect(
        &s.library, &PackLibrary::messageChanged, toast, [toast, history, stepsSeen](const QString& text) {
            QTimer::singleShot(0, toast, [toast, history, stepsSeen, text] {
                const bool step = history->stepsRecorded() > *stepsSeen && history->canUndo();
                *stepsSeen = history->stepsRecorded();
                if (!step)
                    return toast->showMessage(text);
                toast->showMessage(text, u"撤销"_s,
                                   [toast, history] { showSaveFailure(toast->window(), history->undo()); });
            });
        });
    // Saves land after the screen moved on: a refused one is told over whatever is open now,
    // a sheet waiting for it included, and the screens already show the library as it went back.
    QObject::connect(&s.library, &PackLibrary::saveFailed, window.get(),
                     [window = window.get()](const Outcome& failed) {
                         QWidget* over = QApplication::activeModalWidget();
                         showSaveFailure(over ? over : window, failed);
                     });
    return window;
}

void followAppearance(const AppearanceChoice& appearance)
{
    const auto show = [](bool dark) { applyLook(*qApp, dark ? Scheme::Dark : Scheme::Light); };
    show(appearance.dark());
    QObject::connect(&appearance, &AppearanceChoice::darkChanged, qApp, show);
}

// The longest time the window's main thread is held by each thing a user does to a large
// library, from the click, drop or upload until the save has landed and the window shows it.
// The window is the program's own, on the library of $XDG_DATA_HOME (at least 10,000 themes).
// A timer that wants to run every millisecond notes the longest gap between its runs; each
// upload is checked to be in the library once the server said it was saved.
// Usage: window_holds [CHOSEN]      CHOSEN themes moved, deleted and imported (5,000)
#include "LoopbackClient.h"
#include "SampleThemes.h"
#include "app/AppRoot.h"
#include "app/MainWindow.h"
#include "app/SharedObjects.h"
#include "core/lan/LANServer.h"
#include "core/lan/LibraryUploadSink.h"
#include "core/library/FolderListModel.h"
#include "core/library/LibraryHistory.h"
#include "core/library/LibraryStore.h"
#include "core/library/PackLibrary.h"
#include "core/library/PackListModel.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/Configuration.h"
#include "core/platform/WholeFile.h"
#include "gui/kit/Look.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SearchField.h"
#include "gui/screens/PackListView.h"
#include "gui/screens/ThemeCompareView.h"
#include "support/MemorySettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr double goalMs = 50;

// Runs `act` on the main thread and waits, with the event loop running, until `done` and every
// save has landed; the longest gap between ticks meanwhile, in ms.
double longestHold(PackLibrary& library, const std::function<void()>& act, const std::function<bool()>& done)
{
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    ticker.start(1);
    sinceTick.start();
    bool acted = false;
    QTimer::singleShot(5, [&] {
        act();
        acted = true;
    });
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (!(acted && done() && !library.saving())) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (waited.elapsed() > 120'000)
            qFatal("gave up waiting");
    }
    // The paints that show it.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longest = std::max(longest, sinceTick.nsecsElapsed());
    return double(longest) / 1e6;
}

void report(const char* what, double ms, double goal = goalMs)
{
    std::printf("%-44s %10.1f %8.0f %8.2f\n", what, ms, goal, ms / goal);
    std::fflush(stdout);
}

QByteArray uploadRequest(const ThemePack& pack)
{
    const QByteArray body =
        "{\"base64\":\"" + ThemePackCodec::encode(pack).toBase64() + "\",\"name\":\"bench\"}";
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Lumora"_s);
    QApplication::setApplicationName(u"Lumora"_s);
    const int chosen = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 5000;
    applyLook(app);
    const Result<BridgeKey> key = Configuration::loadBridgeKey();
    if (!key)
        qFatal("no key: %s", qPrintable(key.text));

    const SharedObjects shared(*key, LibraryStore::defaultDirectory(), Configuration::cloudBaseURL());
    const std::unique_ptr<MainWindow> window = buildMainWindow(shared.services());
    PackLibrary& library = shared.library();
    window->resize(1200, 800);
    window->show();
    while (library.loading() || library.saving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (library.packs().size() < 2 * chosen)
        qFatal("the library holds %lld themes, fewer than twice %d", qlonglong(library.packs().size()),
               chosen);
    auto* history = window->findChild<LibraryHistory*>();
    std::printf("%lld themes in the library\n", qlonglong(library.packs().size()));
    std::printf("%-44s %10s %8s %8s\n", "operation", "hold ms", "goal", "ratio");

    // Uploads, one at a time and eight at once, through a server of the window's kind.
    LANServer lan(0, QHostAddress::LocalHost);
    LibraryUploadSink sink(library);
    lan.setSink(&sink);
    lan.start();
    while (!lan.running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    SampleThemes generator(31);
    for (const int clients : {1, 8}) {
        QList<ThemePack> sent;
        std::vector<QByteArray> requests;
        for (int c = 0; c < clients; ++c) {
            sent.append(generator.next());
            requests.push_back(uploadRequest(sent.constLast()));
        }
        const qsizetype before = library.packs().size();
        std::atomic<int> answered = 0;
        std::atomic<int> saved = 0;
        std::vector<std::thread> threads;
        const double hold = longestHold(
            library,
            [&] {
                for (int c = 0; c < clients; ++c)
                    threads.emplace_back([&, c] {
                        LoopbackClient::source = 2 + c;
                        if (LoopbackClient::exchange(lan.port(), requests[size_t(c)], 60)
                                .endsWith("{\"ok\":true}"))
                            ++saved;
                        ++answered;
                    });
            },
            [&] { return answered == clients; });
        for (std::thread& thread : threads)
            thread.join();
        // What the server said was saved is on disk.
        MemorySettingsStore unused;
        const LibraryData disk = LibraryStore(library.dir(), unused).load().data;
        const qsizetype found = disk.packs.size() - before;
        const bool named = std::all_of(sent.cbegin(), sent.cend(), [&](const ThemePack& one) {
            return std::any_of(disk.packs.cbegin(), disk.packs.cend(),
                               [&](const ThemePack& pack) { return pack.name == one.name; });
        });
        if (saved != clients || found != clients || !named)
            qFatal("%d uploads said saved, %lld more on disk, of %d", saved.load(), qlonglong(found),
                   clients);
        report(clients == 1 ? "LAN upload of one theme" : "LAN uploads, 8 at once", hold);
    }
    lan.stop();

    // Keys typed into the library tab's search field, each until the lists show what matches:
    // a name's first character, then more of it, then a word no theme holds, then clearing it.
    {
        auto* field = window->findChild<SearchField*>();
        const auto lists = window->findChildren<PackListModel*>();
        const auto bundles = window->findChildren<FolderListModel*>();
        const auto settled = [&] {
            return std::none_of(lists.cbegin(), lists.cend(), [](auto* m) { return m->searchRunning(); }) &&
                   std::none_of(bundles.cbegin(), bundles.cend(), [](auto* m) { return m->searchRunning(); });
        };
        double worstKey = 0;
        double worstShown = 0;
        for (const QString& text : {u"松"_s, u"松烟"_s, u"松烟 H"_s, u"zzzq"_s, QString()}) {
            QElapsedTimer key;
            double keyMs = 0;
            worstShown = std::max(worstShown, longestHold(
                                                  library,
                                                  [&] {
                                                      key.start();
                                                      field->setText(text);
                                                      keyMs = double(key.nsecsElapsed()) / 1e6;
                                                  },
                                                  settled));
            worstKey = std::max(worstKey, keyMs);
        }
        report("a key typed in the search field", worstKey, 16);
        report("the search's longest hold until shown", worstShown);
    }

    // A theme opened from the list with a click, until its screen is shown; then back.
    {
        auto* view = window->findChild<PackListView*>();
        RowListView* list = view->unassigned();
        NavigationStack* stack = NavigationStack::of(view);
        const QModelIndex row = list->model()->index(3, 0);
        list->scrollTo(row);
        QCoreApplication::processEvents();
        report("open a theme from the list", longestHold(
                                                 library,
                                                 [&] {
                                                     QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                                       list->visualRect(row).center());
                                                 },
                                                 [&] { return stack->depth() > 1; }));
        stack->popToRoot();
    }

    // The compare sheet, its box offering every other theme, opened and its list dropped down.
    {
        const ThemePack first = library.packs().at(0);
        ThemeCompareView* sheet = nullptr;
        report("compare sheet opens, its theme list shown",
               longestHold(
                   library,
                   [&] {
                       sheet = new ThemeCompareView(library, first, window.get());
                       sheet->show();
                       sheet->otherChoice()->showPopup();
                   },
                   [] { return true; }),
               100);
        sheet->otherChoice()->hidePopup();
        delete sheet;
    }

    QStringList ids;
    QList<qsizetype> places;
    for (qsizetype at = 0; at < chosen; ++at) {
        ids.append(library.packs().at(at).id);
        places.append(at);
    }
    (void)library.createFolder(u"夜读"_s);
    while (library.saving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const QString bundle = library.folders().constLast().id;
    const qsizetype held = library.packs().size();
    const auto always = [] { return true; };

    // The same as a person does it: the first row clicked, the 5,000th shift-clicked, the bar's
    // move menu opened and its bundle clicked; then every theme chosen with Ctrl+A.
    {
        auto* view = window->findChild<PackListView*>();
        RowListView* list = view->unassigned();
        const auto click = [list](int row, Qt::KeyboardModifiers keys) {
            const QModelIndex index = list->model()->index(row, 0);
            list->scrollTo(index);
            QCoreApplication::processEvents();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualRect(index).center());
        };
        const qsizetype all = list->model()->rowCount();
        click(0, {});
        report("choose 5,000 with a shift-click", longestHold(
                                                      library, [&] { click(chosen - 1, Qt::ShiftModifier); },
                                                      [&] { return list->chosenRows().size() == chosen; }));
        QPushButton* move = nullptr;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == u"移到主题包…"_s && button->isVisible())
                move = button;
        if (!move)
            qFatal("no move button in sight");
        const qsizetype unassigned = all;
        report("move them with the bar's menu",
               longestHold(
                   library,
                   [&] {
                       QTimer::singleShot(0, [move] {
                           QMenu* menu = move->menu();
                           QAction* into = menu->actions().constLast();
                           QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(into).center());
                       });
                       QTest::mouseClick(move, Qt::LeftButton, {}, move->rect().center());
                   },
                   [&] { return list->model()->rowCount() == unassigned - chosen; }));
        report("undo that move", longestHold(
                                     library, [&] { (void)history->undo(); },
                                     [&] { return list->model()->rowCount() == unassigned; }));
        report("choose every theme with Ctrl+A",
               longestHold(
                   library,
                   [&] {
                       list->setFocus();
                       QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
                   },
                   [&] { return list->chosenRows().size() == list->model()->rowCount(); }));
        list->clearSelection();
    }

    report("move 5,000 into a bundle", longestHold(
                                           library, [&] { (void)library.assignMany(ids, bundle); }, always));
    report("undo the move", longestHold(
                                library, [&] { (void)history->undo(); }, always));
    report("redo the move", longestHold(
                                library, [&] { (void)history->redo(); }, always));
    report("delete 5,000", longestHold(
                               library, [&] { (void)library.removePacks(places); }, always));
    report("undo the delete", longestHold(
                                  library, [&] { (void)history->undo(); }, always));

    // A bundle file dropped on the window, as a file manager drops it.
    QTemporaryDir files;
    const QString file = files.filePath(u"bench.themepackbundle"_s);
    if (!WholeFile::write(file, ThemePackCodec::encodeBundle(SampleThemes(11).make(chosen))))
        qFatal("cannot write the bundle");
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(file)});
    const auto drop = [&] {
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &dropped);
    };
    report("drop a 5,000-theme bundle file on the window",
           longestHold(library, drop, [&] { return library.packs().size() == held + chosen; }));
    // Every id of the second is taken: each of its themes gets one of its own.
    report("drop the same file again",
           longestHold(library, drop, [&] { return library.packs().size() == held + 2 * chosen; }));
    report("undo the import", longestHold(
                                  library, [&] { (void)history->undo(); }, always));
    std::fflush(stdout);
    ::_exit(0); // tearing down a large library is not part of any figure
}

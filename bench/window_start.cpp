// The window's start as the program makes it, on the library of $XDG_DATA_HOME:
//   window_start paint    exits at the first paint of the window, for timing the whole process
//   window_start ready    exits once the window has painted its list of the loaded library,
//                         printing the longest time the main thread was held after the first
//                         paint, in ms
//   window_start memory   once the library has loaded and the window has settled, prints the
//                         resident set and its peak in KiB and exits
#include "app/AppRoot.h"
#include "app/MainWindow.h"
#include "app/SharedObjects.h"
#include "core/library/FolderListModel.h"
#include "core/library/LibraryStore.h"
#include "core/library/PackLibrary.h"
#include "core/library/PackListModel.h"
#include "core/platform/Configuration.h"
#include "gui/kit/Look.h"
#include "gui/kit/RowListView.h"
#include "gui/screens/PackListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// VmRSS: now; VmHWM: the peak.
long residentKiB(QStringView field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field.toLatin1()))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Ends the process at once: tearing down a large library is not part of any figure.
[[noreturn]] void leave(int status)
{
    std::fflush(stdout);
    ::_exit(status);
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window, std::function<void()> painted)
        : m_window(window)
        , m_painted(std::move(painted))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_seen = true;
            // After the paint that is under way has reached the screen.
            QMetaObject::invokeMethod(this, m_painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_painted;
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Lumora"_s);
    QApplication::setApplicationName(u"Lumora"_s);
    const QString mode = app.arguments().value(1);
    if (mode != u"paint"_s && mode != u"ready"_s && mode != u"memory"_s) {
        std::fprintf(stderr, "usage: window_start paint | ready | memory\n");
        return 2;
    }
    applyLook(app);
    const Result<BridgeKey> key = Configuration::loadBridgeKey();
    if (!key)
        qFatal("no key: %s", qPrintable(key.text));

    const SharedObjects shared(*key, LibraryStore::defaultDirectory(), Configuration::cloudBaseURL());
    const std::unique_ptr<MainWindow> window = buildMainWindow(shared.services());
    PackLibrary& library = shared.library();
    FirstPaint firstPaint(window.get(), [&] {
        if (mode == u"paint"_s)
            leave(0);
        if (mode == u"ready"_s) {
            // A timer that wants to run every millisecond notes the longest gap between its runs.
            auto* ticker = new QTimer(&app);
            auto* sinceTick = new QElapsedTimer;
            auto* longest = new qint64(0);
            ticker->setTimerType(Qt::PreciseTimer);
            QObject::connect(ticker, &QTimer::timeout,
                             [=] { *longest = std::max(*longest, sinceTick->restart()); });
            sinceTick->start();
            ticker->start(1);
            // The lists read the library on the turn after it announced itself, those of many
            // themes on threads of their own: shown once every one has its rows.
            const auto filled = [&window, &library] {
                if (library.loading())
                    return false;
                auto* list = window->findChild<PackListView*>();
                const auto lists = window->findChildren<PackListModel*>();
                const auto bundles = window->findChildren<FolderListModel*>();
                return std::none_of(lists.cbegin(), lists.cend(),
                                    [](auto* m) { return m->searchRunning(); }) &&
                       std::none_of(bundles.cbegin(), bundles.cend(),
                                    [](auto* m) { return m->searchRunning(); }) &&
                       (library.packs().isEmpty() || list->unassigned()->model()->rowCount() > 0 ||
                        list->bundles()->model()->rowCount() > 0);
            };
            auto* watch = new QTimer(&app);
            QObject::connect(watch, &QTimer::timeout, [&window, filled, sinceTick, longest] {
                if (!filled())
                    return;
                window->repaint(); // the paint that shows the list
                std::printf("%lld\n", std::max(*longest, sinceTick->elapsed()));
                leave(0);
            });
            const auto done = [watch] { watch->start(1); };
            if (!library.loading())
                done();
            QObject::connect(&library, &PackLibrary::loadingChanged, done);
            return;
        }
        // Settled: loaded, the start-up save landed (it holds the file as read until then), and
        // a moment for the lists to fill.
        const auto settled = [&library] {
            library.whenSaved([](const Outcome&) {
                QTimer::singleShot(300, [] {
                    std::printf("%ld %ld\n", residentKiB(u"VmRSS:"), residentKiB(u"VmHWM:"));
                    leave(0);
                });
            });
        };
        if (library.loading())
            QObject::connect(&library, &PackLibrary::loadingChanged, settled);
        else
            settled();
    });
    app.installEventFilter(&firstPaint);
    window->show();
    return app.exec();
}

// How long the window is held when a cloud reply with many entries arrives, on the offscreen
// platform: the release notes screen and the documents screen, each served by a local server.
//   cloud_reply_hold [NOTES] [DOCS]
// prints the reply's size, the longest gap between ticks of a 1 ms timer from the request to the
// list shown (the window's hold), and the process's peak memory above its start.
// With BENCH_SHOTS=DIR it saves each screen as it shows the reply there (BENCH_WIDTH wide, 440
// unless set; BENCH_LOOK=dark for the dark look).
// Where it could flatter: offscreen painting skips the GPU; the server is on the same machine.
#include "BenchTiming.h"
#include "core/cloud/CloudClient.h"
#include "gui/kit/Look.h"
#include "gui/screens/DocsView.h"
#include "gui/screens/ForgeUpdateView.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The peak resident memory of this process so far, in KiB.
long peakKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return 0;
}

// The screen as shown, and scrolled to its end, saved as NAME.png and NAME-end.png in
// $BENCH_SHOTS; and each stop that Tab reaches, printed with its name.
void shoot(QWidget& view, const QString& name)
{
    const QString dir = qEnvironmentVariable("BENCH_SHOTS");
    if (dir.isEmpty())
        return;
    view.grab().save(dir + u"/"_s + name + u".png"_s);
    for (QScrollArea* area : view.findChildren<QScrollArea*>())
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    view.grab().save(dir + u"/"_s + name + u"-end.png"_s);
    view.activateWindow();
    QWidget* first = nullptr;
    for (int stop = 0; stop < 12; ++stop) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        if (!at || at == first)
            break;
        first = first ? first : at;
        std::printf("  Tab stop: %s \"%s\"\n", at->metaObject()->className(),
                    qPrintable(at->accessibleName()));
    }
}

// The longest hold of the event loop until `done`, and the time it took.
std::pair<qint64, qint64> holdUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    BenchTiming::HoldWatch watch;
    if (!QTest::qWaitFor(done, 600'000))
        qFatal("the screen never showed the reply");
    QTest::qWait(50); // the paint that follows
    return {watch.longest(), clock.elapsed()};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyLook(app, qEnvironmentVariable("BENCH_LOOK") == u"dark"_s ? Scheme::Dark : Scheme::Light);
    const int width =
        qEnvironmentVariableIsSet("BENCH_WIDTH") ? qEnvironmentVariableIntValue("BENCH_WIDTH") : 440;
    const int noteCount = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int docCount = argc > 2 ? std::atoi(argv[2]) : 10000;
    // Notes of a line or three, each its own, as a project's changelog has them.
    QJsonArray notes;
    for (int i = 0; i < noteCount; ++i) {
        QString text = u"修复了第 %1 个问题"_s.arg(i);
        for (int line = 0; line < i % 3; ++line)
            text += u"\n- Improved item %1.%2 in the reader's layout"_s.arg(i).arg(line);
        notes.append(QJsonObject{{u"version"_s, u"1.%1.%2"_s.arg(i / 10).arg(i % 10)}, {u"notes"_s, text}});
    }
    QJsonArray docs;
    for (int i = 0; i < docCount; ++i)
        docs.append(QJsonObject{{u"id"_s, u"doc-%1"_s.arg(i)},
                                {u"title"_s, i % 2 ? u"使用指南 %1"_s.arg(i) : u"Guide %1"_s.arg(i)},
                                {u"updated"_s, u"2026-12-%1"_s.arg(1 + i % 28, 2, 10, QChar(u'0'))},
                                {u"body"_s, u"正文 %1"_s.arg(i)}});
    const QByteArray notesReply =
        QJsonDocument(QJsonObject{{u"version"_s, u"9.0"_s}, {u"notesList"_s, notes}})
            .toJson(QJsonDocument::Compact);
    const QByteArray docsReply = QJsonDocument(QJsonObject{{u"docs"_s, docs}}).toJson(QJsonDocument::Compact);
    TestHttpServer server;
    server.route(u"/hot/stable/version.json"_s, {200, notesReply, 0});
    server.route(u"/hot/stable/docs.json"_s, {200, docsReply, 0});
    CloudClient cloud(server.baseUrl());

    const long start = peakKiB();
    {
        ForgeUpdateView view(cloud);
        view.resize(width, 800);
        const auto [hold, took] = holdUntil([&] {
            if (!view.isVisible())
                view.show();
            return view.entries().size() == noteCount;
        });
        shoot(view, u"notes"_s);
        std::printf("release notes, %d entries (%lld KB): held %lld ms at most, shown in %lld ms\n",
                    noteCount, static_cast<long long>(notesReply.size() / 1024), static_cast<long long>(hold),
                    static_cast<long long>(took));
    }
    {
        DocsView view(u"stable"_s, cloud);
        view.resize(width, 800);
        const auto [hold, took] = holdUntil([&] {
            if (!view.isVisible())
                view.show();
            return !view.loading() && view.docs().size() == docCount;
        });
        shoot(view, u"docs"_s);
        std::printf("documents, %d entries (%lld KB): held %lld ms at most, shown in %lld ms\n", docCount,
                    static_cast<long long>(docsReply.size() / 1024), static_cast<long long>(hold),
                    static_cast<long long>(took));
    }
    std::printf("peak memory above the start: %ld MiB\n", (peakKiB() - start) / 1024);
    return 0;
}

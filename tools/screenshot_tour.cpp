// Opens the real window on a prepared library and saves a picture of each screen, so that a
// person can look at them. Run through tools/take-screenshots, which provides a display.
// Usage: screenshot_tour OUTPUT_DIR
#include "app/AppRoot.h"
#include "app/MainWindow.h"
#include "core/bridge/BridgeSender.h"
#include "core/cloud/CloudClient.h"
#include "core/cloud/ForgeChannel.h"
#include "core/lan/LANServer.h"
#include "core/lan/LibraryUploadSink.h"
#include "core/library/PackLibrary.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/AppearanceChoice.h"
#include "core/platform/SettingsStore.h"
#include "gui/desktop/ClipboardPasteboard.h"
#include "gui/desktop/DesktopUrlOpener.h"
#include "gui/editor/EditorHubView.h"
#include "gui/editor/MiniBoardWebView.h"
#include "gui/editor/PackEditorView.h"
#include "gui/editor/PaletteEditor.h"
#include "gui/editor/ThemeGeneratorView.h"
#include "gui/editor/ThemePreviewView.h"
#include "gui/kit/Look.h"
#include "gui/kit/RootView.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SheetDialog.h"
#include "gui/screens/PackListView.h"
#include "gui/screens/ThemeCompareView.h"
#include "gui/screens/ThemeDetailView.h"
#include "support/LibraryImports.h"
#include "support/MemorySettings.h"
#include "support/Must.h"
#include "support/RawHttpClient.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QString outputDir;

// Photographs the part of the screen that the window's frame covers, not the widget itself, so the
// window must lie on the screen with nothing else over it, and an open popup comes into the
// picture. The wait lets the event loop lay out and paint first.
void shoot(QWidget* window, const QString& name)
{
    QTest::qWait(400);
    const QRect frame = window->frameGeometry();
    const QPixmap picture =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = QDir(outputDir).filePath(name + u".png"_s);
    picture.save(path);
    std::printf("%s\n", qPrintable(path));
}

// Sees only loads that finish after the call, so call it straight after the step that starts one,
// before the event loop runs again. A page already loaded would cost the full 30 seconds and give
// false. A load that ends in failure still counts as finished.
bool waitForPage(MiniBoardWebView* web)
{
    QSignalSpy loaded(web, &QWebEngineView::loadFinished);
    return loaded.wait(30000);
}

// Samples differ only in their name and three light colours; the dark palette and the extra CSS
// are the same for all.
ThemePack sample(const QString& name, const QString& bg, const QString& ink, const QString& blue)
{
    ThemePack pack;
    pack.name = name;
    pack.light = {{u"--bg"_s, bg},
                  {u"--ink"_s, ink},
                  {u"--card"_s, u"#FFFFFF"_s},
                  {u"--blue"_s, blue},
                  {u"--line"_s, u"#E2E5E9"_s}};
    pack.dark = {{u"--bg"_s, u"#13151A"_s},
                 {u"--ink"_s, u"#ECF0F5"_s},
                 {u"--card"_s, u"#1E2128"_s},
                 {u"--blue"_s, u"#7FA8F5"_s},
                 {u"--line"_s, u"#333842"_s}};
    pack.extraCSS = u".card{letter-spacing:.02em}"_s;
    return pack;
}

} // namespace

// Takes one window through its screens in a fixed order. Later steps pick rows, tabs and folders
// by number, so they depend on the themes added and the window size set before them.
int main(int argc, char* argv[])
{
    // Must come before the application object is made, or the web views lack the shared contexts
    // they need.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The check of argc comes first because argv[2] may be read only when a second argument was
    // given. With none, the look is light.
    const bool dark = argc == 3 && qstrcmp(argv[2], "dark") == 0;
    if (argc != 2 && !(argc == 3 && (dark || qstrcmp(argv[2], "light") == 0))) {
        std::fprintf(stderr, "usage: screenshot_tour OUTPUT_DIR [light|dark]\n");
        return 2;
    }
    applyLook(app, dark ? Scheme::Dark : Scheme::Light);
    outputDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outputDir);

    // Declared before the library, so that the directory is removed only after the library is
    // gone.
    QTemporaryDir home;
    auto settings = std::make_shared<MemorySettingsStore>();
    PackLibrary library(home.filePath(u"packs"_s), settings,
                        *BridgeKey::fromText(u"Screenshot-Key-0123456789abc"_s));
    must(library.add(sample(u"松烟"_s, u"#EFEDE8"_s, u"#2B2A27"_s, u"#5B6C8F"_s)));
    must(library.add(sample(u"晨雾"_s, u"#F2F3F5"_s, u"#1C1F24"_s, u"#3A6FE0"_s)));
    must(library.createFolder(u"夜读"_s));
    LANServer lan(8899, QHostAddress::LocalHost);
    MemorySettingsStore channelSettings;
    ForgeChannel channel(channelSettings);
    CloudClient cloud{QString()};
    ClipboardPasteboard pasteboard;
    DesktopUrlOpener opener;
    BridgeSender sender(*BridgeKey::fromText(u"Screenshot-Key-0123456789abc"_s), pasteboard, opener);

    AppearanceChoice appearance(channelSettings);
    // Declared after the objects it is built on, so it is destroyed before them.
    const std::unique_ptr<MainWindow> window =
        buildMainWindow({library, sender, lan, channel, cloud, appearance, channelSettings});
    // The narrow size; the tour goes back and forth between it and 1400 by 900.
    window->resize(440, 860);
    window->move(0, 0);
    window->show();
    RootView* root = window->root();
    // The order is that of the tabs, and the names become file names. The bare numbers further
    // down follow it: 0 is the bundles, 1 the editor, 2 the LAN section.
    const QStringList tabs = {u"tab-bundles"_s, u"tab-editor"_s, u"tab-lan"_s, u"tab-settings"_s};
    for (int tab = 0; tab < tabs.size(); ++tab) {
        root->setTab(tab);
        shoot(window.get(), tabs.at(tab));
    }

    // The LAN section while its server runs: the address, its QR code, and a device that sent
    // a theme, with the button that takes it back.
    LibraryUploadSink sink(library);
    // Set before the server starts, so that no upload can arrive while there is no sink.
    lan.setSink(&sink);
    lan.start();
    QSignalSpy devices(&lan, &LANServer::devicesChanged);
    // Keeps the event loop going while it waits. If the server does not come up, the upload is
    // skipped and the pictures are still taken.
    if (QTest::qWaitFor([&lan] { return lan.running(); })) {
        // Written by hand without escaping, which works because base64 text holds no quotes or
        // backslashes.
        const QByteArray upload =
            "{\"base64\":\"" +
            ThemePackCodec::encode(sample(u"竹影 & Co"_s, u"#F1F4EE"_s, u"#1E2A22"_s, u"#3F7D58"_s))
                .toBase64() +
            "\",\"name\":\"bamboo.themepack\"}";
        // Source 23 makes the client connect from 127.0.0.23. The pause of 0 has no effect, as the
        // request is a single part.
        auto sent = RawHttpClient::exchange(lan.port(), {RawHttpClient::post(upload)}, 0, 23);
        // The server hands the import to this thread, so blocking on the future instead of running
        // the event loop would leave both sides waiting.
        RawHttpClient::wait(sent);
        devices.wait(5000);
    }
    root->setTab(2);
    shoot(window.get(), u"tab-lan-running"_s);
    window->resize(1400, 900);
    shoot(window.get(), u"wide-tab-lan-running"_s);
    window->resize(440, 860);
    // Stopped before the next round of pictures, which would otherwise show the LAN section
    // running again.
    lan.stop();

    // The same window wide: the sections in a sidebar, lists beside what they open.
    window->resize(1400, 900);
    for (int tab = 0; tab < tabs.size(); ++tab) {
        root->setTab(tab);
        shoot(window.get(), u"wide-"_s + tabs.at(tab));
    }
    root->setTab(0);
    RowListView* unassigned = window->findChild<PackListView*>()->unassigned();
    // Emitting the list's own signal opens the row without a click, so it does not matter where
    // the row is drawn.
    Q_EMIT unassigned->opened(unassigned->model()->index(0, 0));
    shoot(window.get(), u"wide-theme"_s);
    // Several themes chosen, and a bundle open beside them.
    must(library.add(sample(u"青瓷"_s, u"#E8F0EC"_s, u"#1F2B26"_s, u"#3F7F6A"_s)));
    // The folder created at the start makes sure that folders() is not empty here.
    must(library.add(sample(u"墨竹"_s, u"#F4F4EF"_s, u"#22251F"_s, u"#56704A"_s),
                     library.folders().last().id));
    must(importTheme(library, library.packs().last())); // a second 松烟, marked as the same

    // Gives the event loop a turn between the changes to the library and the rows picked by number
    // below.
    QTest::qWait(50);
    RowListView* bundles = window->findChild<PackListView*>()->bundles();
    Q_EMIT bundles->opened(bundles->model()->index(1, 0));
    // The Select flag adds to the selection instead of replacing it, so rows 0 and 2 end up chosen
    // together.
    unassigned->selectionModel()->select(unassigned->model()->index(0, 0), QItemSelectionModel::Select);
    unassigned->selectionModel()->select(unassigned->model()->index(2, 0), QItemSelectionModel::Select);
    shoot(window.get(), u"wide-bundle"_s);
    window->resize(440, 860);
    Q_EMIT unassigned->opened(unassigned->model()->index(0, 0));
    shoot(window.get(), u"theme"_s);
    // That theme against another of the library.
    auto themeScreens = window->findChildren<ThemeDetailView*>();
    // Without a theme screen the two compare pictures are left out and the tour goes on.
    if (!themeScreens.isEmpty()) {
        ThemeCompareView* compare = themeScreens.last()->compare();
        // Sheets are moved to the corner of the screen, as the window was, so that shoot() finds
        // them whole.
        compare->move(0, 0);
        compare->otherChoice()->setCurrentIndex(1);
        shoot(compare, u"compare"_s);
        // Its list of themes open, the pointer on one.
        compare->otherChoice()->showPopup();
        QTest::qWait(300);
        // The open list is a window of its own, so it is asked for from the application; it may be
        // missing if the popup did not open in time.
        if (QWidget* popup = QApplication::activePopupWidget())
            if (auto* view = popup->findChild<QAbstractItemView*>()) {
                QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
                view->setCurrentIndex(view->model()->index(2, 0));
            }
        shoot(compare, u"compare-choice"_s);
        compare->otherChoice()->hidePopup();
        // Closed so that it does not cover the pictures that follow.
        compare->done(QDialog::Accepted);
    }
    root->setTab(0);
    // A sheet of one field, narrow.
    SheetDialog* named = window->findChild<PackListView*>()->openNewBundle();
    shoot(named, u"new-bundle"_s);
    // Left as by a user who cancels, with the field not filled in.
    named->reject();

    root->setTab(1);
    PackEditorView* editor = window->findChild<EditorHubView*>()->openRow(0);
    editor->move(0, 0);
    // Lines as a user might type them: translucent and hsl() colours, a length, a line without a colon.
    editor->paletteEditor(Appearance::Light)
        ->appendPlainText(u"--shadow: rgba(0, 0, 0, .25)\n--accent: hsl(262 80% 60%)\n"
                          "--gap: 12px\nbg #fff"_s);
    // A pale ink, so that the contrast block offers its fix.
    editor->paletteEditor(Appearance::Dark)->appendPlainText(u"--ink: #6B7280"_s);
    shoot(editor, u"editor"_s);

    // Wide, the sheet previews both palettes beside the fields.
    window->resize(1400, 900);
    // After the window changes size, the tour fits the open sheet to it by hand.
    editor->resize(SheetDialog::room(window.get()));
    // Both spies are in place before the event loop runs again, so a load started by the resize
    // cannot finish unseen.
    QSignalSpy lightLoaded(editor->livePreview(Appearance::Light), &QWebEngineView::loadFinished);
    QSignalSpy darkLoaded(editor->livePreview(Appearance::Dark), &QWebEngineView::loadFinished);
    // The two pages may finish in either order. Counting signals catches both, while waiting for
    // one and then the other would miss a second page that finished first. A timeout is only
    // reported, and the picture is taken all the same.
    if (!QTest::qWaitFor([&] { return lightLoaded.count() > 0 && darkLoaded.count() > 0; }, 30000))
        std::fprintf(stderr, "the live preview did not load\n");
    shoot(editor, u"wide-editor"_s);
    window->resize(440, 860);
    editor->resize(SheetDialog::room(window.get()));

    ThemePreviewView* preview = editor->openPreview();
    preview->move(0, 0);
    if (!waitForPage(preview->webView()))
        std::fprintf(stderr, "the board page did not load\n");
    shoot(preview, u"preview-light"_s);
    preview->setAppearance(Appearance::Dark);
    if (!waitForPage(preview->webView()))
        std::fprintf(stderr, "the dark page did not load\n");
    shoot(preview, u"preview-dark"_s);
    // Back to the light palette, so that the simulated picture can be held against preview-light.
    preview->setAppearance(Appearance::Light);
    preview->setVision(ColourSpace::Vision::Deuteranopia);
    if (!waitForPage(preview->webView()))
        std::fprintf(stderr, "the simulated page did not load\n");
    shoot(preview, u"preview-deuteranopia"_s);
    preview->done(QDialog::Accepted);

    // The generator, wide with its picker in the sheet, then narrow.
    window->resize(1400, 900);
    editor->resize(SheetDialog::room(window.get()));
    ThemeGeneratorView* generator = editor->openGenerator();
    generator->move(0, 0);
    generator->seedField()->setText(u"#2E8B57"_s);
    // setText() does not emit textEdited, which is for typing by the user, so the signal is sent
    // by hand to make the generator take the seed.
    Q_EMIT generator->seedField()->textEdited(generator->seedField()->text());
    if (!waitForPage(generator->preview(Appearance::Dark)))
        std::fprintf(stderr, "the generated pages did not load\n");
    // Only the dark preview's load is waited for above; this pause leaves the rest of the sheet
    // time to settle.
    QTest::qWait(300);
    shoot(generator, u"wide-generator"_s);
    window->resize(440, 860);
    generator->resize(SheetDialog::room(window.get()));
    QTest::qWait(300);
    shoot(generator, u"generator"_s);

    // A picture's colours to choose the seed from: a made-up cover of four colours.
    const QString cover = QDir(QDir::tempPath()).filePath(u"lumora-tour-cover.png"_s);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xEF, 0xE6));
    QPainter painter(&image);
    // Of the 800 by 600 picture, the blue covers 52.5 per cent, the orange 27.5, and the green and
    // the pale ground 10 each, so the colours have clearly different shares.
    painter.fillRect(0, 0, 420, 600, QColor(0x1F, 0x4E, 0x79));
    painter.fillRect(420, 0, 220, 600, QColor(0xD9, 0x73, 0x2C));
    painter.fillRect(640, 300, 160, 300, QColor(0x5E, 0x8C, 0x3A));
    // Painting has to end before the image is saved.
    painter.end();
    image.save(cover);
    // Answers with the path at once, where a file dialog would wait for a person.
    generator->setFilePicker([cover](QWidget*) { return cover; });
    generator->choosePicture();
    // The swatches appear while the event loop runs, not when choosePicture() returns. The loop
    // gives them 100 turns of 50 ms, about five seconds, then goes on without them.
    for (int i = 0; i < 100 && generator->pictureSwatches().isEmpty(); ++i)
        QTest::qWait(50);
    QTest::qWait(300);
    shoot(generator, u"generator-picture"_s);
    window->resize(1400, 900);
    generator->resize(SheetDialog::room(window.get()));
    QTest::qWait(300);
    shoot(generator, u"wide-generator-picture"_s);
    // The cover lies in the shared temporary directory, outside `home`, so nothing else here
    // removes it.
    QFile::remove(cover);
    generator->done(QDialog::Rejected);
    return 0;
}

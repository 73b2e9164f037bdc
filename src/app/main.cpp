#include "AppRoot.h"
#include "MainWindow.h"
#include "OpenedFiles.h"
#include "SharedObjects.h"
#include "SingleInstance.h"
#include "core/library/LibraryLock.h"
#include "core/library/PackLibrary.h"
#include "core/model/OutsideText.h"
#include "core/platform/Configuration.h"
#include "core/platform/ProgramHelp.h"
#include "gui/kit/Look.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const char* const usage = "用法：lumora [--help] [--version] [Qt 的选项，如 -platform xcb] [文件…] "
                          "[--webEngineArgs 网页引擎的选项…]\n";

const char* const help =
    "绘匣（Lumora）：晨册（Orvella）的主题工坊。制作、整理、检查主题，签名后交给晨册。\n"
    "打开窗口；已经在运行时，切换到它的窗口。\n"
    "给出的主题文件（.themepack、.themepackbundle、.json、.css、.yaml）导入到主题库，不归入任何主题包；\n"
    "已经在运行时，交给运行中的窗口导入。\n"
    "\n"
    "选项：\n"
    "  -h, --help     显示帮助\n"
    "  -v, --version  显示版本\n"
    "\n"
    "签名密钥取自 LUMORA_BRIDGE_KEY，否则取自 $XDG_CONFIG_HOME/Lumora/bridge.key（首次启动时生成）；\n"
    "云端地址取自 LUMORA_CLOUD_BASE_URL 或 lumora.ini 的 cloudBaseURL。\n"
    "主题库在 $XDG_DATA_HOME/Lumora/packs。命令行工具见 lumora-cli --help。\n";

int refuseToStart(const QString& reason)
{
    std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(reason));
    QMessageBox::critical(nullptr, u"绘匣"_s, reason);
    return 1;
}

// Asked before the application starts, so that no display is needed to answer: the exit
// status when the arguments asked for help or the version, or hold a mistaken option.
std::optional<int> answeredWithoutDisplay(int argc, char* argv[])
{
    const QStringList given = ProgramHelp::arguments(argc, argv);
    if (ProgramHelp::answered(given, "lumora", usage, help))
        return 0;
    if (const std::optional<QString> unknown =
            ProgramHelp::unknownOption(ProgramHelp::withoutQtOptions(given), {})) {
        std::fprintf(stderr, "lumora: 未知选项：%s\n%s", qUtf8Printable(OutsideText::printable(*unknown)),
                     usage);
        return 2;
    }
    return std::nullopt;
}

// The web engine's start-up report and Chromium's GPU notes are for its developers, not for the
// terminal a user started us from; QT_LOGGING_RULES and a --log-level of one's own still win.
void quietenTheWebEngine()
{
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_s);
    if (QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"); !flags.contains("--log-level"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.append(" --log-level=3").trimmed());
}

// Who the application is to the desktop, and how it looks.
void describeTheApplication(QApplication& app)
{
    QApplication::setOrganizationName(u"Lumora"_s);
    QApplication::setApplicationName(u"Lumora"_s);
    QApplication::setApplicationDisplayName(u"绘匣"_s);
    QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    // Names the menu entry to the desktop (Wayland's app id, startup notification).
    QGuiApplication::setDesktopFileName(u"com.lumora.Lumora"_s);
    applyLook(app);
    QApplication::setWindowIcon(QIcon(u":/lumora/lumora.png"_s));
}

// The library loads while the window appears; what it could not read is told once it has.
void tellWhatWasNotRead(const PackLibrary& library, QWidget* window)
{
    QObject::connect(&library, &PackLibrary::loadingChanged, window, [&library, window] {
        if (!library.keptFiles().isEmpty()) {
            QStringList kept;
            for (const LibraryStore::KeptFile& file : library.keptFiles())
                kept.append(u"%1：%2"_s.arg(file.path, file.why));
            QMessageBox::warning(
                window, u"绘匣"_s,
                u"主题库文件没有读取，其中的主题没有丢失：\n%1\n在问题解决之前，主题无法保存。"_s.arg(
                    kept.join(u'\n')));
        }
        if (!library.setAsideFiles().isEmpty()) {
            QMessageBox::warning(
                window, u"绘匣"_s,
                u"主题库中有文件无法读取，已原样保留为：\n%1"_s.arg(library.setAsideFiles().join(u'\n')));
        }
    });
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answeredWithoutDisplay(argc, argv))
        return *status;
    quietenTheWebEngine();

    // The preview's web view shares OpenGL contexts with the widgets.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Qt has taken its own options by now; what follows --webEngineArgs is the web engine's.
    QStringList ours = QApplication::arguments().mid(1);
    ours = ours.mid(0, ours.indexOf(u"--webEngineArgs"_s));
    describeTheApplication(app);

    // The library signs with the key, so a bad key stops us before anything is written.
    const Result<BridgeKey> key = Configuration::loadBridgeKey();
    if (!key)
        return refuseToStart(key.text);

    // Files given are imported; URLs given, to this start or to a running one, change nothing.
    const OpenedFiles opened = openedFiles(ours, QDir::current());
    for (const QString& missing : opened.missing)
        std::fprintf(stderr, "lumora: 找不到文件：%s\n", qUtf8Printable(OutsideText::printable(missing)));

    // A second start shows the running window instead and hands it the files.
    const QString libraryDir = LibraryStore::defaultDirectory();
    SingleInstance instance(libraryDir + u"/lumora.socket"_s);
    switch (instance.askRunningToShow(opened.files)) {
    case SingleInstance::Running::Answered:
        std::fprintf(stderr, "lumora: %s\n",
                     opened.files.isEmpty() ? "绘匣已在运行，已切换到它的窗口。"
                                            : "绘匣已在运行，已切换到它的窗口，文件交给它导入。");
        return 0;
    case SingleInstance::Running::Silent:
        std::fprintf(stderr, "lumora: %s\n", "绘匣已在运行，但它的窗口没有回应。");
        return 1;
    case SingleInstance::Running::No:
        break;
    }
    LibraryLock lock(libraryDir);
    if (!lock.tryLock())
        return refuseToStart(lock.error());
    instance.listen();

    const SharedObjects shared(*key, libraryDir, Configuration::cloudBaseURL());
    const PackLibrary& library = shared.library();
    followAppearance(shared.services().appearance);
    const std::unique_ptr<MainWindow> window = buildMainWindow(shared.services());
    window->show();
    QObject::connect(&instance, &SingleInstance::showRequested, window.get(), [&window] {
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
    QObject::connect(&instance, &SingleInstance::filesOpened, window.get(), &MainWindow::openFiles);
    if (!opened.files.isEmpty())
        window->openFiles(opened.files);

    tellWhatWasNotRead(library, window.get());
    return app.exec();
}

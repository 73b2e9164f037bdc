#include "AppRoot.h"
#include "MainWindow.h"
#include "SharedObjects.h"
#include "SingleInstance.h"
#include "kit/Look.h"
#include "library/LibraryLock.h"
#include "library/PackLibrary.h"
#include "platform/Configuration.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int refuseToStart(const QString& reason)
{
    std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(reason));
    QMessageBox::critical(nullptr, u"绘匣"_s, reason);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The preview's web view shares OpenGL contexts with the widgets.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Lumora"_s);
    QApplication::setApplicationName(u"Lumora"_s);
    QApplication::setApplicationDisplayName(u"绘匣"_s);
    QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    applyLook(app);
    QApplication::setWindowIcon(QIcon(u":/lumora/lumora.png"_s));

    // The library signs with the key, so a bad key stops us before anything is written.
    const BridgeKeyLookup key = Configuration::loadBridgeKey();
    if (!key.key)
        return refuseToStart(key.error);

    // A second start shows the running window instead; URLs given on the command line,
    // to this start or to that one, change nothing.
    const QString libraryDir = LibraryStore::defaultDirectory();
    SingleInstance instance(libraryDir + u"/lumora.socket"_s);
    if (instance.askRunningToShow()) {
        std::fprintf(stderr, "lumora: %s\n", "绘匣已在运行，已切换到它的窗口。");
        return 0;
    }
    LibraryLock lock(libraryDir);
    if (!lock.tryLock())
        return refuseToStart(lock.error());
    instance.listen();

    const SharedObjects shared(*key.key, libraryDir, Configuration::cloudBaseURL());
    const PackLibrary& library = shared.library();
    const std::unique_ptr<MainWindow> window = buildMainWindow(shared.services());
    window->show();
    QObject::connect(&instance, &SingleInstance::showRequested, window.get(), [&window] {
        window->showNormal();
        window->raise();
        window->activateWindow();
    });

    // The library loads while the window appears; what it could not read is told once it has.
    QObject::connect(&library, &PackLibrary::loadingChanged, window.get(), [&library, &window] {
        if (!library.setAsideFiles().isEmpty()) {
            QMessageBox::warning(
                window.get(), u"绘匣"_s,
                u"主题库中有文件无法读取，已原样保留为：\n%1"_s.arg(library.setAsideFiles().join(u'\n')));
        }
    });
    return app.exec();
}

#include "ServeCommand.h"

#include "CliSupport.h"
#include "core/lan/LANServer.h"
#include "core/lan/LibraryUploadSink.h"
#include "core/lan/QrCode.h"
#include "core/library/PackLibrary.h"
#include "core/model/OutsideText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// Outcome lines quote file names that browsers sent: control characters never reach the terminal.
void printLine(const QString& text)
{
    Cli::writeOut(
        (QDateTime::currentDateTime().toString(u"HH:mm:ss "_s) + OutsideText::printable(text) + u'\n')
            .toUtf8());
}

// The address as a QR code for a phone's camera. On a terminal its colours are set, light modules
// white on black, so that it reads whatever the terminal's own colours are.
void printQrCode(const QString& url)
{
    const std::optional<QrCode> code = QrCode::encode(url);
    if (!code)
        return;
    const bool terminal = Cli::writesToTerminal();
    QByteArray out;
    for (const QString& line : code->terminalLines())
        out += (terminal ? "\x1b[40;97m" : "") + line.toUtf8() + (terminal ? "\x1b[0m\n" : "\n");
    Cli::writeOut(out);
}

// Where a browser reaches the server: the LAN address when it listens on every interface,
// else the one address it listens on.
QString reachableAt(const QHostAddress& address, const LANServer& server)
{
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4)
        return server.localIP();
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return u"[%1]"_s.arg(address.toString());
    return address.toString();
}

} // namespace

namespace ServeCommand {

int run(quint16 port, const QHostAddress& address)
{
    // Uploads are answered as their saves land, while the server goes on taking others.
    const std::unique_ptr<Cli::WritableLibrary> opened =
        Cli::openLibraryForWriting(PackLibrary::Saving::InBackground);
    if (!opened)
        return Cli::exitTrouble;
    PackLibrary& library = *opened->library;

    // Signals only write a byte; the event loop does the stopping.
    if (::pipe(signalPipe) != 0) {
        Cli::printError(u"无法设置信号处理"_s);
        return Cli::exitTrouble;
    }
    QSocketNotifier stopRequest(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopRequest, &QSocketNotifier::activated, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = onSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    // A library in another tool's form is brought into ours before any device may send: else
    // the first upload would wait for that whole write.
    bool stopped = false;
    QObject::connect(&stopRequest, &QSocketNotifier::activated, [&stopped] { stopped = true; });
    bool startedUp = false;
    QEventLoop startUp;
    library.whenSaved([&](const Outcome&) {
        startedUp = true;
        startUp.quit();
    });
    if (!startedUp)
        startUp.exec();
    if (stopped)
        return Cli::exitOk;

    LibraryUploadSink sink(library);
    LANServer server(port, address);
    server.setSink(&sink);
    int status = Cli::exitOk;
    QObject::connect(&server, &LANServer::runningChanged, [&server, address](bool running) {
        if (!running)
            return;
        const QString url = u"http://%1:%2"_s.arg(reachableAt(address, server)).arg(server.port());
        printQrCode(url);
        printLine(u"局域网服务已开启，在浏览器中打开 %1"_s.arg(url));
    });
    QObject::connect(&server, &LANServer::failureChanged, [&status](const QString& failure) {
        if (failure.isEmpty())
            return;
        Cli::printError(failure);
        status = Cli::exitTrouble;
        QCoreApplication::quit();
    });
    QObject::connect(&server, &LANServer::uploadHandled, [](bool, const QString& text) { printLine(text); });
    server.start();
    QCoreApplication::exec();

    server.stop();
    if (status == Cli::exitOk)
        printLine(u"局域网服务已关闭，共接收 %1 个文件"_s.arg(server.uploadedCount()));
    return status;
}

} // namespace ServeCommand

// orvella-receive: takes an orvella://bridge push on a desktop without the companion app.
//   orvella-receive URL                reads the envelope from the clipboard
//   orvella-receive --check BASE64 URL takes the envelope from the command line
//   orvella-receive --install-handler  makes itself the user's handler of orvella:// links
#include "BridgeReceiver.h"
#include "SchemeHandler.h"
#include "core/bridge/BridgeSender.h"
#include "core/model/OutsideText.h"
#include "core/platform/Configuration.h"
#include "core/platform/ProgramHelp.h"
#include "gui/desktop/ClipboardPasteboard.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int exitAccepted = 0;
constexpr int exitRefused = 1;
constexpr int exitTrouble = 2;

// The text quotes the theme's name, which came from outside: plain text in the window, no
// control characters on the terminal.
void report(const QString& text, bool ok, bool window)
{
    std::fprintf(ok ? stdout : stderr, "%s\n", qUtf8Printable(OutsideText::printable(text)));
    if (!window)
        return;
    QMessageBox box(ok ? QMessageBox::Information : QMessageBox::Warning, u"Orvella 接收器"_s, text);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

const char* const usage = "用法：orvella-receive URL\n      orvella-receive --check BASE64 URL\n"
                          "      orvella-receive --install-handler\n";

const char* const help =
    "在没有晨册的电脑上接收绘匣推送的主题：核对 orvella://bridge 链接和剪贴板里的信封，\n"
    "签名有效时把主题保存到 $XDG_DATA_HOME/Orvella/received。\n"
    "\n"
    "  URL                 绘匣打开的 orvella://bridge 链接；信封从剪贴板读取\n"
    "  --check BASE64 URL  信封从命令行给出，不需要显示器\n"
    "  --install-handler   把本程序设为当前用户 orvella:// 链接的处理程序，以便在没有晨册的电脑上试推送\n"
    "  -h, --help          显示帮助\n"
    "  -v, --version       显示版本\n"
    "\n"
    "接受时退出码为 0，拒绝时为 1，出错时为 2。ORVELLA_RECEIVE_QUIET 不为空时不弹出窗口。\n";

} // namespace

int main(int argc, char* argv[])
{
    const QStringList given = ProgramHelp::arguments(argc, argv);
    if (ProgramHelp::answered(given, "orvella-receive", usage, help))
        return exitAccepted;
    if (given == QStringList{u"--install-handler"_s}) {
        QCoreApplication app(argc, argv);
        const Result<QString> installed =
            SchemeHandler::install(QCoreApplication::applicationFilePath(),
                                   QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
        if (!installed) {
            std::fprintf(stderr, "orvella-receive: %s\n",
                         qUtf8Printable(OutsideText::printable(installed.text)));
            return exitTrouble;
        }
        std::printf("orvella:// 链接现在由 %s 打开（%s）\n",
                    qUtf8Printable(QCoreApplication::applicationFilePath()), qUtf8Printable(*installed));
        return exitAccepted;
    }
    const bool check = argc == 4 && qstrcmp(argv[1], "--check") == 0;
    const std::optional<QString> unknown = ProgramHelp::unknownOption(given.mid(0, 1), {u"--check"_s});
    if (unknown || (!check && argc != 2)) {
        if (unknown)
            std::fprintf(stderr, "orvella-receive: 未知选项：%s\n",
                         qUtf8Printable(OutsideText::printable(*unknown)));
        std::fputs(usage, stderr);
        return exitTrouble;
    }
    // Checking given text needs no display; reading the clipboard does.
    std::unique_ptr<QCoreApplication> app =
        check ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setOrganizationName(u"Lumora"_s);
    QCoreApplication::setApplicationName(u"orvella-receive"_s);
    const QStringList args = QCoreApplication::arguments();
    const bool window = !check && qEnvironmentVariableIsEmpty("ORVELLA_RECEIVE_QUIET");

    const Result<BridgeKey> key = Configuration::loadBridgeKey();
    if (!key) {
        report(key.text, false, window);
        return exitTrouble;
    }

    QByteArray envelope;
    if (check) {
        envelope = args.at(2).toUtf8();
    } else {
        // The envelope's own type first; plain text from anything else that holds it.
        const ClipboardPasteboard clipboard;
        envelope = clipboard.data(BridgeSender::envelopeType);
        if (envelope.isEmpty())
            envelope = clipboard.plainText().toUtf8();
    }

    BridgeReceiver receiver(BridgeReceiver::defaultDirectory(), *key);
    const Result<QString> outcome = receiver.receive(envelope, QUrl(args.last()));
    report(outcome.text, outcome.ok(), window);
    return outcome ? exitAccepted : exitRefused;
}

#include "Configuration.h"
#include "Look.h"
#include "MainWindow.h"
#include "PlaceholderView.h"
#include "RootView.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Lumora"_s);
    QApplication::setApplicationName(u"Lumora"_s);
    QApplication::setApplicationDisplayName(u"绘匣"_s);
    QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    applyLook(app);

    const BridgeKeyLookup key = Configuration::loadBridgeKey();
    if (!key.key) {
        std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(key.error));
        QMessageBox::critical(nullptr, u"绘匣"_s, key.error);
        return 1;
    }

    MainWindow window(new RootView({
        new PlaceholderView(u"主题包"_s),
        new PlaceholderView(u"编辑"_s),
        new PlaceholderView(u"局域网"_s),
        new PlaceholderView(u"设置"_s),
    }));
    window.show();
    return app.exec();
}

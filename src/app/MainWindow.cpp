#include "MainWindow.h"

#include "kit/RootView.h"

#include <QCloseEvent>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {
const QString geometryKey = u"window/geometry"_s;
}

MainWindow::MainWindow(RootView* root, QWidget* parent)
    : QMainWindow(parent)
    , m_root(root)
{
    setWindowTitle(u"绘匣"_s);
    setCentralWidget(root);
    setMinimumSize(360, 560);
    if (!restoreGeometry(QSettings().value(geometryKey).toByteArray()))
        resize(440, 860);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(geometryKey, saveGeometry());
    QMainWindow::closeEvent(event);
}

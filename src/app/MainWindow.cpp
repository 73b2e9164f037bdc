#include "MainWindow.h"

#include "kit/RootView.h"

#include "library/FileImportQueue.h"

#include <QCloseEvent>
#include <QMimeData>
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
    setAcceptDrops(true);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_fileDrop && !FileImportQueue::themeFiles(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_fileDrop && !FileImportQueue::themeFiles(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = FileImportQueue::themeFiles(*event->mimeData());
    if (!m_fileDrop || files.isEmpty())
        return;
    event->acceptProposedAction();
    m_fileDrop(files);
}

void MainWindow::openFiles(const QStringList& files)
{
    if (m_fileDrop && !files.isEmpty())
        m_fileDrop(files);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(geometryKey, saveGeometry());
    QMainWindow::closeEvent(event);
}

/*
 * Wraps the given root view in a top-level window, restores its geometry from the settings and
 * saves it again on close. Files reach one callback, m_fileDrop, by two paths: a drop on the
 * window, or a call to openFiles. Until that callback is set, drags are not accepted and opened
 * files have no effect.
 */
#include "MainWindow.h"

#include "gui/kit/RootView.h"

#include "core/library/FileImportQueue.h"
#include "core/platform/SettingsStore.h"

#include <QCloseEvent>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {
const QString geometryKey = u"window/geometry"_s;
}

MainWindow::MainWindow(RootView* root, SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent)
    , m_root(root)
    , m_settings(settings)
{
    setWindowTitle(u"绘匣"_s);
    setCentralWidget(root);
    setMinimumSize(360, 560);
    // With nothing stored yet the byte array is empty, restoreGeometry returns false and the
    // default size applies.
    if (!restoreGeometry(m_settings.value(geometryKey).toByteArray()))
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
    // Where the window stood is a convenience: a full disk does not keep it from closing.
    m_settings.setValue(geometryKey, saveGeometry());
    QMainWindow::closeEvent(event);
}

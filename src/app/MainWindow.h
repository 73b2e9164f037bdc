#pragma once

#include <QMainWindow>

#include <functional>

class RootView;

// The one window. Its size and place are remembered between runs.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(RootView* root, QWidget* parent = nullptr);

    RootView* root() const { return m_root; }
    // Files dropped anywhere that a list does not take them, and files opened from the desktop.
    void setFileDrop(std::function<void(const QStringList& files)> take) { m_fileDrop = std::move(take); }
    void openFiles(const QStringList& files);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    RootView* m_root;
    std::function<void(const QStringList&)> m_fileDrop;
};

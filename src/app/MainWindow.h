#pragma once

#include <QMainWindow>

#include <functional>

class RootView;
class SettingsStore;

// The one window. Its size and place are remembered between runs, in the settings it is given.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(RootView* root, SettingsStore& settings, QWidget* parent = nullptr);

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
    SettingsStore& m_settings;
    std::function<void(const QStringList&)> m_fileDrop;
};

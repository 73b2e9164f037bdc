#pragma once

#include <QMainWindow>

class RootView;

// The one window. Its size and place are remembered between runs.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(RootView* root, QWidget* parent = nullptr);

    RootView* root() const { return m_root; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    RootView* m_root;
};

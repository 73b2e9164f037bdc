#pragma once

#include <QMainWindow>

class RootView;

// The one window. Its size and place are remembered between runs.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(RootView* root, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

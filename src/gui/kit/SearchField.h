#pragma once

#include <QLineEdit>

// The filter field above theme lists: a magnifier, a placeholder naming what it searches, and a
// button that clears it. Escape clears it too.
class SearchField : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchField(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// A sheet: a modal dialog with its title between bar buttons at the top ("取消", "完成", …).
class SheetDialog : public QDialog {
    Q_OBJECT

public:
    SheetDialog(const QString& title, QWidget* parent);

    void setTitle(const QString& title);
    QPushButton* addLeadingButton(const QString& text);
    QPushButton* addTrailingButton(const QString& text);
    void setContent(QWidget* content);

private:
    QLabel* m_title;
    QWidget* m_leading;
    QWidget* m_trailing;
};

#pragma once

#include <QDialog>

class ElidedLabel;
class QPushButton;

// A sheet: a modal dialog with its title between bar buttons at the top ("取消", "完成", …).
// It fits inside the main window, however deep it is opened from other sheets: a page takes
// most of the window, a form only what its fields need.
class SheetDialog : public QDialog {
    Q_OBJECT

public:
    SheetDialog(const QString& title, QWidget* parent);

    void setTitle(const QString& title);
    QPushButton* addLeadingButton(const QString& text);
    QPushButton* addTrailingButton(const QString& text);
    enum class Size { Page, Form };
    void setContent(QWidget* content, Size size = Size::Page);

    // The room a sheet opened from `parent` has: a little less than the main window.
    static QSize room(const QWidget* parent);

private:
    ElidedLabel* m_title;
    QWidget* m_leading;
    QWidget* m_trailing;
};

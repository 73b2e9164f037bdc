#pragma once

#include <QDialog>

class ElidedLabel;
class QPushButton;

// A sheet: a modal dialog with its title between bar buttons at the top ("取消", "完成", …).
// It belongs to the main window, however deep it is opened from other sheets: drawn over it
// without a frame of its own, dimming what it was opened from, it follows the window's size
// and place and stays inside it; a page takes most of the window, a form only what its fields
// need.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QWidget* mainWindow(const QWidget* from);
    // Sized and placed for the main window as it is now.
    void fit();

    ElidedLabel* m_title;
    QWidget* m_leading;
    QWidget* m_trailing;
    Size m_size = Size::Page;
    QWidget* m_dim = nullptr; // over what the sheet was opened from, while it is shown
};

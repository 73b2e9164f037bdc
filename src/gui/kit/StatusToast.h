#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <functional>

class QPushButton;

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// A one-line status that floats above the bottom of its parent and fades after a few seconds.
// It shows the library's status text, which no screen shows otherwise, with a button for what
// can follow it ("撤销"), held longer then. While a sheet of the window is open, the line shows
// in the sheet, where the user is looking.
class StatusToast : public QLabel {
    Q_OBJECT

public:
    explicit StatusToast(QWidget* parent);

    void showMessage(const QString& text);
    void showMessage(const QString& text, const QString& actionText, std::function<void()> action);
    // The button's text while it is offered; empty otherwise.
    QString actionText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatusToast(QWidget* parent, int bottomGap);
    void display(const QString& text, const QString& actionText, std::function<void()> action);
    void place();

    int m_bottomGap;
    QPointer<StatusToast> m_inSheet; // the line shown in an open sheet; goes with the sheet

    QPushButton* m_action;
    std::function<void()> m_then;

    QTimer m_hold;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
};

#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// A one-line status that floats above the bottom of its parent and fades after a few seconds.
// It shows the library's status text, which no screen shows otherwise. While a sheet of the
// window is open, the line shows in the sheet, where the user is looking.
class StatusToast : public QLabel {
    Q_OBJECT

public:
    explicit StatusToast(QWidget* parent);

    void showMessage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatusToast(QWidget* parent, int bottomGap);
    void display(const QString& text);
    void place();

    int m_bottomGap;
    QPointer<StatusToast> m_inSheet; // the line shown in an open sheet; goes with the sheet

    QTimer m_hold;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
};

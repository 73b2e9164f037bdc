#pragma once

#include <QLabel>
#include <QTimer>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// A one-line status that floats above the bottom of its parent and fades after a few seconds.
// It shows the library's status text, which no screen shows otherwise.
class StatusToast : public QLabel {
    Q_OBJECT

public:
    explicit StatusToast(QWidget* parent);

    void showMessage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTimer m_hold;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
};

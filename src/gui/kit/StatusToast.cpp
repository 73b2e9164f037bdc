#include "StatusToast.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

using namespace Qt::StringLiterals;

namespace {
constexpr int holdMs = 3500;
constexpr int fadeMs = 600;
constexpr int bottomGap = 76; // clears the tab bar
} // namespace

StatusToast::StatusToast(QWidget* parent)
    : QLabel(parent)
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
{
    setObjectName(u"statusToast"_s);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGraphicsEffect(m_opacity);
    hide();

    m_hold.setSingleShot(true);
    m_hold.setInterval(holdMs);
    connect(&m_hold, &QTimer::timeout, this, [this] {
        m_fade->stop();
        m_fade->setDuration(fadeMs);
        m_fade->setStartValue(1.0);
        m_fade->setEndValue(0.0);
        m_fade->start();
    });
    connect(m_fade, &QPropertyAnimation::finished, this, &QWidget::hide);
    parent->installEventFilter(this);
}

void StatusToast::showMessage(const QString& text)
{
    if (text.isEmpty())
        return;
    setText(text);
    m_fade->stop();
    m_opacity->setOpacity(1.0);
    place();
    show();
    raise();
    m_hold.start();
}

bool StatusToast::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

void StatusToast::place()
{
    const QWidget* host = parentWidget();
    const int width = qMin(host->width() - 40, 360);
    setFixedWidth(width);
    adjustSize();
    move((host->width() - width) / 2, host->height() - bottomGap - height());
}

/*
 * Shows a short message over its parent, holds it, then fades and hides it. showMessage() picks
 * the place: this label, or a second toast inside the active modal sheet if that sheet was opened
 * from this window. display() then sets text and button, cuts a running fade, places the label and
 * restarts the hold timer; the timeout starts the fade, and the end of the fade hides the label.
 */
#include "StatusToast.h"

#include "core/model/OutsideText.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
constexpr int holdMs = 3500;
constexpr int holdWithActionMs = 7000; // time to reach the button
constexpr int fadeMs = 600;
constexpr int windowGap = 76; // clears the tab bar
constexpr int sheetGap = 24;
// Whether the sheet was opened from the window, itself or through other sheets.
bool opensFrom(const QWidget* sheet, const QWidget* window)
{
    // Parents are followed across window borders, starting above the sheet, so the sheet itself
    // never counts as its own opener.
    for (const QWidget* w = sheet->parentWidget(); w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace

StatusToast::StatusToast(QWidget* parent)
    : StatusToast(parent, windowGap)
{
}

StatusToast::StatusToast(QWidget* parent, int bottomGap)
    : QLabel(parent)
    , m_bottomGap(bottomGap)
    , m_action(new QPushButton(this))
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
{
    setObjectName(u"statusToast"_s);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGraphicsEffect(m_opacity);
    m_action->setObjectName(u"toastAction"_s);
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->hide();
    connect(m_action, &QPushButton::clicked, this, [this] {
        // The action is moved out and the toast hidden before it runs, since it may call
        // showMessage() itself: its new action and message then stay in place.
        const std::function<void()> then = std::exchange(m_then, {});
        hide();
        if (then)
            then();
    });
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
    // The parent is used here without a check, so a toast cannot be made without one.
    parent->installEventFilter(this);
}

void StatusToast::showMessage(const QString& text)
{
    showMessage(text, {}, {});
}

void StatusToast::showMessage(const QString& text, const QString& actionText, std::function<void()> action)
{
    if (text.isEmpty())
        return;
    if (QWidget* sheet = QApplication::activeModalWidget();
        sheet && sheet != window() && opensFrom(sheet, window())) {
        // The toast is reused while messages go to the same sheet. Another sheet gets a new one,
        // and the earlier toast stays a child of its own sheet.
        if (!m_inSheet || m_inSheet->parentWidget() != sheet)
            m_inSheet = new StatusToast(sheet, sheetGap);
        m_inSheet->display(text, actionText, std::move(action));
        return;
    }
    display(text, actionText, std::move(action));
}

QString StatusToast::actionText() const
{
    return m_action->isHidden() ? QString() : m_action->text();
}

void StatusToast::display(const QString& text, const QString& actionText, std::function<void()> action)
{
    // A glance, not a page: a line naming a long name is cut to a few lines.
    constexpr qsizetype shown = 160;
    setText(OutsideText::excerpt(text, shown));
    // A button needs both a text and an action. If either is missing the toast is plain and held
    // 3500 ms instead of 7000.
    const bool offered = action && !actionText.isEmpty();
    m_then = offered ? std::move(action) : std::function<void()>();
    m_action->setText(actionText);
    m_action->setVisible(offered);
    // Only a toast with a button takes the pointer; a plain one lets clicks through to the page.
    setAttribute(Qt::WA_TransparentForMouseEvents, !offered);
    // A stopped animation does not emit finished, so the old fade cannot hide the new message; the
    // opacity it had reached is reset next.
    m_fade->stop();
    m_opacity->setOpacity(1.0);
    place();
    show();
    raise();
    m_hold.start(offered ? holdWithActionMs : holdMs);
}

bool StatusToast::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden toast need not follow the parent, because display() places it afresh.
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

void StatusToast::place()
{
    const QWidget* host = parentWidget();
    // Leaves 20 free on each side and never exceeds 360: a host 380 wide gives 340, one 1000 wide
    // gives 360.
    const int width = qMin(host->width() - 40, 360);
    // The text wraps before the button, which sits at the line's end.
    const int room = m_action->isVisible() ? m_action->sizeHint().width() + 8 : 0;
    setContentsMargins(0, 0, room, 0);
    setFixedWidth(width);
    // The width is fixed first, so that this finds the height of the wrapped text, which the move
    // below needs to keep the gap at the bottom.
    adjustSize();
    move((host->width() - width) / 2, host->height() - m_bottomGap - height());
    if (m_action->isVisible()) {
        m_action->resize(m_action->sizeHint());
        m_action->move(width - m_action->width() - 8, (height() - m_action->height()) / 2);
    }
}

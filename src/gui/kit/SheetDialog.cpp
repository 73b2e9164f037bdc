/*
 * Lays out a frameless modal dialog under a bar of its own and keeps it sized and placed against
 * the topmost window it was opened from. Event filters drive this: a resize or move of that window
 * leads to fit(), and a resize of the window directly beneath stretches the dimming widget, which
 * exists from showEvent() to hideEvent(). The size kind given to setContent() is stored, because
 * fit() reads it again at every later placement.
 */
#include "SheetDialog.h"

#include "ElidedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SheetDialog::SheetDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_title(new ElidedLabel(u"inlineTitle"_s, this))
    , m_leading(new QWidget(this))
    , m_trailing(new QWidget(this))
{
    setObjectName(u"sheet"_s);
    setModal(true);
    setWindowTitle(title);
    // Part of the window, not a window of its own: no title bar from the window manager.
    setWindowFlag(Qt::FramelessWindowHint);
    resize(room(parent));
    if (QWidget* window = mainWindow(parent))
        window->installEventFilter(this);

    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFullText(title);
    for (QWidget* side : {m_leading, m_trailing}) {
        auto* layout = new QHBoxLayout(side);
        layout->setContentsMargins(0, 0, 0, 0);
        // The same minimum on both sides keeps the title near the middle when only one side has a
        // button.
        side->setMinimumWidth(64);
    }

    auto* bar = new QWidget(this);
    bar->setObjectName(u"navigationBar"_s);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(10, 8, 10, 8);
    barLayout->addWidget(m_leading);
    barLayout->addWidget(m_title, 1);
    barLayout->addWidget(m_trailing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
}

QWidget* SheetDialog::mainWindow(const QWidget* from)
{
    // A sheet opened from a sheet still measures itself against the main window, not against
    // the sheet, which would make each one smaller than the last.
    QWidget* window = from ? from->window() : nullptr;
    // window() stops at the nearest window, which may be another sheet, so the loop climbs from
    // that window's parent until a window has none.
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

QSize SheetDialog::room(const QWidget* parent)
{
    const QWidget* window = mainWindow(parent);
    if (!window)
        return {420, 800};
    // The width gives up a sixteenth, at most 32: a window 400 wide leaves 375, one 1000 wide
    // leaves 968. A height of 810 leaves 761.
    return {window->width() - std::min(32, window->width() / 16), int(window->height() * 0.94)};
}

void SheetDialog::fit()
{
    const QWidget* window = mainWindow(parentWidget());
    if (!window)
        return;
    const QSize space = room(parentWidget());
    if (m_size == Size::Form) {
        // The layout is brought up to date first, so that sizeHint() counts the content as it is
        // now.
        layout()->activate();
        resize(std::min(space.width(), 480), std::min(space.height(), sizeHint().height()));
    } else {
        resize(space);
    }
    // Centred across the window, just below its top edge.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    // The spare height is halved: a page 752 high in a window of 800 starts 24 down, while a short
    // form sits in the middle.
    move(origin.x() + (window->width() - width()) / 2, origin.y() + (window->height() - height()) / 2);
}

bool SheetDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The sheet is placed in screen coordinates, so a move of the window matters as much as a
    // resize. A hidden sheet is left alone, as showEvent() fits it.
    if (watched == mainWindow(parentWidget()) && isVisible() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        fit();
    // Not an else: for a sheet opened straight from the main window both checks concern the same
    // object, and both steps are due.
    if (m_dim && watched == m_dim->parentWidget() && event->type() == QEvent::Resize)
        m_dim->setGeometry(m_dim->parentWidget()->rect());
    return QDialog::eventFilter(watched, event);
}

void SheetDialog::showEvent(QShowEvent* event)
{
    fit();
    // What the sheet was opened from stays in sight, dimmed, as the page under a phone's sheet.
    if (QWidget* under = parentWidget() ? parentWidget()->window() : nullptr; under && !m_dim) {
        m_dim = new QWidget(under);
        m_dim->setObjectName(u"sheetDim"_s);
        m_dim->setAttribute(Qt::WA_StyledBackground);
        m_dim->setGeometry(under->rect());
        m_dim->show();
        m_dim->raise();
        // Installing the filter again still leaves one, so events arrive once even when this is
        // the main window or the sheet is shown a second time.
        under->installEventFilter(this);
    }
    QDialog::showEvent(event);
}

void SheetDialog::hideEvent(QHideEvent* event)
{
    delete std::exchange(m_dim, nullptr);
    QDialog::hideEvent(event);
}

void SheetDialog::setTitle(const QString& title)
{
    m_title->setFullText(title);
    setWindowTitle(title);
}

QPushButton* SheetDialog::addLeadingButton(const QString& text)
{
    auto* button = new QPushButton(text, m_leading);
    button->setObjectName(u"barButton"_s);
    m_leading->layout()->addWidget(button);
    return button;
}

QPushButton* SheetDialog::addTrailingButton(const QString& text)
{
    auto* button = new QPushButton(text, m_trailing);
    button->setObjectName(u"barButton"_s);
    // Return in a field presses the dialog's default button; of several trailing buttons the last
    // added has that role.
    button->setDefault(true);
    m_trailing->layout()->addWidget(button);
    return button;
}

void SheetDialog::setContent(QWidget* content, Size size)
{
    layout()->addWidget(content);
    m_size = size;
    if (size == Size::Form) {
        // A form takes its size here already, before it is shown; a page keeps the one from the
        // constructor.
        const QSize room = SheetDialog::room(parentWidget());
        layout()->activate();
        resize(std::min(room.width(), 480), std::min(room.height(), sizeHint().height()));
    }
}

/*
 * Switches between screens that are built on demand and lays their tab buttons out for a narrow or
 * a wide window. The stack holds one page per tab from the start, so a page's index is its tab
 * number and the stack alone records the current tab. Clicks and calls from code both go through
 * setTab, which builds, shows and then announces. Resizing only turns the same layouts round; no
 * screen is rebuilt.
 */
#include "RootView.h"

#include "Symbols.h"
#include "Tabs.h"
#include "UiColours.h"
#include "WideLayout.h"

#include "AccessibleWidgets.h"
#include <QApplication>
#include <QBoxLayout>

#include <QButtonGroup>
#include <QFocusEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

RootView::RootView(std::array<ScreenBuilder, tabCount> builders, QWidget* parent)
    : QWidget(parent)
    , m_builders(std::move(builders))
    , m_stack(new QStackedWidget(this))
    , m_buttons(new QButtonGroup(this))
    , m_bar(new QWidget(this))
    , m_barLayout(new QBoxLayout(QBoxLayout::LeftToRight, m_bar))
    , m_barEnd(new QSpacerItem(0, 0))
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    setObjectName(u"rootView"_s);

    QWidget* bar = m_bar;
    bar->setObjectName(u"tabBar"_s);
    bar->setAttribute(Qt::WA_StyledBackground);
    QBoxLayout* barLayout = m_barLayout;
    barLayout->setContentsMargins(0, 4, 0, 4);
    barLayout->setSpacing(0);

    for (int tag = 0; tag < tabCount; ++tag) {
        m_stack->addWidget(new QWidget(m_stack)); // stands in until the screen is built

        auto* button = new TabButton(bar);
        button->setObjectName(u"tabButton"_s);
        const Tabs::Entry& entry = Tabs::entries()[size_t(tag)];
        button->setText(entry.label);
        button->setIcon(Symbols::tinted(entry.symbol, UiColours::purple, UiColours::secondaryText));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_buttons->addButton(button, tag);
        button->installEventFilter(this);
        barLayout->addWidget(button);
    }
    barLayout->addSpacerItem(m_barEnd);
    // Called directly, since the stack already stands at 0 and setTab(0) would return at once. No
    // tabChanged is sent for this first screen.
    build(0);
    m_buttons->button(0)->setChecked(true);
    connect(m_buttons, &QButtonGroup::idClicked, this, &RootView::setTab);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_stack, 1);
    m_layout->addWidget(bar);
}

void RootView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(WideLayout::isWide(this));
}

void RootView::arrange(bool wide)
{
    // Resizes come in a stream, and the restyling below is only needed when the width class
    // changes. The constructor lays out the narrow form, matching m_wide's initial false.
    if (wide == m_wide)
        return;
    m_wide = wide;
    // The bar comes second in the layout: below the screens, or, laid out from the right, to
    // their left.
    m_layout->setDirection(wide ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
    m_barLayout->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_barLayout->setContentsMargins(wide ? QMargins(10, 16, 10, 16) : QMargins(0, 4, 0, 4));
    m_barLayout->setSpacing(wide ? 4 : 0);
    // In the sidebar the end spacer takes the spare height, keeping the buttons together at the
    // top.
    m_barEnd->changeSize(0, 0, QSizePolicy::Minimum, wide ? QSizePolicy::Expanding : QSizePolicy::Minimum);
    m_bar->setMinimumWidth(wide ? 200 : 0);
    m_bar->setMaximumWidth(wide ? 200 : QWIDGETSIZE_MAX);
    for (QAbstractButton* button : m_buttons->buttons()) {
        auto* tool = static_cast<QToolButton*>(button);
        tool->setToolButtonStyle(wide ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
        tool->setIconSize(wide ? QSize(20, 20) : QSize(24, 24));
        tool->setSizePolicy(QSizePolicy::Expanding, wide ? QSizePolicy::Fixed : QSizePolicy::Preferred);
        tool->setProperty("wide", wide);
    }
    m_bar->setProperty("wide", wide);
    QList<QWidget*> restyled = m_bar->findChildren<QWidget*>();
    restyled.append(m_bar);
    // A stylesheet rule that selects on a property is not evaluated again when the property
    // changes; polishing anew applies it.
    for (QWidget* styled : restyled) {
        styled->style()->unpolish(styled);
        styled->style()->polish(styled);
    }
    // A spacer's changeSize takes effect only once its layout is invalidated.
    m_barLayout->invalidate();
}

// Tab enters the tabs at the current one, wherever the keyboard last left them: the mark of
// focus is never on a tab that is not shown.
bool RootView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* current = m_buttons->checkedButton();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && current &&
            watched != current) {
            // This raises a second FocusIn, on the current button, which passes the test above and
            // is handled normally. With tab 2 current, tabbing onto button 0 lands on button 2.
            current->setFocus(reason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int RootView::tab() const
{
    return m_stack->currentIndex();
}

void RootView::setTab(int tab)
{
    if (tab < 0 || tab >= tabCount || tab == this->tab())
        return;
    // Built before it is shown, and announced last, so a receiver of tabChanged finds the screen
    // in place and tab() already new. Checking the button matters for calls from code; a click has
    // checked it already.
    build(tab);
    m_stack->setCurrentIndex(tab);
    m_buttons->button(tab)->setChecked(true);
    // The keyboard, when it was on the tabs, moves with the current one: the mark of focus must
    // not stay on a tab that is no longer shown.
    if (QWidget* focused = QApplication::focusWidget(); focused && m_buttons->buttons().contains(focused))
        m_buttons->button(tab)->setFocus(Qt::OtherFocusReason);
    Q_EMIT tabChanged(tab);
}

QWidget* RootView::screen(int tab) const
{
    return tab >= 0 && tab < tabCount ? m_screens[tab] : nullptr;
}

void RootView::build(int tab)
{
    if (m_screens[tab])
        return;
    m_screens[tab] = m_builders[tab]();
    // Frees whatever the builder captured; it is not called again.
    m_builders[tab] = nullptr;
    QWidget* standIn = m_stack->widget(tab);
    const bool shown = m_stack->currentWidget() == standIn;
    m_stack->insertWidget(tab, m_screens[tab]);
    if (shown)
        m_stack->setCurrentIndex(tab);
    m_stack->removeWidget(standIn);
    // removeWidget only takes the page out of the stack, without deleting it.
    delete standIn;
}

#include "RootView.h"

#include "Symbols.h"
#include "UiColors.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct TabEntry {
    QString label;
    QStringView symbol;
};

const std::array<TabEntry, RootView::tabCount> tabs = {{
    {u"主题包"_s, u"square.stack.3d.up.fill"},
    {u"编辑"_s, u"code"},
    {u"局域网"_s, u"network"},
    {u"设置"_s, u"gearshape.fill"},
}};

} // namespace

RootView::RootView(std::array<ScreenBuilder, tabCount> builders, QWidget* parent)
    : QWidget(parent)
    , m_builders(std::move(builders))
    , m_stack(new QStackedWidget(this))
    , m_buttons(new QButtonGroup(this))
{
    setObjectName(u"rootView"_s);

    auto* bar = new QWidget(this);
    bar->setObjectName(u"tabBar"_s);
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 4, 0, 4);
    barLayout->setSpacing(0);

    for (int tag = 0; tag < tabCount; ++tag) {
        m_stack->addWidget(new QWidget(m_stack)); // stands in until the screen is built

        auto* button = new QToolButton(bar);
        button->setObjectName(u"tabButton"_s);
        button->setText(tabs[tag].label);
        button->setIcon(Symbols::tinted(tabs[tag].symbol, UiColors::purple, UiColors::secondaryText));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_buttons->addButton(button, tag);
        barLayout->addWidget(button);
    }
    build(0);
    m_buttons->button(0)->setChecked(true);
    connect(m_buttons, &QButtonGroup::idClicked, this, &RootView::setTab);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack, 1);
    layout->addWidget(bar);
}

int RootView::tab() const
{
    return m_stack->currentIndex();
}

void RootView::setTab(int tab)
{
    if (tab < 0 || tab >= tabCount || tab == this->tab())
        return;
    build(tab);
    m_stack->setCurrentIndex(tab);
    m_buttons->button(tab)->setChecked(true);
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
    m_builders[tab] = nullptr;
    QWidget* standIn = m_stack->widget(tab);
    const bool shown = m_stack->currentWidget() == standIn;
    m_stack->insertWidget(tab, m_screens[tab]);
    if (shown)
        m_stack->setCurrentIndex(tab);
    m_stack->removeWidget(standIn);
    delete standIn;
}

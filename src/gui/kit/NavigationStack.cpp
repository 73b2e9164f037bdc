#include "NavigationStack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

NavigationStack::NavigationStack(QWidget* root, const QString& title, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
    , m_back(new QToolButton(this))
    , m_inlineTitle(new QLabel(this))
    , m_largeTitle(new QLabel(this))
{
    setObjectName(u"navigationStack"_s);
    auto* bar = new QWidget(this);
    bar->setObjectName(u"navigationBar"_s);
    m_barLayout = new QHBoxLayout(bar);
    m_barLayout->setContentsMargins(8, 6, 12, 6);

    m_back->setObjectName(u"backButton"_s);
    m_back->setText(u"‹ 返回"_s);
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, &NavigationStack::pop);
    m_inlineTitle->setObjectName(u"inlineTitle"_s);
    m_inlineTitle->setTextFormat(Qt::PlainText);
    m_inlineTitle->setAlignment(Qt::AlignCenter);
    m_largeTitle->setObjectName(u"largeTitle"_s);
    m_largeTitle->setTextFormat(Qt::PlainText);
    m_largeTitle->setContentsMargins(16, 4, 16, 4);

    m_barLayout->addWidget(m_back);
    m_barLayout->addWidget(m_inlineTitle, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_largeTitle);
    layout->addWidget(m_pages, 1);

    push(root, title, trailing);
}

void NavigationStack::push(QWidget* page, const QString& title, QWidget* trailing)
{
    if (!m_entries.isEmpty() && m_entries.last().trailing)
        m_entries.last().trailing->hide();
    if (trailing)
        m_barLayout->addWidget(trailing);
    m_entries.append({title, trailing});
    m_pages->addWidget(page);
    showTop();
}

void NavigationStack::pop()
{
    if (m_entries.size() <= 1)
        return;
    const Entry entry = m_entries.takeLast();
    delete entry.trailing;
    QWidget* page = m_pages->widget(m_pages->count() - 1);
    m_pages->removeWidget(page);
    page->deleteLater();
    showTop();
}

void NavigationStack::popToRoot()
{
    while (m_entries.size() > 1)
        pop();
}

int NavigationStack::depth() const
{
    return int(m_entries.size());
}

NavigationStack* NavigationStack::of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<NavigationStack*>(w))
            return stack;
    }
    return nullptr;
}

QWidget* NavigationStack::top() const
{
    return m_pages->currentWidget();
}

void NavigationStack::showTop()
{
    const bool atRoot = m_entries.size() == 1;
    const Entry& entry = m_entries.last();
    m_pages->setCurrentIndex(m_pages->count() - 1);
    m_back->setVisible(!atRoot);
    // The root's title is large below the bar; a pushed page's sits in the bar.
    m_largeTitle->setText(entry.title);
    m_largeTitle->setVisible(atRoot);
    m_inlineTitle->setText(atRoot ? QString() : entry.title);
    if (entry.trailing)
        entry.trailing->show();
    Q_EMIT depthChanged(depth());
}

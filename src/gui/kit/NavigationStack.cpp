/*
 * Keeps a list of entries (title and trailing widget) in step with the pages of a stacked widget:
 * entry i belongs to page i, and the last of both is the top. Pushing, popping and renaming change
 * the lists and end in showTop, which works out the bar, the titles and the trailing widgets
 * afresh and announces the depth. arrange moves the root page between the first place of the stack
 * and a column of its own; a placeholder then takes that first place, so the indices still match.
 */
#include "NavigationStack.h"

#include "ElidedLabel.h"
#include "WideLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// How wide the root page is beside the pages opened from it.
constexpr int rootColumnWidth = 380;

} // namespace

NavigationStack::NavigationStack(QWidget* root, const QString& title, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
    , m_root(root)
    , m_rootColumn(new QWidget(this))
    , m_rootTitle(new QLabel(m_rootColumn))
    , m_divider(new QWidget(this))
    , m_pages(new QStackedWidget(this))
    , m_back(new QToolButton(this))
    , m_inlineTitle(new ElidedLabel(u"inlineTitle"_s, this))
    , m_largeTitle(new QLabel(this))
{
    setObjectName(u"navigationStack"_s);
    auto* main = new QWidget(this);
    auto* bar = new QWidget(main);
    bar->setObjectName(u"navigationBar"_s);
    m_barLayout = new QHBoxLayout(bar);
    m_barLayout->setContentsMargins(8, 6, 12, 6);

    m_back->setObjectName(u"backButton"_s);
    m_back->setText(u"‹ 返回"_s);
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, &NavigationStack::pop);
    m_inlineTitle->setAlignment(Qt::AlignCenter);
    m_largeTitle->setObjectName(u"largeTitle"_s);
    m_largeTitle->setTextFormat(Qt::PlainText);
    m_largeTitle->setContentsMargins(16, 4, 16, 4);

    m_barLayout->addWidget(m_back);
    m_barLayout->addWidget(m_inlineTitle, 1);

    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(bar);
    mainLayout->addWidget(m_largeTitle);
    mainLayout->addWidget(m_pages, 1);

    // The root page's own column, used side by side only.
    m_rootColumn->setFixedWidth(rootColumnWidth);
    auto* header = new QWidget(m_rootColumn);
    header->setObjectName(u"navigationBar"_s);
    m_rootHeader = new QHBoxLayout(header);
    m_rootHeader->setContentsMargins(0, 6, 12, 0);
    m_rootTitle->setObjectName(u"columnTitle"_s);
    m_rootTitle->setTextFormat(Qt::PlainText);
    m_rootTitle->setContentsMargins(16, 4, 16, 4);
    m_rootHeader->addWidget(m_rootTitle, 1);
    auto* rootLayout = new QVBoxLayout(m_rootColumn);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);
    rootLayout->addWidget(header);
    m_rootColumn->hide();
    m_divider->setObjectName(u"columnDivider"_s);
    m_divider->setAttribute(Qt::WA_StyledBackground);
    m_divider->setFixedWidth(1);
    m_divider->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_rootColumn);
    layout->addWidget(m_divider);
    layout->addWidget(main, 1);

    // The root goes through push like any page, so there is an entry from here on; arrange and
    // showTop read the first or last one without checking.
    push(root, title, trailing);
}

// Arranges at once, as the window may already be wide and no resize need follow.
void NavigationStack::setSideBySide(std::function<QWidget*()> placeholder)
{
    m_placeholderBuilder = std::move(placeholder);
    arrange();
}

void NavigationStack::push(QWidget* page, const QString& title, QWidget* trailing)
{
    // The widget joins the bar for as long as its entry lives; showTop decides when it is seen.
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
    // The page may itself have asked to be popped, from a slot of its own, so its deletion waits
    // for the event loop.
    page->deleteLater();
    showTop();
}

void NavigationStack::popToRoot()
{
    // Each pop announces its own depth: from depth 4, listeners hear 3, 2 and 1.
    while (m_entries.size() > 1)
        pop();
}

void NavigationStack::close(QWidget* page)
{
    // The index is 0 for the root or the placeholder and -1 for a page not here, which includes
    // the root while it stands in its column. With root, A, B and C, closing A gives 1, and pages
    // are popped until one is left.
    const int at = m_pages->indexOf(page);
    if (at <= 0)
        return;
    while (m_pages->count() > at)
        pop();
}

int NavigationStack::depth() const
{
    return int(m_entries.size());
}

void NavigationStack::setTitle(QWidget* page, const QString& title)
{
    qsizetype entry = 0;
    // The root is told apart by pointer, because side by side it is not among the stacked pages.
    // For others the place is counted from the end: with 3 entries and 3 pages, the page at 1
    // gives 3 - (3 - 1) = 1.
    if (page != m_root) {
        const int at = m_pages->indexOf(page);
        if (at < 0)
            return;
        entry = m_entries.size() - (m_pages->count() - at);
    }
    if (entry < 0 || entry >= m_entries.size())
        return;
    m_entries[entry].title = title;
    if (entry == 0)
        m_rootTitle->setText(title);
    // Refreshes the shown titles; depthChanged goes out too, though the depth is the same.
    showTop();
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
    // With only the root open side by side, the current widget is the placeholder, so the root is
    // returned by name.
    return m_entries.size() == 1 ? m_root : m_pages->currentWidget();
}

void NavigationStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void NavigationStack::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    arrange();
}

void NavigationStack::arrange()
{
    const bool sideBySide = m_placeholderBuilder && WideLayout::isWide(this);
    // Runs on every resize, so it stops here unless the mode changes. As the mode starts out
    // false, the narrow branch below is reached only after a wide one has built the placeholder.
    if (sideBySide == m_sideBySide)
        return;
    m_sideBySide = sideBySide;
    QWidget* rootTrailing = m_entries.first().trailing;
    // The root page moves between the first place of the stack and its own column; in the
    // stack's first place the placeholder stands in for it.
    if (sideBySide) {
        // Built on the first wide layout and kept for later ones.
        if (!m_placeholder)
            m_placeholder = m_placeholderBuilder();
        // The old first page leaves before the new one is inserted at 0, so the opened pages keep
        // their indices. Adding the root to the column's layout also gives it a new parent.
        m_pages->removeWidget(m_root);
        m_pages->insertWidget(0, m_placeholder);
        m_rootColumn->layout()->addWidget(m_root);
        if (rootTrailing)
            m_rootHeader->addWidget(rootTrailing);
        m_rootTitle->setText(m_entries.first().title);
    } else {
        m_pages->removeWidget(m_placeholder);
        m_placeholder->hide();
        m_pages->insertWidget(0, m_root);
        if (rootTrailing)
            m_barLayout->addWidget(rootTrailing);
    }
    m_rootColumn->setVisible(sideBySide);
    m_divider->setVisible(sideBySide);
    if (sideBySide)
        m_root->show(); // the stack had hidden it while another page was on top
    showTop();
}

void NavigationStack::showTop()
{
    const bool atRoot = m_entries.size() == 1;
    const Entry& entry = m_entries.last();
    // Moving the first page can change the current index, so it is set again from the count.
    m_pages->setCurrentIndex(m_pages->count() - 1);
    // Beside the root page, the first page opened from it needs no way back.
    m_back->setVisible(m_entries.size() > (m_sideBySide ? 2 : 1));
    // The root's title is large below the bar; a pushed page's sits in the bar.
    m_largeTitle->setText(entry.title);
    // Side by side, the column's own title stands in for the large one.
    m_largeTitle->setVisible(atRoot && !m_sideBySide);
    m_inlineTitle->setFullText(atRoot ? QString() : entry.title);
    // The top entry's widget shows, and side by side the root's as well, since it sits in the
    // column's header. With root, A and B open there, the root's and B's show and A's is hidden.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (QWidget* trailing = m_entries[i].trailing)
            trailing->setVisible(i == m_entries.size() - 1 || (i == 0 && m_sideBySide));
    }
    Q_EMIT depthChanged(depth());
}

/*
 * Shows the documents of a feed on one of three stacked pages: a spinner, an empty notice with a
 * retry button, or the list. Coming on screen and pressing retry both ask the feed to load.
 * Whatever the feed reports comes back through its changed signal to redraw, which reads the
 * feed's state afresh, fills the rows and picks the page. Opening a row pushes a read-only page
 * for that document.
 */
#include "DocsView.h"

#include "DocDetailView.h"
#include "gui/kit/EntryListView.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/TextLabel.h"
#include "gui/kit/UiColours.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DocsView::DocsView(const QString& channel, CloudClient& cloud, QWidget* parent)
    : QWidget(parent)
    , m_feed(channel, cloud)
    , m_pages(new QStackedWidget(this))
    , m_list(new GroupedList(m_pages))
    , m_rows(new EntryListView(false, m_list))
    , m_more(textLabel({}, u"sectionFooter"_s, m_list))
{
    auto* loadingPage = new QWidget(m_pages);
    auto* loadingColumn = new QVBoxLayout(loadingPage);
    auto* spinner = new QProgressBar(loadingPage);
    // A range of 0 to 0 turns the bar into a busy indicator, since the length of the wait is
    // unknown.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    loadingColumn->addStretch();
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    loadingColumn->addWidget(centredLabel(u"加载文档…"_s, u"captionSecondary"_s, loadingPage));
    loadingColumn->addStretch();

    auto* emptyPage = new QWidget(m_pages);
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setSpacing(14);
    emptyColumn->setContentsMargins(20, 20, 20, 20);
    auto* symbol = new QLabel(emptyPage);
    symbol->setPixmap(Symbols::tinted(u"doc.text", UiColours::secondaryText, UiColours::secondaryText)
                          .pixmap(44, 44, QIcon::Normal, QIcon::On));
    symbol->setAlignment(Qt::AlignCenter);
    auto* retry = new QPushButton(u"重试"_s, emptyPage);
    retry->setObjectName(u"borderedButton"_s);
    connect(retry, &QPushButton::clicked, this, &DocsView::load);
    emptyColumn->addStretch();
    emptyColumn->addWidget(symbol);
    emptyColumn->addWidget(centredLabel(u"暂无文档"_s, u"headline"_s, emptyPage));
    emptyColumn->addWidget(
        centredLabel(u"文档由云端提供，可随时更新，无需重装 App。"_s, u"captionSecondary"_s, emptyPage));
    emptyColumn->addWidget(retry, 0, Qt::AlignCenter);
    emptyColumn->addStretch();

    // One list view for however many documents a server sends: a widget a row held the window
    // for seconds at a thousand.
    m_rows->setObjectName(u"docList"_s);
    m_rows->setAccessibleName(u"文档"_s);
    connect(m_rows, &RowListView::opened, this, [this](const QModelIndex& index) {
        const QList<DocEntry>& docs = m_feed.state().docs;
        // The row is looked up in the feed's state at the moment of the click, so an index past
        // the end of that list is dropped instead of read.
        if (index.row() >= docs.size())
            return;
        // A copy, so the page and its title do not depend on the feed's list staying as it is.
        const DocEntry doc = docs.at(index.row());
        // Outside a navigation stack, opening a row does nothing.
        if (NavigationStack* stack = NavigationStack::of(this))
            stack->push(new DocDetailView(doc), doc.title);
    });
    m_list->addWidget(m_rows);
    m_list->addWidget(m_more);

    // Redraw picks pages by number, so this order must hold: 0 is loading, 1 is empty, 2 is the
    // list.
    m_pages->addWidget(loadingPage);
    m_pages->addWidget(emptyPage);
    m_pages->addWidget(m_list);
    connect(&m_feed, &DocsFeed::changed, this, &DocsView::redraw);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    redraw();
}

void DocsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

void DocsView::load()
{
    m_feed.load();
}

void DocsView::redraw()
{
    const DocsState& state = m_feed.state();
    // A failed load counts as not listed even if the state still holds documents: three documents
    // with failed set give page 1, with its retry button, and zero rows.
    const bool listed = !state.loading && !state.failed && !state.docs.isEmpty();
    const QList<DocEntry>& docs = state.docs;
    // The count that comes back is the number of documents left without a row, and the footer
    // under the list reports it.
    const qsizetype more = m_rows->setEntries(listed ? docs.size() : 0, [&docs](qsizetype at) {
        return EntryListView::Entry{docs.at(at).title, u"更新于 "_s + docs.at(at).updated};
    });
    m_more->setText(u"还有 %1 篇文档未显示"_s.arg(more));
    m_more->setVisible(more > 0);
    m_pages->setCurrentIndex(state.loading ? 0 : listed ? 2 : 1);
    Q_EMIT stateChanged();
}

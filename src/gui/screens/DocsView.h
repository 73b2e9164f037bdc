#pragma once

#include "core/cloud/DocsFeed.h"

#include <QWidget>

class CloudClient;
class EntryListView;
class GroupedList;
class QLabel;
class QStackedWidget;

// The cloud documents of one channel. Loads each time it comes on screen; the last reply wins.
class DocsView : public QWidget {
    Q_OBJECT

public:
    DocsView(const QString& channel, CloudClient& cloud, QWidget* parent = nullptr);

    bool loading() const { return m_feed.state().loading; }
    bool failed() const { return m_feed.state().failed; }
    const QList<DocEntry>& docs() const { return m_feed.state().docs; }

    void load();

Q_SIGNALS:
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();

    DocsFeed m_feed;

    QStackedWidget* m_pages;
    GroupedList* m_list;
    EntryListView* m_rows;
    QLabel* m_more;
};

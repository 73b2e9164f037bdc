#pragma once

#include "cloud/CloudReplies.h"

#include <QWidget>

class CloudClient;
class GroupedList;
class QStackedWidget;

// The cloud documents of one channel. Loads each time it comes on screen; the last reply wins.
class DocsView : public QWidget {
    Q_OBJECT

public:
    DocsView(const QString& channel, CloudClient& cloud, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    const QList<DocEntry>& docs() const { return m_docs; }

    void load();

Q_SIGNALS:
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const QByteArray& bytes);
    void redraw();

    QString m_channel;
    CloudClient& m_cloud;
    QList<DocEntry> m_docs;
    bool m_loading = true;
    bool m_failed = false;

    QStackedWidget* m_pages;
    GroupedList* m_list = nullptr;
};

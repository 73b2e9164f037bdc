#pragma once

#include "RowListView.h"

#include <functional>

class QStandardItemModel;

// Entries from outside, such as cloud documents and release notes, as the rows of one list
// view, however many a server sends: the first `shownAtMost`, the caller saying how many more.
// Each row is a title over a second line; it grows to show every row, inside a scrolling page.
class EntryListView : public RowListView {
    Q_OBJECT

public:
    struct Entry {
        QString title;
        QString detail;
    };
    static constexpr int shownAtMost = 500;

    // With `wrap`, the second line is read in full, on as many lines as it takes.
    explicit EntryListView(bool wrap, QWidget* parent = nullptr);

    // Replaces the rows with the first of `count` entries, asking `entryAt` for those shown
    // alone; the number of entries not shown.
    qsizetype setEntries(qsizetype count, const std::function<Entry(qsizetype at)>& entryAt);

private:
    QStandardItemModel* m_model;
};

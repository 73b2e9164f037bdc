#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Draws an item view's rows like the grouped lists: a symbol on a tinted tile, the title (plain
// text), an optional second line, a grey value at the trailing end, and optionally an action
// button there (what a phone would offer by swiping the row).
class ListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Filled by name: `{.symbol = …, .tileSize = 34, .subtitleRole = …}`. A role of -1 is none.
    struct Style {
        QIcon symbol;
        QColor tile; // behind the symbol; transparent for none
        int tileSize = 20;
        int trailingRole = -1; // text at the row's end
        int subtitleRole = -1; // a second line under the title
        int badgeRole = -1;    // a short word in a tinted pill before the trailing text
        int swatchRole = -1;   // a theme's colours (ThemeSwatches) at the trailing end
        QString action;        // the action button's label; empty for none
        // The second line wraps onto as many as it takes instead of being cut, and stands even
        // when empty: for text a person reads in full, such as release notes.
        bool wrapSubtitle = false;
    };

    explicit ListRowDelegate(Style style, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the action button of a row drawn in `rowRect` sits; the view handles its clicks.
    QRect actionRect(const QRect& rowRect, const QFont& font) const;

private:
    Style m_style;
};

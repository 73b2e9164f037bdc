/*
 * Paints and measures an item view's rows by hand, from a Style that says which model roles feed
 * which part. Painting goes from the background to the symbol, then sets the trailing parts from
 * right to left, moving a shared right edge inwards, and leaves the rest to the title and second
 * line. sizeHint() repeats the vertical sums of paint(), so a gap or font changed in one must
 * change in the other. A view that asks actionRect() with the painted row's rectangle and font
 * finds the button where it was drawn.
 */
#include "ListRowDelegate.h"

#include "Look.h"
#include "UiColours.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// As the stylesheet rounds the lists.
constexpr qreal cardRadius = 12;

// A theme's two modes side by side, each a small page: its ground, a line of its text and a
// dot of its accent; outlined, so that a ground like the list's own still shows. Returns where
// the row's other trailing things end.
int paintSwatches(QPainter* painter, const QStringList& swatches, const QRect& area, int right)
{
    constexpr int width = 26;
    constexpr int height = 20;
    // Two pages with 4 between them, ending at `right`: from 300, they start at 244 and 274.
    int x = right - 2 * width - 4;
    const int y = area.center().y() - height / 2;
    // Three colours a mode, in the order ground, text, accent, so a list shorter than six draws
    // nothing. The theme's colours are used as they are, without Look::shown(), since they are the
    // thing on display.
    for (int mode = 0; mode < 2 && swatches.size() >= 6; ++mode, x += width + 4) {
        const QColor ground(swatches.at(mode * 3));
        // An unreadable ground leaves a gap: the loop still moves on, so the second page keeps its
        // place.
        if (!ground.isValid())
            continue;
        // The half pixel puts the one-wide outline on whole pixels, which keeps it sharp under
        // antialiasing.
        const QRectF page(x + 0.5, y + 0.5, width - 1, height - 1);
        QPainterPath rounded;
        rounded.addRoundedRect(page, 5, 5);
        painter->fillPath(rounded, ground);
        if (const QColor ink(swatches.at(mode * 3 + 1)); ink.isValid())
            painter->fillRect(QRectF(x + 5, y + 6, 10, 2.5), ink);
        if (const QColor accent(swatches.at(mode * 3 + 2)); accent.isValid()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(accent);
            painter->drawEllipse(QRectF(x + width - 11, y + height - 10, 6, 6));
        }
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Look::shown(UiColours::separator), 1));
        painter->drawPath(rounded);
    }
    // 56 for the pages and 10 of gap: from 300 this gives 234. The room is taken even where no
    // page was drawn.
    return right - 2 * width - 4 - 10;
}

QFont smaller(const QFont& font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    return small;
}

// Rows are laid out 14 points in from either side of the card.
constexpr int inset = 14;

// The height of a wrapped second line in a row `width` wide: one line at least.
int wrappedHeight(const QFont& small, const QString& text, int width)
{
    const QFontMetrics metrics(small);
    // An empty line still has its height, as Style::wrapSubtitle promises; a view not yet laid out
    // may give no width to wrap in.
    if (text.isEmpty() || width <= 0)
        return metrics.height();
    // The huge height is no limit, just room for the text to wrap downwards as far as it needs.
    return std::max(metrics.height(),
                    metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, text).height());
}

} // namespace

ListRowDelegate::ListRowDelegate(Style style, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_style(std::move(style))
{
}

QRect ListRowDelegate::actionRect(const QRect& rowRect, const QFont& font) const
{
    // A null rectangle, which paint() tests with isValid() and in which no click can fall.
    if (m_style.action.isEmpty())
        return {};
    const QFontMetrics metrics(smaller(font));
    // The 20 and 10 are the pill's padding, half of it on either side of the label.
    const int width = metrics.horizontalAdvance(m_style.action) + 20;
    const int height = metrics.height() + 10;
    return {rowRect.right() - 12 - width, rowRect.center().y() - height / 2, width, height};
}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    // The clip, pens, fonts and render hint set below must not leak into the next row, which the
    // view draws with the same painter; restore() at the end pairs with this.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect area = option.rect;
    // The list is a rounded card: what a row fills stays inside its corners.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        QPainterPath card;
        // In the viewport's coordinates, not the row's: the corners stay with the card while rows
        // scroll beneath them, and a row in the middle keeps straight edges.
        card.addRoundedRect(QRectF(view->viewport()->rect()), cardRadius, cardRadius);
        painter->setClipPath(card);
    }
    // A selected row keeps its stronger fill under the pointer.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(area, Look::shown(UiColours::chosenRow));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(area, Look::shown(UiColours::chosenTint));
    // The keyboard's place in the list: a ring around the current row while the list has focus.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Look::shown(UiColours::purple), 2));
        painter->drawRoundedRect(QRectF(area).adjusted(2, 2, -2, -2), 6, 6);
    }
    // Between rows only: the card's own edge ends the last one.
    if (index.row() + 1 < index.model()->rowCount()) {
        // The count is of top-level rows, so the test above is meant for a flat model.
        painter->setPen(Look::shown(UiColours::separator));
        painter->drawLine(area.left() + 14, area.bottom(), area.right(), area.bottom());
    }

    int left = area.left() + inset;
    if (!m_style.symbol.isNull()) {
        const QRect tile(left, area.center().y() - m_style.tileSize / 2, m_style.tileSize, m_style.tileSize);
        if (m_style.tile.alpha() > 0) {
            QPainterPath rounded;
            rounded.addRoundedRect(tile, m_style.tileSize / 4.0, m_style.tileSize / 4.0);
            painter->fillPath(rounded, m_style.tile);
        }
        // Hides the constant of the same name within this block. On a tile of 34 the symbol is
        // drawn 8 in from each side, 18 wide; with a fully transparent tile it fills the whole
        // square.
        const int inset = m_style.tile.alpha() > 0 ? m_style.tileSize / 4 : 0;
        m_style.symbol.paint(painter, tile.adjusted(inset, inset, -inset, -inset), Qt::AlignCenter,
                             QIcon::Normal, QIcon::On);
        left = tile.right() + 12;
    }

    const QFont small = smaller(option.font);
    // The edge that the trailing parts share. In the order action, swatches, trailing text, badge,
    // those present take their width and a gap of 10 from it, so moving a block changes which part
    // stands outermost.
    int right = area.right() - inset;
    // Like a swipe button, the action shows only on the row the user points at or the keyboard is
    // on; not on every row of a larger choice.
    const bool active = (option.state & QStyle::State_MouseOver) ||
                        ((option.state & QStyle::State_Selected) && (option.state & QStyle::State_HasFocus));
    // On other rows the rectangle is null, and the remaining parts reach out to the inset.
    const QRect action = active ? actionRect(area, option.font) : QRect();
    if (action.isValid()) {
        QPainterPath pill;
        pill.addRoundedRect(action, action.height() / 2.0, action.height() / 2.0);
        painter->fillPath(pill, Look::shown(UiColours::red));
        painter->setFont(small);
        painter->setPen(Qt::white);
        painter->drawText(action, Qt::AlignCenter, m_style.action);
        right = action.left() - 10;
    }
    if (m_style.swatchRole >= 0)
        right = paintSwatches(painter, index.data(m_style.swatchRole).toStringList(), area, right);
    const QString trailing =
        m_style.trailingRole >= 0 ? index.data(m_style.trailingRole).toString() : QString();
    if (!trailing.isEmpty()) {
        const int width = QFontMetrics(small).horizontalAdvance(trailing);
        painter->setFont(small);
        painter->setPen(Look::shown(UiColours::secondaryText));
        painter->drawText(QRect(right - width, area.top(), width, area.height()),
                          Qt::AlignVCenter | Qt::AlignRight, trailing);
        right -= width + 10;
    }

    const QString badge = m_style.badgeRole >= 0 ? index.data(m_style.badgeRole).toString() : QString();
    if (!badge.isEmpty()) {
        const QFontMetrics metrics(small);
        // The word with 7 either side: one 20 wide, at an edge of 300, gives a pill from 266 that
        // is 34 wide, and the edge moves to 256.
        const QRect pill(right - metrics.horizontalAdvance(badge) - 14,
                         area.center().y() - metrics.height() / 2 - 3, metrics.horizontalAdvance(badge) + 14,
                         metrics.height() + 6);
        QColor fill = Look::shown(UiColours::orange);
        // A faint wash of the colour, so that the word on top of it stays readable.
        fill.setAlphaF(0.15);
        QPainterPath rounded;
        rounded.addRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        painter->fillPath(rounded, fill);
        painter->setFont(small);
        painter->setPen(Look::shown(UiColours::orangeText));
        painter->drawText(pill, Qt::AlignCenter, badge);
        right = pill.left() - 10;
    }

    // What the symbol and the trailing parts have left over; the title is elided to this width.
    const QRect text(left, area.top(), right - left, area.height());
    const QString subtitle =
        m_style.subtitleRole >= 0 ? index.data(m_style.subtitleRole).toString() : QString();
    const QString title =
        QFontMetrics(option.font)
            .elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width());
    // The blocks above may have left the smaller font and another pen behind.
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    if (m_style.wrapSubtitle) {
        // Laid out from the top, not centred: 10 above, the title, 4 between, the wrapped text and
        // 10 below, the same sums as in sizeHint().
        const int lineHeight = QFontMetrics(option.font).height();
        painter->drawText(QRect(text.left(), area.top() + 10, text.width(), lineHeight),
                          Qt::AlignLeft | Qt::TextSingleLine, title);
        painter->setFont(small);
        painter->setPen(Look::shown(UiColours::secondaryText));
        painter->drawText(QRect(text.left(), area.top() + 10 + lineHeight + 4, text.width(),
                                area.height() - 20 - lineHeight - 4),
                          Qt::AlignLeft | Qt::TextWordWrap, subtitle);
    } else if (subtitle.isEmpty()) {
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
    } else {
        const int lineHeight = QFontMetrics(option.font).height();
        const int top = area.center().y() - (lineHeight + QFontMetrics(small).height() + 3) / 2;
        painter->drawText(QRect(text.left(), top, text.width(), lineHeight),
                          Qt::AlignLeft | Qt::TextSingleLine, title);
        painter->setFont(small);
        painter->setPen(Look::shown(UiColours::secondaryText));
        painter->drawText(
            QRect(text.left(), top + lineHeight + 3, text.width(), QFontMetrics(small).height()),
            Qt::AlignLeft | Qt::TextSingleLine,
            QFontMetrics(small).elidedText(subtitle, Qt::ElideRight, text.width()));
    }
    painter->restore();
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_style.wrapSubtitle) {
        // As wide as the view shows rows; it lays them out again when its width changes.
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // Before the view has laid a row out, option.rect may say little about its width, so the
        // viewport is asked first.
        const int width = (view ? view->viewport()->width() : option.rect.width()) - 2 * inset;
        const QString subtitle = index.data(m_style.subtitleRole).toString();
        return {0, QFontMetrics(option.font).height() + 4 +
                       wrappedHeight(smaller(option.font), subtitle, width) + 20};
    }
    // Decided row by row: in one list, a row without a second line can be lower than its
    // neighbours.
    const bool twoLines = m_style.subtitleRole >= 0 && !index.data(m_style.subtitleRole).toString().isEmpty();
    const int text =
        QFontMetrics(option.font).height() + (twoLines ? QFontMetrics(smaller(option.font)).height() + 3 : 0);
    // No width of its own: the view gives each row its full width.
    return {0, qMax(text, m_style.tileSize) + 20};
}

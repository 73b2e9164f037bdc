/*
 * Paints one list row and reports its height, reading the text from the model through the roles
 * given at construction. The painter works inwards from both ends: the icon moves the left edge,
 * the trailing value claims its width on the right, and the texts are elided to what remains. The
 * height calculation must stay in step with the painter's offsets, since both decide separately
 * whether a row has a second line.
 */
#include "ListRowDelegate.h"

#include "platform/UiColors.h"

#include <QPainter>

ListRowDelegate::ListRowDelegate(QIcon symbol, int trailingRole, int subtitleRole, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_symbol(std::move(symbol))
    , m_trailingRole(trailingRole)
    , m_subtitleRole(subtitleRole)
{
}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const QRect area = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
        painter->fillRect(area, QColor(0xEC, 0xE3, 0xF5));
    // Drawn after the highlight, which would otherwise cover it.
    painter->setPen(UiColors::separator);
    painter->drawLine(area.left() + 14, area.bottom(), area.right(), area.bottom());

    int left = area.left() + 14;
    if (!m_symbol.isNull()) {
        const QRect icon(left, area.center().y() - 10, 20, 20);
        m_symbol.paint(painter, icon, Qt::AlignCenter, QIcon::Normal, QIcon::On);
        left = icon.right() + 10;
    }
    const QString trailing = index.data(m_trailingRole).toString();
    QFont small = option.font;
    small.setPointSizeF(option.font.pointSizeF() * 0.85);
    // The extra 14 is the gap between title and value, as the value is right-aligned in this
    // width. With a row from 0 to 319, an icon and no value, the text starts at 43 and is 262
    // wide.
    const int trailingWidth = trailing.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(trailing) + 14;
    const QRect textArea(left, area.top(), area.right() - 14 - trailingWidth - left, area.height());

    // A negative role means rows have no second line, so the model isn't asked.
    const QString subtitle = m_subtitleRole >= 0 ? index.data(m_subtitleRole).toString() : QString();
    const QFontMetrics metrics(option.font);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    const QString title = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textArea.width());
    if (subtitle.isEmpty()) {
        painter->drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
    } else {
        painter->drawText(textArea.adjusted(0, 8, 0, 0), Qt::AlignTop | Qt::AlignLeft | Qt::TextSingleLine, title);
        painter->setFont(small);
        painter->setPen(UiColors::secondaryText);
        painter->drawText(textArea.adjusted(0, 0, 0, -8), Qt::AlignBottom | Qt::AlignLeft | Qt::TextSingleLine,
                          QFontMetrics(small).elidedText(subtitle, Qt::ElideRight, textArea.width()));
    }
    if (!trailing.isEmpty()) {
        painter->setFont(small);
        painter->setPen(UiColors::secondaryText);
        painter->drawText(QRect(area.right() - 14 - trailingWidth, area.top(), trailingWidth, area.height()),
                          Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, trailing);
    }
    painter->restore();
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Two lines add 24: the painter's 8 above and 8 below, with the rest left between them.
    const bool twoLines = m_subtitleRole >= 0 && !index.data(m_subtitleRole).toString().isEmpty();
    // No width of its own: the view gives each row its full width.
    return {0, QFontMetrics(option.font).height() * (twoLines ? 2 : 1) + (twoLines ? 24 : 22)};
}

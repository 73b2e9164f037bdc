#include "ElidedLabel.h"

#include <QFontMetrics>

ElidedLabel::ElidedLabel(const QString& style, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(style);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_text = text;
    setToolTip(text);
    elide();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_text.left(1000)) + margins.left() + margins.right() +
                2 * margin(),
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    // Only the part that can show is measured, so that a very long text costs no more than a line.
    const QString shown = m_text.left(1000);
    const int width = qMax(0, contentsRect().width());
    // Measured as sizeHint measures it: elidedText rounds differently and would cut a text that
    // was given exactly the width it asked for.
    if (shown.size() == m_text.size() && fontMetrics().horizontalAdvance(shown) <= width)
        return QLabel::setText(shown);
    QLabel::setText(
        fontMetrics().elidedText(shown.size() < m_text.size() ? shown + u'…' : shown, Qt::ElideRight, width));
}

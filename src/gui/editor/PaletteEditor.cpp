/*
 * Shows palette text with a strip at its left holding a colour swatch or a "!" beside a line. Each
 * text change sends the whole text through PaletteLines::check, and the result, looked up by block
 * number, is what painting, tool tips and clicks read. The strip is a child widget that forwards
 * its events to the editor, where the geometry is worked out. A click on a swatch opens a colour
 * dialog whose answer goes back through a text cursor, and that edit starts the same check again.
 */
#include "PaletteEditor.h"

#include "core/palette/ContrastFix.h"
#include "gui/kit/Look.h"
#include "gui/kit/QtColours.h"
#include "gui/kit/UiColours.h"

#include <QColorDialog>
#include <QMouseEvent>

#include <QFontDatabase>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QToolTip>

using namespace Qt::StringLiterals;

class PaletteMargin : public QWidget {
public:
    explicit PaletteMargin(PaletteEditor* editor)
        : QWidget(editor)
        , m_editor(editor)
    {
    }
    QSize sizeHint() const override { return {m_editor->marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintMargin(event); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        setCursor(swatchAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        if (const int line = swatchAt(event->position().toPoint()); line >= 0)
            m_editor->pickColour(line);
    }

private:
    // The strip and the viewport share a top edge, so y alone finds the line. That line is the
    // nearest one, even for a point below the text, so the swatch's rectangle decides, in the
    // editor's coordinates.
    int swatchAt(QPoint point) const
    {
        const int line = m_editor->lineAt(QPoint(0, point.y()));
        return m_editor->swatchRect(line).contains(mapTo(m_editor, point)) ? line : -1;
    }

    PaletteEditor* m_editor;
};

namespace {

// A swatch shows its alpha: half of it over white, half over black.
void paintSwatch(QPainter& painter, const QRect& box, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp.
    shape.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setClipPath(shape);
    if (colour.alpha() < 255) {
        painter.fillRect(box, Qt::white);
        // The black part starts at the middle and runs past the right edge of the box; the clip
        // path cuts it off there.
        painter.fillRect(QRect(box.center().x(), box.top(), box.width(), box.height()), Qt::black);
    }
    painter.fillRect(box, colour);
    // The outline is drawn unclipped, or the outer half of its stroke would be lost.
    painter.setClipping(false);
    painter.setPen(QColor(0, 0, 0, 60));
    painter.drawPath(shape);
    painter.restore();
}

} // namespace

PaletteEditor::PaletteEditor(const QString& text, QWidget* parent)
    : QPlainTextEdit(text, parent)
    , m_margin(new PaletteMargin(this))
{
    // Without tracking, moves arrive only while a button is held and the hand cursor would not
    // show on hovering.
    m_margin->setMouseTracking(true);
    setObjectName(u"codeEditor"_s);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setViewportMargins(marginWidth(), 0, 0, 0);
    connect(this, &QPlainTextEdit::textChanged, this, &PaletteEditor::recheck);
    // A scroll moves the strip's pixels by the same dy as the text; any other request repaints
    // just the matching rows.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            m_margin->scroll(0, dy);
        else
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
    });
    // The base constructor set the text before textChanged was connected, so the first check is
    // made by hand.
    recheck();
}

void PaletteEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // The strip's width follows the font height, so the text's margin and the strip are both set
    // again.
    if (event->type() == QEvent::FontChange) {
        setViewportMargins(marginWidth(), 0, 0, 0);
        resizeEvent(nullptr);
    }
}

int PaletteEditor::marginWidth() const
{
    // With a font 16 pixels high the strip is 26 wide: 6 before the box of markBox, 12 for it and
    // 8 after.
    return fontMetrics().height() + 10;
}

void PaletteEditor::recheck()
{
    // All results are replaced together, which keeps them in step with block numbers when lines
    // are added or removed.
    m_lines = PaletteLines::check(toPlainText());
    m_margin->update();
    viewport()->update();
}

// A null event comes from changeEvent: only the strip is placed, and the base class is not called.
void PaletteEditor::resizeEvent(QResizeEvent* event)
{
    if (event)
        QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_margin->setGeometry(area.left(), area.top(), marginWidth(), area.height());
}

void PaletteEditor::paintMargin(QPaintEvent* event)
{
    QPainter painter(m_margin);
    painter.fillRect(event->rect(), palette().base());
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRect box = markBox(block);
        // Blocks run downwards, so the first mark below the exposed area ends the walk.
        if (box.top() > event->rect().bottom())
            break;
        const PaletteLines::Line line = m_lines.value(block.blockNumber());
        if (line.kind == PaletteLines::Kind::Entry && line.colour) {
            paintSwatch(painter, box, toQColor(*line.colour));
        } else if (line.kind == PaletteLines::Kind::Dropped || line.kind == PaletteLines::Kind::Overridden) {
            painter.setPen(Look::shown(line.kind == PaletteLines::Kind::Dropped ? UiColours::orange
                                                                                : UiColours::secondaryText));
            painter.drawText(box, Qt::AlignCenter, u"!"_s);
        }
    }
}

void PaletteEditor::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    QFont note = font();
    note.setItalic(true);
    painter.setFont(note);
    const int gap = fontMetrics().horizontalAdvance(u"    "_s);
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingGeometry(block).translated(contentOffset());
        if (bounds.top() > event->rect().bottom())
            break;
        const PaletteLines::Line line = m_lines.value(block.blockNumber());
        if (line.reason.isEmpty() || !block.layout() || block.layout()->lineCount() == 0)
            continue;
        // Wrapping is off, so the first layout line holds the block's whole text. With left 4,
        // text 120 and gap 16 the note starts at 140, and a viewport of 400 leaves it 256.
        const qreal end = bounds.left() + block.layout()->lineAt(0).naturalTextWidth() + gap;
        // What does not fit ends in "…"; the whole reason is the line's tool tip.
        const int room = int(viewport()->width() - end) - 4;
        const QString shown = QFontMetrics(note).elidedText(line.reason, Qt::ElideRight, room);
        // A lone ellipsis tells nothing, so a note without room is left out.
        if (shown.isEmpty() || shown == u"…"_s)
            continue;
        painter.setPen(Look::shown(line.kind == PaletteLines::Kind::Dropped ? UiColours::orange
                                                                            : UiColours::secondaryText));
        painter.drawText(QRectF(end, bounds.top(), room, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         shown);
    }
}

// Line -1 or one past the end gives an empty rectangle, which contains no point, so callers need
// no check of their own.
QRect PaletteEditor::swatchRect(int line) const
{
    const QTextBlock block = document()->findBlockByNumber(line);
    const PaletteLines::Line checked = m_lines.value(line);
    if (!block.isValid() || checked.kind != PaletteLines::Kind::Entry || !checked.colour)
        return {};
    return markBox(block).translated(m_margin->pos());
}

QRect PaletteEditor::markBox(const QTextBlock& block) const
{
    const QRectF bounds = blockBoundingGeometry(block).translated(contentOffset());
    const int side = fontMetrics().height() - 4;
    // The box is centred in the line's height: top 40, height 20 and side 12 put it at 44.
    return {6, int(bounds.top()) + (int(bounds.height()) - side) / 2, side, side};
}

void PaletteEditor::pickColour(int line)
{
    const std::optional<CssColour> colour = m_lines.value(line).colour;
    if (!colour)
        return;
    auto* picker = new QColorDialog(toQColor(*colour), this);
    picker->setWindowTitle(u"选取颜色"_s);
    picker->setOption(QColorDialog::DontUseNativeDialog);
    // Transparency is offered only where the present value already has some.
    picker->setOption(QColorDialog::ShowAlphaChannel, colour->alpha < 1);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The line is found again by its variable when the colour comes: the text may have moved.
    const QString name = document()->findBlockByNumber(line).text().section(u':', 0, 0).trimmed();
    connect(picker, &QColorDialog::colorSelected, this, [this, name](const QColor& picked) {
        const std::optional<std::pair<qsizetype, qsizetype>> span =
            ContrastFix::valueSpan(toPlainText(), name);
        if (!span)
            return;
        const QString original = toPlainText().sliced(span->first, span->second - span->first);
        const QString value = ContrastFix::written(fromQColor(picked), original);
        // Picking the same value again makes no edit and so no undo step.
        if (value == original)
            return;
        QTextCursor cursor(document());
        cursor.setPosition(int(span->first));
        cursor.setPosition(int(span->second), QTextCursor::KeepAnchor);
        // Inserting over the selected old value is one undo step, and it emits textChanged, so the
        // swatch follows.
        cursor.insertText(value);
    });
    // open() returns at once; the dialog deletes itself when closed, so the result is handled only
    // in the connection above.
    picker->open();
}

int PaletteEditor::lineAt(QPoint point) const
{
    const QTextBlock block = cursorForPosition(point).block();
    return block.isValid() ? block.blockNumber() : -1;
}

bool PaletteEditor::viewportEvent(QEvent* event)
{
    // Tool tip events of the viewport carry its own coordinates, as lineAt expects. A colour entry
    // shows its hex form in place of a reason.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const PaletteLines::Line line = m_lines.value(lineAt(help->pos()));
        QString tip = line.reason;
        if (line.kind == PaletteLines::Kind::Entry && line.colour)
            tip = line.colour->hex();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

/*
 * Writes the title, the date, a dividing line and the body into the text document through one
 * cursor, top to bottom; each insertBlock starts a paragraph with its own spacing for the text
 * that follows.
 */
#include "DocDetailView.h"

#include "gui/kit/UiColours.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

DocDetailView::DocDetailView(const DocEntry& doc, QWidget* parent)
    : QTextEdit(parent)
{
    setObjectName(u"docDetail"_s);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setDocumentMargin(22);

    QTextCursor cursor(document());
    QTextCharFormat title;
    title.setFontPointSize(20);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(doc.title, title);

    QTextBlockFormat spaced;
    spaced.setTopMargin(14);
    QTextCharFormat caption;
    caption.setFontPointSize(11);
    caption.setForeground(UiColours::secondaryText);
    cursor.insertBlock(spaced);
    cursor.insertText(u"更新于 "_s + doc.updated, caption);

    QTextBlockFormat divider = spaced;
    divider.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                        QTextLength(QTextLength::PercentageLength, 100));
    // This block stays empty; it is there only for its ruler.
    cursor.insertBlock(divider);

    // Copied from `spaced`, not from `divider`: a format with the ruler would draw a line under
    // every paragraph of the body.
    QTextBlockFormat body = spaced;
    body.setLineHeight(1.6, QTextBlockFormat::LineDistanceHeight);
    QTextCharFormat bodyText;
    bodyText.setFontPointSize(13);
    cursor.insertBlock(body, bodyText);
    // Line feeds become new blocks with the same spacing.
    cursor.insertText(doc.body, bodyText);
    // Puts the view's own cursor at the title, so reading starts there.
    moveCursor(QTextCursor::Start);
}

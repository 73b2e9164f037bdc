/*
 * Builds a filter field in which Escape clears the text before it can do anything else. event()
 * claims the key from the shortcuts while there is text, and keyPressEvent then receives it and
 * clears.
 */
#include "SearchField.h"

#include "Symbols.h"
#include "UiColours.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

SearchField::SearchField(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(u"searchField"_s);
    setPlaceholderText(u"搜索名称、作者或简介"_s);
    setAccessibleName(u"搜索"_s);
    setClearButtonEnabled(true);
    QAction* symbol =
        addAction(Symbols::tinted(u"magnifyingglass", UiColours::secondaryText, UiColours::secondaryText),
                  QLineEdit::LeadingPosition);
    symbol->setText(u"搜索"_s);
}

bool SearchField::event(QEvent* event)
{
    // Escape first clears what was typed; only an empty field lets the window go back.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !text().isEmpty()) {
        // Accepting the override makes Qt deliver the key as a normal press instead of triggering
        // a shortcut.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

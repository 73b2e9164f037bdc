#include "SearchField.h"

#include "Symbols.h"
#include "UiColors.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

SearchField::SearchField(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(u"searchField"_s);
    setPlaceholderText(u"搜索名称、作者或简介"_s);
    setClearButtonEnabled(true);
    addAction(Symbols::tinted(u"magnifyingglass", UiColors::secondaryText, UiColors::secondaryText),
              QLineEdit::LeadingPosition);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

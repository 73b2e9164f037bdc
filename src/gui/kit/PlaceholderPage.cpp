/*
 * Builds a page with a 56 by 56 symbol over a line of text; equal stretches above and below keep
 * the pair in the middle of whatever height the page gets.
 */
#include "PlaceholderPage.h"

#include "Symbols.h"
#include "TextLabel.h"
#include "UiColours.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QWidget* placeholderPage(QStringView symbol, const QString& text, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    auto* picture = new QLabel(page);
    picture->setPixmap(Symbols::tinted(symbol, UiColours::separator, UiColours::separator).pixmap(56, 56));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    column->addWidget(centredLabel(text, u"secondaryText"_s, page));
    column->addStretch();
    return page;
}

/*
 * Lays out a heading at the top and a centred note saying the page is still being made.
 */
#include "PlaceholderView.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PlaceholderView::PlaceholderView(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    auto* heading = new QLabel(title, this);
    heading->setObjectName(u"largeTitle"_s);
    heading->setTextFormat(Qt::PlainText);

    auto* note = new QLabel(u"此页面尚在制作中"_s, this);
    note->setObjectName(u"secondaryText"_s);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(heading);
    // Stretches of 1 above and 2 below put the note a third of the way down the free space.
    layout->addStretch(1);
    layout->addWidget(note);
    layout->addStretch(2);
}

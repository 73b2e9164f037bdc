#pragma once

#include <QFrame>
#include <QScrollArea>

// A page that scrolls when the window is shorter than it: no frame, as wide as the window, and
// no stop of its own for Tab, since the fields and lists in it take the keys.
inline QScrollArea* scrollPage(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

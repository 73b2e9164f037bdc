#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Widgets found as a person finds them: by what they say.

// The first push button under `root` showing `text`; null when there is none.
inline QPushButton* buttonWithText(QWidget* root, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A left click in the middle of `widget`, as a person makes it.
inline void clickMiddle(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

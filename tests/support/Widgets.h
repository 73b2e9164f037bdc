#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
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

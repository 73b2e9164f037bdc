#pragma once

#include <QLabel>

// Labels for text that may come from files or the network: never read as rich text, wrapped,
// and styled by the style sheet through their object name.
inline QLabel* textLabel(const QString& text, const QString& style, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(style);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

inline QLabel* centredLabel(const QString& text, const QString& style, QWidget* parent = nullptr)
{
    QLabel* label = textLabel(text, style, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

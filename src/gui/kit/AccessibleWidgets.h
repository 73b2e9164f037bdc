#pragma once

#include <QAccessible>
#include <QPushButton>
#include <QToolButton>

// What a screen reader is told of widgets that stand for something else than what they are: a
// section's tab, a choice of a segmented control (buttons, pressed as a click is), a grid of
// colours Qt leaves without a role.
namespace AccessibleWidgets {

// Before the first interface is asked for; again does nothing.
void install();

// The role a widget is told as instead of its own; before anything asks for its interface. Not
// for a button: Qt's own factory is asked before ours for the classes it knows.
void setRole(QWidget* widget, QAccessible::Role role);

} // namespace AccessibleWidgets

// A section's tab, told as one; a class of its own, so that our factory is asked for it.
class TabButton : public QToolButton {
    Q_OBJECT

public:
    explicit TabButton(QWidget* parent = nullptr);
};

// One choice of a segmented control, told as a radio button.
class ChoiceButton : public QPushButton {
    Q_OBJECT

public:
    ChoiceButton(const QString& text, QWidget* parent = nullptr);
};

#pragma once

#include <QAccessible>
#include <QApplication>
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

// The stops of Tab under `root` that a screen reader could not tell: no name, or no role but a
// filler's; each as "class objectName in parent class".
inline QStringList unnamedTabStops(QWidget* root)
{
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // The field inside a spin box or a combo box stands for the box, which is told.
        QWidget* box = widget->parentWidget();
        QWidget* stop = box && (box->focusProxy() == widget || box->inherits("QAbstractSpinBox") ||
                                box->inherits("QComboBox"))
                            ? box
                            : widget;
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(stop);
        const bool filler =
            !told || told->role() == QAccessible::Client || told->role() == QAccessible::NoRole;
        if (filler || told->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1 %2 in %3")
                               .arg(QString::fromLatin1(widget->metaObject()->className()),
                                    widget->objectName(),
                                    QString::fromLatin1(widget->parentWidget()->metaObject()->className())));
    }
    return unnamed;
}

// One round of Tab from `start`, as a person presses it: the widgets it stops at, in order,
// until it comes back to `start` or leaves `root`.
inline QList<QWidget*> tabRound(QWidget* root, QWidget* start)
{
    start->setFocus();
    QList<QWidget*> stops;
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == start || !(focus == root || root->isAncestorOf(focus)))
            break;
        stops.append(focus);
    }
    return stops;
}

// Where Tab goes up the screen instead of down it (or leftwards along a line), named.
inline QStringList tabGoesUp(QWidget* root, QWidget* start)
{
    QStringList wrong;
    QWidget* before = start;
    for (QWidget* stop : tabRound(root, start)) {
        const QPoint was = before->mapTo(root, QPoint(0, 0));
        const QPoint is = stop->mapTo(root, QPoint(0, 0));
        if (is.y() + stop->height() / 2 < was.y() || (std::abs(is.y() - was.y()) < 4 && is.x() < was.x()))
            wrong.append(QStringLiteral("%1 → %2").arg(QString::fromLatin1(before->metaObject()->className()),
                                                       QString::fromLatin1(stop->metaObject()->className())));
        before = stop;
    }
    return wrong;
}

// A left click in the middle of `widget`, as a person makes it.
inline void clickMiddle(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

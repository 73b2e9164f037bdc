/*
 * Supplies Qt's accessibility layer with interfaces that report another role than the widget's
 * own. One factory serves both ways in: TabButton and ChoiceButton are known by class name, and
 * other widgets by a property that setRole stores on them. Both button constructors and setRole
 * install the factory first, so no caller has to.
 */
#include "AccessibleWidgets.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* roleProperty = "lumoraAccessibleRole";

// A button told as another role: pressed as a click is, so that what a click does happens.
class AccessibleRoleButton : public QAccessibleWidget {
public:
    AccessibleRoleButton(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    {
    }

    // The cast holds because the factory makes this interface only for TabButton and ChoiceButton,
    // both of them buttons.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        // An explicit accessible name wins; without one, the button's own text is the name.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        // Tabs and choices are spoken of as selected, so the checked state is reported under both
        // names.
        state.selected = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && button()->isEnabled())
            button()->click();
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Returning null leaves the object to Qt's other factories, so widgets without a role are told
    // as usual.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == u"TabButton"_s)
        return new AccessibleRoleButton(static_cast<QAbstractButton*>(object), QAccessible::PageTab);
    if (className == u"ChoiceButton"_s)
        return new AccessibleRoleButton(static_cast<QAbstractButton*>(object), QAccessible::RadioButton);
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

namespace AccessibleWidgets {

void install()
{
    // A static local is initialised once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setRole(QWidget* widget, QAccessible::Role role)
{
    install();
    // Stored as an int, which the factory turns back into a role when the widget's interface is
    // asked for.
    widget->setProperty(roleProperty, int(role));
}

} // namespace AccessibleWidgets

TabButton::TabButton(QWidget* parent)
    : QToolButton(parent)
{
    AccessibleWidgets::install();
}

ChoiceButton::ChoiceButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    AccessibleWidgets::install();
}

/*
 * Builds one checkable button per choice and gives it its list position as id in a QButtonGroup,
 * so the group holds the selection and reports it by index.
 */
#include "SegmentedControl.h"

#include "AccessibleWidgets.h"
#include <QAbstractButton>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

SegmentedControl::SegmentedControl(const QStringList& choices, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new ChoiceButton(choices.at(i), this);
        button->setObjectName(u"segment"_s);
        button->setCheckable(true);
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    // Needs at least one choice, since button(0) is null for an empty list.
    m_group->button(0)->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::currentChanged);
}

int SegmentedControl::current() const
{
    return m_group->checkedId();
}

void SegmentedControl::setCurrent(int index)
{
    // idClicked comes only from clicks, so a change made in code emits the signal itself. An index
    // without a button, or the one already chosen, does nothing.
    if (QAbstractButton* button = m_group->button(index); button && !button->isChecked()) {
        button->setChecked(true);
        Q_EMIT currentChanged(index);
    }
}

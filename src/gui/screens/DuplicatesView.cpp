/*
 * Lists groups of themes with equal content and removes the surplus copies on request. Both the
 * text and the removal start from the library's current groups, so nothing about them is stored
 * here. After a removal the sheet is not redrawn directly: the library's packsChanged signal leads
 * back to redraw.
 */
#include "DuplicatesView.h"

#include "core/library/PackLibrary.h"
#include "core/library/ThemeDuplicates.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/TextLabel.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

DuplicatesView::DuplicatesView(PackLibrary& lib, QWidget* parent)
    : SheetDialog(u"查找重复"_s, parent)
    , m_lib(lib)
{
    connect(addTrailingButton(u"完成"_s), &QPushButton::clicked, this, &QDialog::accept);
    auto* list = new GroupedList(this);
    m_summary = textLabel({}, u"subheadlineSecondary"_s);
    m_summary->setContentsMargins(16, 12, 16, 0);
    list->addWidget(m_summary);
    m_remove = new QPushButton(this);
    m_remove->setObjectName(u"prominentButton"_s);
    connect(m_remove, &QPushButton::clicked, this, &DuplicatesView::removeExtras);
    list->addWidget(m_remove);
    m_groups =
        list->addSection(u"内容相同的主题"_s, u"每组保留最早加入的一个，其余的删除；删除后可以撤销。"_s);
    setContent(list);
    resize(440, 600);
    connect(&m_lib, &PackLibrary::packsChanged, this, &DuplicatesView::redraw);
    redraw();
}

void DuplicatesView::removeExtras()
{
    // Worked out again at the click, because the extras are positions in the library and old ones
    // could point at other themes.
    const QList<qsizetype> extras = ThemeDuplicates::extras(m_lib.duplicateGroups());
    if (extras.isEmpty())
        return;
    showSaveFailure(this, m_lib.removePacks(extras));
}

void DuplicatesView::redraw()
{
    const QList<QList<qsizetype>>& groups = m_lib.duplicateGroups();
    const qsizetype extras = ThemeDuplicates::extras(groups).size();
    // Groups of 3 and 2 copies, one kept in each, read as 2 groups with 3 extras.
    m_summary->setText(groups.isEmpty()
                           ? u"主题库中没有重复的主题。"_s
                           : u"%1 组主题内容相同，多出 %2 个。"_s.arg(groups.size()).arg(extras));
    m_remove->setText(u"删除多余的 %1 个主题"_s.arg(extras));
    m_remove->setVisible(extras > 0);
    // The rows are rebuilt from nothing on each redraw; without this they would pile up.
    m_groups->clearRows();
    m_groups->setVisible(!groups.isEmpty());
    const ThemeList& packs = m_lib.packs();
    // With 250 groups, 200 get a row and the line below counts the other 50, while the button
    // still covers the extras of all 250.
    for (qsizetype i = 0; i < std::min(groups.size(), shownGroups); ++i) {
        ListRow* row = m_groups->addRow(u"plus.square.on.square", packs.stored(groups.at(i).first()).name());
        row->setValue(u"%1 份"_s.arg(groups.at(i).size()));
    }
    if (groups.size() > shownGroups)
        m_groups->addWidget(
            textLabel(u"另有 %1 组未列出"_s.arg(groups.size() - shownGroups), u"captionSecondary"_s));
}

/*
 * Lays out the page that leads into the editor: a row for a new theme on top, and below it a
 * search field over a list of the library's themes. What is typed in the field goes to the model,
 * which the list shows directly, and to the list itself. Both ways in, the new row and a theme of
 * the list, build an editor sheet and hand it to open(), which shows it without waiting for it to
 * close.
 */
#include "EditorHubView.h"

#include "PackEditorView.h"
#include "core/library/PackLibrary.h"
#include "core/library/PackListModel.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SearchField.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/UiColours.h"
#include "gui/lists/ThemeListActions.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

EditorHubView::EditorHubView(PackLibrary& lib, QWidget* parent)
    : QWidget(parent)
    , m_lib(lib)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(8);

    auto* newSection = new ListSection({}, {}, this);
    ListRow* newTheme = newSection->addRow(u"plus.square.on.square", u"新建主题（明暗双形态）"_s);
    newTheme->setObjectName(u"newTheme"_s);
    newTheme->setTint(UiColours::purple);
    newTheme->setLink(true);
    connect(newTheme, &ListRow::clicked, this, &EditorHubView::openNew);
    column->addWidget(newSection);
    column->addSpacing(14);

    auto* header = new QLabel(u"编辑已有主题"_s, this);
    header->setObjectName(u"sectionHeader"_s);
    column->addWidget(header);

    m_model = new PackListModel(m_lib, &PackListModel::paletteCounts, {}, {}, this);
    m_list = new RowListView({.symbol = Symbols::tinted(u"chevron.left.forwardslash.chevron.right",
                                                        UiColours::purple, UiColours::purple),
                              .tile = Qt::transparent,
                              .trailingRole = PackListModel::TrailingRole,
                              .badgeRole = PackListModel::BadgeRole,
                              .swatchRole = PackListModel::SwatchRole},
                             this);
    m_list->setObjectName(u"packList"_s);
    m_list->setAccessibleName(u"主题"_s);
    m_list->setModel(m_model);
    m_search = new SearchField(this);
    connect(m_search, &QLineEdit::textChanged, m_model, &PackListModel::setSearch);
    connect(m_search, &QLineEdit::textChanged, m_list,
            [this](const QString& query) { m_list->setSearching(!query.isEmpty()); });
    m_list->setEmptyTexts(u"还没有主题。新建一个，或从文件导入。"_s, u"没有匹配的主题"_s);
    column->addWidget(m_search);
    QWidget* chosen = ThemeListActions::attach(m_list, m_model, m_lib);
    connect(m_list, &RowListView::opened, this, [this](const QModelIndex& index) { openRow(index.row()); });
    column->addWidget(chosen);
    column->addWidget(m_list, 1);
    // Tab follows the page from top to bottom: the search field was made after the list.
    setTabOrder(newTheme, m_search);
    setTabOrder(m_search, m_list);
}

PackEditorView* EditorHubView::openNew()
{
    return open(new PackEditorView(m_lib, std::nullopt, this));
}

// `row` counts in m_model, which the list shows directly, so it is the place in the list and not
// in the library. With 3 rows, 0 to 2 open an editor; 3, or the -1 of an invalid index, gives
// null.
PackEditorView* EditorHubView::openRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    return open(new PackEditorView(m_lib, m_model->pack(row), this));
}

PackEditorView* EditorHubView::open(PackEditorView* editor)
{
    // The sheet deletes itself when it closes, so the pointer returned is good until then and must
    // not be kept longer.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
    return editor;
}

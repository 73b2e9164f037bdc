/*
 * Builds the screen of one bundle: a heading with its name above a list of its packs. The model
 * asks the library for the bundle's packs and the list shows that model. A row's action assigns
 * its pack to no bundle, and opening a row pushes a detail view that is given the pack and this
 * bundle's id.
 */
#include "BundleDetailView.h"

#include "ThemeDetailView.h"
#include "app/NavigationStack.h"
#include "app/RowListView.h"
#include "library/PackLibrary.h"
#include "library/PackListModel.h"
#include "platform/Symbols.h"
#include "platform/UiColors.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BundleDetailView::BundleDetailView(PackLibrary& lib, QString folderID, QString folderName, QWidget* parent)
    : QWidget(parent)
    , m_lib(lib)
    , m_folderID(std::move(folderID))
{
    // The query captures a copy of the id instead of this, so it touches no member of the view
    // when it runs.
    const QString id = m_folderID;
    m_model = new PackListModel(
        m_lib, {}, &PackListModel::paletteCounts,
        [id](const PackLibrary& library) { return library.packsInFolder(id); }, this);
    QColor tile = UiColors::purple;
    tile.setAlphaF(0.2);
    m_list = new RowListView({Symbols::tinted(u"paintbrush", UiColors::purple, UiColors::purple), tile, 34, -1,
                              PackListModel::SubtitleRole, u"移出"_s},
                             this);
    m_list->setModel(m_model);
    m_list->setRowAction([this](const QModelIndex& index) {
        m_lib.assign(index.data(PackListModel::IdRole).toString(), std::nullopt);
    });
    connect(m_list, &RowListView::opened, this, [this](const QModelIndex& index) {
        const ThemePack pack = m_model->pack(index.row());
        if (NavigationStack* stack = NavigationStack::of(this))
            stack->push(new ThemeDetailView(m_lib, pack, m_folderID), pack.name);
    });

    auto* header = new QLabel(folderName, this);
    header->setObjectName(u"sectionHeader"_s);
    // As plain text, a bundle named "<b>x</b>" is shown letter for letter and not read as markup.
    header->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    layout->addWidget(header);
    layout->addWidget(m_list, 1);
}

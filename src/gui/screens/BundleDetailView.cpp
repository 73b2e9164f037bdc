#include "BundleDetailView.h"

#include "ThemeDetailView.h"
#include "kit/NavigationStack.h"
#include "kit/RowListView.h"
#include "kit/SearchField.h"
#include "kit/Symbols.h"
#include "kit/UiColors.h"
#include "library/PackLibrary.h"
#include "library/PackListModel.h"
#include "library/ThemeExport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BundleDetailView::BundleDetailView(PackLibrary& lib, BridgeSender& sender, QString folderID, QString folderName,
                                   QWidget* parent)
    : QWidget(parent)
    , m_lib(lib)
    , m_sender(sender)
    , m_folderID(std::move(folderID))
    , m_folderName(std::move(folderName))
{
    const QString id = m_folderID;
    m_model = new PackListModel(
        m_lib, {}, &PackListModel::paletteCounts,
        [id](const PackLibrary& library, const ThemePack& pack) { return library.folderOf(pack.id) == id; },
        this);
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
            stack->push(new ThemeDetailView(m_lib, m_sender, pack, m_folderID), pack.name);
    });

    m_search = new SearchField(this);
    connect(m_search, &QLineEdit::textChanged, m_model, &PackListModel::setSearch);

    auto* header = new QLabel(m_folderName, this);
    header->setObjectName(u"sectionHeader"_s);
    header->setTextFormat(Qt::PlainText);
    m_export = new QPushButton(Symbols::tinted(u"square.and.arrow.up", UiColors::purple, UiColors::purple),
                               u"导出主题包…"_s, this);
    m_export->setObjectName(u"rowButton"_s);
    connect(m_export, &QPushButton::clicked, this, &BundleDetailView::exportBundle);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(header, 1);
    headerRow->addWidget(m_export);

    m_exportResult = new QLabel(this);
    m_exportResult->setTextFormat(Qt::PlainText);
    m_exportResult->setWordWrap(true);
    m_exportResult->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    layout->addWidget(m_search);
    layout->addLayout(headerRow);
    layout->addWidget(m_exportResult);
    layout->addWidget(m_list, 1);

    // An empty bundle has nothing to export, and its file could not be imported.
    const auto updateExport = [this] { m_export->setEnabled(!m_lib.packsInFolder(m_folderID).isEmpty()); };
    connect(m_model, &QAbstractItemModel::modelReset, this, updateExport);
    updateExport();
}

void BundleDetailView::exportBundle()
{
    const QList<ThemePack> packs = m_lib.packsInFolder(m_folderID);
    if (packs.isEmpty())
        return;
    std::optional<Outcome> outcome =
        ExportFile::run(this, m_chooseExport, ThemeExport::fileName(m_folderName, ThemeExport::bundleSuffix), [&] {
            return ThemeExport::bundleFile(packs, [this](const ThemePack& pack) { return m_lib.sign(pack); });
        });
    if (!outcome)
        return;
    if (*outcome)
        outcome->text += u"（%1 个主题）"_s.arg(packs.size());
    ExportFile::show(m_exportResult, *outcome);
}

QString BundleDetailView::exportResult() const
{
    return m_exportResult->isHidden() ? QString() : m_exportResult->text();
}

/*
 * Shows one bundle: its themes in a searchable list, its name, and buttons to import into it,
 * rename it and export it. The screen holds only the bundle's id and last known name; changes are
 * asked of the library, and its foldersChanged signal and the model's resets bring the results
 * back. followName() takes over a new name, or closes the screen once the id is gone. Opening a
 * row pushes a detail screen onto the NavigationStack around this one.
 */
#include "BundleDetailView.h"

#include "ThemeDetailView.h"
#include "core/library/PackLibrary.h"
#include "core/library/PackListModel.h"
#include "core/library/ThemeExport.h"
#include "core/model/OutsideText.h"
#include "core/model/ThemeLimits.h"
#include "gui/kit/ElidedLabel.h"
#include "gui/kit/NameSheet.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/SearchField.h"
#include "gui/kit/SheetDialog.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/UiColours.h"
#include "gui/lists/ThemeListActions.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BundleDetailView::BundleDetailView(PackLibrary& lib, BridgeSender& sender, QString folderID,
                                   QString folderName, QWidget* parent)
    : QWidget(parent)
    , m_lib(lib)
    , m_sender(sender)
    , m_folderID(std::move(folderID))
    , m_folderName(std::move(folderName))
{
    // Comes first, because the connections of the search field need the model and the list it
    // makes.
    QWidget* chosen = buildList();

    m_search = new SearchField(this);
    connect(m_search, &QLineEdit::textChanged, m_model, &PackListModel::setSearch);
    // An empty list means something else during a search, so the list is told whether there is a
    // query; the two texts for it are set below.
    connect(m_search, &QLineEdit::textChanged, m_list,
            [this](const QString& query) { m_list->setSearching(!query.isEmpty()); });
    m_list->setEmptyTexts(u"这个主题包还没有主题。可以从文件导入，或把主题拖到这里。"_s, u"没有匹配的主题"_s);

    m_header = new ElidedLabel(u"sectionHeader"_s, this);
    m_header->setFullText(m_folderName);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(m_header, 1);
    // Must run before the layout and the export check below, which use the row and the button it
    // creates.
    buildButtonRow();

    m_exportResult = new QLabel(this);
    // Left to itself a QLabel guesses the format, and could read a name within the message as
    // markup.
    m_exportResult->setTextFormat(Qt::PlainText);
    m_exportResult->setWordWrap(true);
    m_exportResult->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    layout->addWidget(m_search);
    layout->addLayout(headerRow);
    layout->addLayout(m_buttonRow);
    layout->addWidget(m_exportResult);
    layout->addWidget(chosen);
    layout->addWidget(m_list, 1);
    // Tab goes as the screen reads, top to bottom: the list was made first.
    QWidget* before = m_search;
    // Each button is chained after the one before it, giving search, import, rename, export, list.
    // The row ends in a stretch, whose item has no widget, hence the check.
    for (int at = 0; at < m_buttonRow->count(); ++at) {
        if (QWidget* button = m_buttonRow->itemAt(at)->widget()) {
            QWidget::setTabOrder(before, button);
            before = button;
        }
    }
    QWidget::setTabOrder(before, m_list);

    // An empty bundle has nothing to export, and its file could not be imported.
    const auto updateExport = [this] { m_export->setEnabled(!m_lib.packsInFolder(m_folderID).isEmpty()); };
    // The check asks the library and not the model, whose rows shrink during a search: a query
    // without matches must not switch off the export.
    connect(m_model, &QAbstractItemModel::modelReset, this, updateExport);
    updateExport();
    connect(&m_lib, &PackLibrary::foldersChanged, this, &BundleDetailView::followName);
}

// The bundle's themes, with what a list of themes offers; returns the bar for several chosen.
QWidget* BundleDetailView::buildList()
{
    // The filter below keeps its own copy of the id. A null bundle matches nothing.
    const QString id = m_folderID;
    m_model = new PackListModel(
        m_lib, {}, &PackListModel::paletteCounts,
        [id](const QString* bundle) { return bundle && *bundle == id; }, this);
    QColor tile = UiColours::purple;
    // The tile behind the symbol is the same purple at a fifth of its opacity.
    tile.setAlphaF(0.2);
    m_list = new RowListView({.symbol = Symbols::tinted(u"paintbrush", UiColours::purple, UiColours::purple),
                              .tile = tile,
                              .tileSize = 34,
                              .subtitleRole = PackListModel::SubtitleRole,
                              .badgeRole = PackListModel::BadgeRole,
                              .swatchRole = PackListModel::SwatchRole,
                              .action = u"移出"_s},
                             this);
    // Must come before ThemeListActions::attach(), which connects to the selection model that this
    // call creates.
    m_list->setModel(m_model);
    m_list->setAccessibleName(u"主题包里的主题"_s);
    // The row's button only clears the theme's bundle and does not ask the library to remove the
    // theme. The Delete key is set to do the same below.
    m_list->setRowAction([this](const QModelIndex& index) {
        showSaveFailure(this, m_lib.assign(index.data(PackListModel::IdRole).toString(), std::nullopt));
    });
    QWidget* chosen = ThemeListActions::attach(m_list, m_model, m_lib, ThemeListActions::DeleteKey::TakesOut);
    ThemeListActions::acceptDropsOnThemes(m_list, m_lib, m_folderID);
    connect(m_list, &RowListView::opened, this, [this](const QModelIndex& index) {
        // The pack is held by value, so the detail screen and its title do not depend on the row
        // staying where it is.
        const ThemePack pack = m_model->pack(index.row());
        // A screen that is not inside a stack opens nothing.
        if (NavigationStack* stack = NavigationStack::of(this))
            stack->push(new ThemeDetailView(m_lib, m_sender, pack, m_folderID), pack.name);
    });
    return chosen;
}

// "导入到此主题包…", "重命名…" and "导出主题包…", whole, side by side or one under another.
void BundleDetailView::buildButtonRow()
{
    const auto rowButton = [this](QStringView symbol, const QString& text) {
        auto* button =
            new QPushButton(Symbols::tinted(symbol, UiColours::purple, UiColours::purple), text, this);
        button->setObjectName(u"rowButton"_s);
        return button;
    };
    QPushButton* importButton = rowButton(u"square.and.arrow.down", u"导入到此主题包…"_s);
    connect(importButton, &QPushButton::clicked, this, &BundleDetailView::openImporter);
    QPushButton* rename = rowButton(u"square.and.pencil", u"重命名…"_s);
    connect(rename, &QPushButton::clicked, this, &BundleDetailView::openRename);
    m_export = rowButton(u"square.and.arrow.up", u"导出主题包…"_s);
    connect(m_export, &QPushButton::clicked, this, &BundleDetailView::exportBundle);
    // A plain QBoxLayout, because arrangeButtons() turns its direction, starting from side by
    // side.
    m_buttonRow = new QBoxLayout(QBoxLayout::LeftToRight);
    for (QPushButton* button : {importButton, rename, m_export}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // whole, never cut
        m_buttonRow->addWidget(button);
    }
    // Takes up the spare room, so that the buttons stay together at the start of the row.
    m_buttonRow->addStretch(1);
}

void BundleDetailView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeButtons();
}

void BundleDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    arrangeButtons();
}

// The stylesheet sets the buttons' size, and may do so after the first resize.
void BundleDetailView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        arrangeButtons();
}

// The buttons side by side where they fit whole, else one under another.
void BundleDetailView::arrangeButtons()
{
    // The sum uses the buttons' own size hints, so the answer does not depend on how they stand
    // now. One spacing is counted for each button, the last included. Three buttons of 150 with a
    // spacing of 6 need 468: with margins of 16 a screen 520 wide offers 488 and keeps them in a
    // row, one 480 wide offers 448 and stacks them.
    int needed = 0;
    for (int i = 0; i < m_buttonRow->count(); ++i)
        if (QWidget* button = m_buttonRow->itemAt(i)->widget())
            needed += button->sizeHint().width() + m_buttonRow->spacing();
    const QMargins margins = layout()->contentsMargins();
    m_buttonRow->setDirection(needed <= width() - margins.left() - margins.right() ? QBoxLayout::LeftToRight
                                                                                   : QBoxLayout::TopToBottom);
}

void BundleDetailView::followName()
{
    // A bundle deleted (or its making undone) while shown takes its screen with it, and what was
    // opened from it: imports there would go into nothing.
    const QList<Folder>& folders = m_lib.folders();
    if (std::none_of(folders.cbegin(), folders.cend(),
                     [this](const Folder& f) { return f.id == m_folderID; })) {
        if (NavigationStack* stack = NavigationStack::of(this))
            stack->close(this);
        // There is no name left to follow, and the stack has just been told to close this screen.
        return;
    }
    for (const Folder& folder : m_lib.folders()) {
        // The signal may concern another bundle or something other than a name, so header and
        // title are touched only when this bundle's name differs.
        if (folder.id != m_folderID || folder.name == m_folderName)
            continue;
        // The importer, the rename sheet and the export's file name all read this member, so it
        // has to follow the library.
        m_folderName = folder.name;
        m_header->setFullText(m_folderName);
        if (NavigationStack* stack = NavigationStack::of(this))
            stack->setTitle(this, m_folderName);
    }
}

SimpleImportView* BundleDetailView::openImporter()
{
    auto* importer = new SimpleImportView(m_lib, this, m_pick);
    // Set before the sheet opens, so that it starts with this bundle as its destination.
    importer->setDestination(m_folderID, m_folderName);
    // open() does not wait for the sheet to close, so the sheet deletes itself then. The returned
    // pointer is good only until that happens.
    importer->setAttribute(Qt::WA_DeleteOnClose);
    importer->open();
    return importer;
}

SheetDialog* BundleDetailView::openRename()
{
    return openNameSheet(this, {.title = u"重命名主题包"_s,
                                .name = m_folderName,
                                .confirm = u"完成"_s,
                                .blankIsEmpty = true,
                                .selected = true,
                                .maxLength = int(ThemeLimits::nameLength),
                                .apply =
                                    [this](const QString& name) {
                                        // An unchanged name counts as done without a call to the
                                        // library. The comparison is made when the sheet applies,
                                        // against the name that followName() keeps current.
                                        return name == m_folderName ? Outcome::done()
                                                                    : m_lib.renameFolder(m_folderID, name);
                                    },
                                .library = &m_lib});
}

void BundleDetailView::exportBundle()
{
    // Taken from the library and not from the list, so a search does not narrow what is exported.
    const QList<ThemePack> packs = m_lib.packsInFolder(m_folderID);
    // The button is updated only when the model resets, so the rule that an empty bundle is not
    // exported is checked again here.
    if (packs.isEmpty())
        return;
    // The contents come from a callback, which has the library sign each pack as the file is
    // built. It refers to the local list of packs, so it must not be kept beyond this call.
    Outcome outcome = ExportFile::run(
        this, m_chooseExport, ThemeExport::fileName(m_folderName, ThemeExport::bundleSuffix), [&] {
            return ThemeExport::bundleFile(packs, [this](const ThemePack& pack) { return m_lib.sign(pack); });
        });
    // A failed outcome keeps its own text; a successful export of three packs ends in "（3 个主题）".
    if (outcome)
        outcome.text += u"（%1 个主题）"_s.arg(packs.size());
    ExportFile::show(m_exportResult, outcome);
}

QString BundleDetailView::exportResult() const
{
    // isHidden() reads the label's own state, so the result can still be asked for while the whole
    // screen is out of sight.
    return m_exportResult->isHidden() ? QString() : m_exportResult->text();
}

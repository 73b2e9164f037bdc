/*
 * Builds one scrolling page from two filtered lists over the same library, with the sheets and
 * detail pages that open from it. The constructor makes each part once; from then on redraw only
 * shows, hides and recounts them. Typing in the search field filters both models, and a reset of
 * either model, or a change in the library's loading state, leads back to redraw. Edits go to the
 * library and are not written into the lists here. A chosen row is turned into a folder or pack by
 * its model, then pushed on the surrounding navigation stack.
 */
#include "PackListView.h"

#include "BundleDetailView.h"
#include "DuplicatesView.h"
#include "PushGuideView.h"
#include "ThemeDetailView.h"
#include "core/library/FolderListModel.h"
#include "core/library/PackLibrary.h"
#include "core/library/PackListModel.h"
#include "core/model/OutsideText.h"
#include "core/model/ThemeLimits.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/NameSheet.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/ScrollPage.h"
#include "gui/kit/SearchField.h"
#include "gui/kit/SheetDialog.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/TextLabel.h"
#include "gui/kit/UiColours.h"
#include "gui/lists/ThemeListActions.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A symbol on a rounded tile, as the rows of this tab show them.
QPixmap tile(QStringView symbol, const QColor& fill, const QColor& ink, int size)
{
    // The picture holds twice as many pixels as its logical size, so it stays sharp on dense
    // screens: size 40 gives 80 by 80 pixels, while the painter below still works in units of 0 to
    // 40.
    const qreal ratio = 2;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap starts with undefined contents; without this fill the corners outside the
    // rounded tile could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 4.0, size / 4.0);
    // The symbol takes half the tile and is centred: for size 40 it is 20 wide, with a margin of
    // (40 - 20) / 2 = 10 on each side.
    const int inner = size / 2;
    const QPixmap glyph = Symbols::tinted(symbol, ink, ink).pixmap(inner, inner, QIcon::Normal, QIcon::On);
    // The target is in logical units but the source rectangle is in the glyph's own pixels, so the
    // whole glyph is scaled to fit whatever density the icon delivered.
    painter.drawPixmap(QRectF((size - inner) / 2.0, (size - inner) / 2.0, inner, inner), glyph, glyph.rect());
    return pixmap;
}

// Makes a section with a single row that calls `open` when clicked. The parent is also the context
// of the connection, so the callback is dropped when the parent is destroyed and must stay valid
// until then.
QWidget* importCard(QWidget* parent, const std::function<void()>& open)
{
    auto* section = new ListSection({}, {}, parent);
    auto* row = new ListRow({}, u"导入补充包"_s);
    row->setObjectName(u"importRow"_s);
    row->setSubtitle(u"从文件导入 .themepack / .themepackbundle"_s);
    row->setTint(UiColours::purple);
    row->setLink(true);
    // The row is made without a symbol and its label is filled in here instead, to get the
    // coloured tile. This relies on ListRow naming that label "rowSymbol": the result is used
    // without a null check, so the two names must change together.
    auto* icon = row->findChild<QLabel*>(u"rowSymbol"_s);
    icon->setPixmap(tile(u"square.and.arrow.down", UiColours::purple, Qt::white, 40));
    icon->show();
    QObject::connect(row, &ListRow::clicked, parent, open);
    section->addWidget(row);
    return section;
}

} // namespace

// The order matters: the build methods create the two models and the widgets that the connections
// and redraw use, so they run first. Widgets made here without a parent get one when they are
// added to the page's layout.
PackListView::PackListView(PackLibrary& lib, BridgeSender& sender, QWidget* parent)
    : QWidget(parent)
    , m_lib(lib)
    , m_sender(sender)
    , m_menuButton(new QToolButton(this))
{
    buildMenu();
    m_empty = buildEmptyState();
    m_filled = buildBundles();
    m_unassignedSection = buildUnassigned();

    m_search = new SearchField;
    // Both models get the text exactly as typed, while redraw trims it to decide whether a search
    // is on. This handler does not redraw by itself; that follows from the models' reset signals
    // connected below.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& query) {
        m_folderModel->setSearch(query);
        m_unassignedModel->setSearch(query);
    });
    m_noMatches = centredLabel(u"没有匹配的主题包或主题"_s, u"subheadlineSecondary"_s);

    auto* page = new QWidget;
    page->setObjectName(u"groupedContent"_s);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(16, 8, 16, 16);
    pageColumn->addWidget(m_search);
    pageColumn->addWidget(m_noMatches);
    // Until a large library has loaded, say so rather than show it as empty.
    m_loadingNote = centredLabel(u"正在载入主题库…"_s, u"subheadlineSecondary"_s, page);
    m_loadingNote->setContentsMargins(0, 40, 0, 0);
    pageColumn->addWidget(m_loadingNote);
    pageColumn->addWidget(m_empty);
    pageColumn->addWidget(m_filled);
    pageColumn->addWidget(m_unassignedSection);
    // The stretch takes up the spare height, so the visible parts stay at the top when others are
    // hidden.
    pageColumn->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollPage(page, this));

    connect(&m_lib, &PackLibrary::loadingChanged, this, &PackListView::redraw);
    connect(m_folderModel, &QAbstractItemModel::modelReset, this, &PackListView::redraw);
    connect(m_unassignedModel, &QAbstractItemModel::modelReset, this, &PackListView::redraw);
    // The signals above report only later changes, so the first state has to be set by hand.
    redraw();
}

void PackListView::buildMenu()
{
    m_menuButton->setObjectName(u"menuButton"_s);
    m_menuButton->setIcon(Symbols::tinted(u"plus.circle.fill", UiColours::purple, UiColours::purple));
    m_menuButton->setIconSize(QSize(24, 24));
    m_menuButton->setAutoRaise(true);
    // One click opens the menu at once; the button has no action of its own.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setAccessibleName(u"添加"_s);
    m_menuButton->setToolTip(u"导入、新建或推送"_s);
    auto* menu = new QMenu(m_menuButton);
    menu->addAction(Symbols::icon(u"square.and.arrow.down"), u"导入主题包"_s, this,
                    &PackListView::openImporter);
    menu->addAction(Symbols::icon(u"folder.badge.plus"), u"新建空包"_s, this, &PackListView::openNewBundle);
    menu->addAction(Symbols::icon(u"arrow.right.circle"), u"推送到晨册"_s, this,
                    &PackListView::openPushGuide);
    m_menuButton->setMenu(menu);
}

// What the screen shows without a bundle: a word and the import button.
QWidget* PackListView::buildEmptyState()
{
    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(16);
    auto* symbol = new QLabel(empty);
    symbol->setPixmap(Symbols::tinted(u"folder.badge.plus", UiColours::purple, UiColours::purple)
                          .pixmap(48, 48, QIcon::Normal, QIcon::On));
    symbol->setAlignment(Qt::AlignCenter);
    auto* importButton = new QPushButton(Symbols::tinted(u"square.and.arrow.down", Qt::white, Qt::white),
                                         u"导入主题包"_s, empty);
    importButton->setObjectName(u"prominentButton"_s);
    importButton->setMaximumWidth(220);
    connect(importButton, &QPushButton::clicked, this, &PackListView::openImporter);
    emptyColumn->addSpacing(40);
    emptyColumn->addWidget(symbol);
    emptyColumn->addWidget(centredLabel(u"还没有主题包"_s, u"title3Semibold"_s, empty));
    emptyColumn->addWidget(centredLabel(u"主题包像一个文件夹，里面放多个主题。\n导入或新建后即可管理。"_s,
                                        u"subheadlineSecondary"_s, empty));
    emptyColumn->addWidget(importButton, 0, Qt::AlignCenter);
    return empty;
}

// The import card, then the bundles.
QWidget* PackListView::buildBundles()
{
    auto* filled = new QWidget;
    auto* filledColumn = new QVBoxLayout(filled);
    filledColumn->setContentsMargins(0, 0, 0, 0);
    filledColumn->setSpacing(6);
    filledColumn->addWidget(importCard(filled, [this] { openImporter(); }));
    filledColumn->addSpacing(16);
    m_bundlesHeader = textLabel(QString(), u"sectionHeader"_s, filled);
    filledColumn->addWidget(m_bundlesHeader);
    m_folderModel = new FolderListModel(m_lib, this);
    QColor faintPurple = UiColours::purple;
    // The alpha is set on a copy, since the symbol on top of the tile uses the same purple at full
    // strength.
    faintPurple.setAlphaF(0.15);
    m_bundles = new RowListView({.symbol = Symbols::tinted(u"folder", UiColours::purple, UiColours::purple),
                                 .tile = faintPurple,
                                 .tileSize = 40,
                                 .subtitleRole = FolderListModel::SubtitleRole,
                                 .action = u"删除包"_s},
                                filled);
    m_bundles->setModel(m_folderModel);
    m_bundles->setAccessibleName(u"主题包"_s);
    m_bundles->setFitToRows(true);
    // This path deletes at once, without the question that the key action below asks. The bundle
    // is found by the id stored in the row, not by its position, which shifts with the search.
    m_bundles->setRowAction([this](const QModelIndex& index) {
        showSaveFailure(this, m_lib.deleteFolder(index.data(FolderListModel::IdRole).toString()));
    });
    // A key is easily pressed by mistake: it asks before the bundle goes.
    m_bundles->setKeyAction([this](const QModelIndex& index) {
        askToDeleteFolder(index.data(FolderListModel::IdRole).toString(),
                          index.data(Qt::DisplayRole).toString());
    });
    connect(m_bundles, &RowListView::opened, this, &PackListView::openFolder);
    ThemeListActions::acceptDropsOnBundles(m_bundles, m_lib, FolderListModel::IdRole);
    filledColumn->addWidget(m_bundles);
    return filled;
}

// The themes in no bundle; this is where imported and new themes wait to be sorted.
QWidget* PackListView::buildUnassigned()
{
    auto* section = new QWidget;
    auto* unassignedColumn = new QVBoxLayout(section);
    unassignedColumn->setContentsMargins(0, 16, 0, 0);
    unassignedColumn->setSpacing(6);
    unassignedColumn->addWidget(textLabel(u"未归类"_s, u"sectionHeader"_s, section));
    // The predicate gets a pointer to a theme's bundle, null when it has none, and so keeps just
    // the themes outside every bundle.
    m_unassignedModel = new PackListModel(
        m_lib, {}, &PackListModel::paletteCounts, [](const QString* bundle) { return !bundle; }, this);
    QColor faintTile = UiColours::purple;
    faintTile.setAlphaF(0.2);
    m_unassigned =
        new RowListView({.symbol = Symbols::tinted(u"paintbrush", UiColours::purple, UiColours::purple),
                         .tile = faintTile,
                         .tileSize = 34,
                         .subtitleRole = PackListModel::SubtitleRole,
                         .badgeRole = PackListModel::BadgeRole,
                         .swatchRole = PackListModel::SwatchRole},
                        section);
    m_unassigned->setModel(m_unassignedModel);
    m_unassigned->setAccessibleName(u"未归类"_s);
    m_unassigned->setFitToRows(true);
    connect(m_unassigned, &RowListView::opened, this, &PackListView::openTheme);
    // The actions come with a widget of their own, which goes above the list in this section.
    QWidget* chosen = ThemeListActions::attach(m_unassigned, m_unassignedModel, m_lib);
    ThemeListActions::acceptDropsOnThemes(m_unassigned, m_lib, std::nullopt);
    unassignedColumn->addWidget(chosen);
    unassignedColumn->addWidget(m_unassigned);
    return section;
}

// Asks isHidden rather than isVisible, because isVisible is also false while a parent is not on
// screen yet. This way the answer follows what redraw decided, even before the window is shown.
bool PackListView::showsEmptyState() const
{
    return !m_empty->isHidden();
}

void PackListView::redraw()
{
    // Blanks alone do not count as a search.
    const bool searching = !m_search->text().trimmed().isEmpty();
    m_loadingNote->setVisible(m_lib.loading());
    // The field stays while it holds a search even if the library has become empty; otherwise the
    // text could no longer be cleared.
    m_search->setVisible(searching || !m_lib.folders().isEmpty() || !m_lib.packs().isEmpty());
    // Themes are not considered here: with no bundles and three loose themes, this part and the
    // unassigned section are both visible.
    m_empty->setVisible(m_lib.folders().isEmpty() && !searching && !m_lib.loading());
    // Depends on the library's bundles, not on the matches, so the import card stays in place when
    // a search finds none of them.
    m_filled->setVisible(!m_lib.folders().isEmpty());
    // While searching, the count is of the bundles shown.
    m_bundlesHeader->setText(
        u"主题包 · %1"_s.arg(searching ? m_folderModel->rowCount() : m_lib.folders().size()));
    m_unassignedSection->setVisible(m_unassignedModel->rowCount() > 0);
    m_noMatches->setVisible(searching && m_folderModel->rowCount() == 0 &&
                            m_unassignedModel->rowCount() == 0);
}

// Opens without blocking and returns the sheet while it is still up. The sheet deletes itself on
// closing, so a caller must not keep the pointer beyond that; the push guide and the duplicates
// sheet work the same way.
SimpleImportView* PackListView::openImporter()
{
    auto* importer = new SimpleImportView(m_lib, this, m_pick);
    importer->setAttribute(Qt::WA_DeleteOnClose);
    importer->open();
    return importer;
}

SheetDialog* PackListView::openNewBundle()
{
    // The name is taken as typed; only an empty one is refused. What was typed stays for the
    // next time until a bundle is made.
    return openNameSheet(this, {.title = u"新建主题包"_s,
                                .name = m_bundleName,
                                .caption = u"新建一个空的主题包，可放入多个主题。"_s,
                                .confirm = u"创建"_s,
                                .maxLength = int(ThemeLimits::nameLength),
                                .apply =
                                    [this](const QString& name) {
                                        // The kept name is cleared only on success; after a
                                        // failure it survives, and the outcome goes back to the
                                        // sheet either way.
                                        Outcome made = m_lib.createFolder(name);
                                        if (made)
                                            m_bundleName.clear();
                                        return made;
                                    },
                                .library = &m_lib,
                                .typed = [this](const QString& name) { m_bundleName = name; }});
}

PushGuideView* PackListView::openPushGuide()
{
    auto* guide = new PushGuideView(this);
    guide->setAttribute(Qt::WA_DeleteOnClose);
    guide->open();
    return guide;
}

DuplicatesView* PackListView::openDuplicates()
{
    auto* view = new DuplicatesView(m_lib, this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->open();
    return view;
}

void PackListView::askToDeleteFolder(const QString& id, const QString& name)
{
    auto* box =
        new QMessageBox(QMessageBox::Question, u"删除主题包"_s,
                        u"删除主题包“%1”？其中的主题会回到未归类。"_s.arg(name), QMessageBox::NoButton, this);
    // The bundle's name is part of the text, and by default Qt guesses the format: a name
    // containing markup would be rendered instead of shown literally.
    box->setTextFormat(Qt::PlainText);
    QPushButton* remove = box->addButton(u"删除包"_s, QMessageBox::DestructiveRole);
    // Cancel is the default button, so pressing Enter straight away deletes nothing.
    box->setDefaultButton(box->addButton(u"取消"_s, QMessageBox::RejectRole));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box answers later, so the id is captured by value. It finishes on every way of closing,
    // Escape included, hence the check that the delete button was the one clicked.
    connect(box, &QMessageBox::finished, this, [this, box, remove, id] {
        if (box->clickedButton() == remove)
            showSaveFailure(this, m_lib.deleteFolder(id));
    });
    box->open();
}

void PackListView::openFolder(const QModelIndex& index)
{
    // The row counts within the filtered list, so it must be resolved by the model and not by the
    // library's own order. The copy keeps id and name at hand while the stack is changed below.
    const Folder folder = m_folderModel->folder(index.row());
    // Beside the list, what was open before gives way.
    if (NavigationStack* stack = NavigationStack::of(this)) {
        stack->popToRoot();
        stack->push(new BundleDetailView(m_lib, m_sender, folder.id, folder.name), folder.name);
    }
}

void PackListView::openTheme(const QModelIndex& index)
{
    // Takes a copy of the pack before the stack changes. Outside a navigation stack, nothing
    // opens.
    const ThemePack pack = m_unassignedModel->pack(index.row());
    if (NavigationStack* stack = NavigationStack::of(this)) {
        stack->popToRoot();
        stack->push(new ThemeDetailView(m_lib, m_sender, pack, QString()), pack.name);
    }
}

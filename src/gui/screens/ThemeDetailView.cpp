/*
 * Builds the page of one theme from grouped rows and wires the rows to library, export and
 * navigation steps. The page works on m_pack, a copy of its own: library signals redraw the bundle
 * menu or close the page, while the theme's texts and counts change only through showPack, which
 * the constructor and a saved edit call. Exports read that copy in a callback and report into one
 * shared label. Copying and deleting go through showSaveFailure and stop there, page unchanged,
 * when it returns false. Where NavigationStack::of gives null, the navigation is skipped.
 */
#include "ThemeDetailView.h"

#include "ThemeCompareView.h"

#include "core/bridge/BridgeSender.h"
#include "core/formats/CssTheme.h"
#include "core/formats/DesignTokens.h"
#include "core/formats/ShadcnRegistry.h"
#include "core/formats/WebCss.h"
#include "core/library/PackLibrary.h"
#include "core/library/ThemeExport.h"
#include "core/model/OutsideText.h"
#include "core/model/ThemeLimits.h"
#include "gui/editor/PackEditorView.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/MenuText.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/TextLabel.h"
#include "gui/kit/UiColours.h"

#include <algorithm>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Callers pass empty text and fill the label later: showPack for the theme's texts,
// ExportFile::show for the export result.
QLabel* textRow(const QString& text, const QString& style)
{
    QLabel* label = textLabel(text, style);
    label->setContentsMargins(14, 8, 14, 8);
    return label;
}

} // namespace

ThemeDetailView::ThemeDetailView(PackLibrary& lib, BridgeSender& sender, ThemePack pack, QString folderID,
                                 QWidget* parent)
    : QWidget(parent)
    , m_lib(lib)
    , m_sender(sender)
    , m_pack(std::move(pack))
    , m_folderID(std::move(folderID))
{
    auto* list = new GroupedList(this);
    ListSection* about = list->addSection();
    about->addWidget(m_name = textRow({}, u"title3Bold"_s));
    about->addWidget(m_description = textRow({}, u"subheadlineSecondary"_s));
    about->addWidget(m_author = textRow({}, u"captionSecondary"_s));

    ListSection* palettes = list->addSection(u"配色"_s);
    m_lightCount = palettes->addRow({}, u"浅色"_s);
    m_darkCount = palettes->addRow({}, u"深色"_s);

    ListSection* bundle = list->addSection(u"主题包"_s);
    m_current = bundle->addRow({}, u"所在主题包"_s);
    m_current->setObjectName(u"currentBundle"_s);
    m_move =
        new QPushButton(Symbols::tinted(u"folder", UiColours::purple, UiColours::purple), u"移到主题包"_s);
    m_move->setObjectName(u"rowButton"_s);
    // The menu is made once and then refilled in place. redrawMoveMenu reads it through
    // m_move->menu(), so it has to be set before the first redraw.
    m_move->setMenu(new QMenu(m_move));
    bundle->addWidget(m_move);

    // The page is the context of the connection, so Qt drops it when the page is destroyed. The
    // actions capture `this` and depend on that.
    const auto actionRow = [this](ListSection* section, QStringView symbol, const QString& title,
                                  const QString& name, const QColor& tint,
                                  const std::function<void()>& action) {
        ListRow* row = section->addRow(symbol, title);
        row->setObjectName(name);
        row->setTint(tint);
        row->setLink(true);
        connect(row, &ListRow::clicked, this, action);
    };
    ListSection* actions = list->addSection();
    actionRow(actions, u"paperplane.fill", u"推送到 Orvella 晨册"_s, u"pushButton"_s, UiColours::purple,
              [this] { push(); });
    actionRow(actions, u"square.and.arrow.up", u"导出主题…"_s, u"exportButton"_s, UiColours::purple,
              [this] { exportTheme(); });
    m_exportResult = textRow({}, u"captionSecondary"_s);
    m_exportResult->hide();
    actionRow(actions, u"square.and.arrow.up", u"导出为 CSS…"_s, u"exportCssButton"_s, UiColours::purple,
              [this] { exportCss(); });
    // The inner lambda reads m_pack when the export runs, not when the row is built, so an export
    // after an edit carries the edited theme.
    actionRow(actions, u"square.and.arrow.up", u"导出为设计令牌…"_s, u"exportTokensButton"_s,
              UiColours::purple,
              [this] { exportAs(u".tokens.json"_s, [this] { return DesignTokens::write(m_pack); }); });
    actionRow(actions, u"square.and.arrow.up", u"导出为网页 CSS…"_s, u"exportWebCssButton"_s,
              UiColours::purple,
              [this] { exportAs(u".web.css"_s, [this] { return WebCss::write(m_pack); }); });
    actionRow(actions, u"square.and.arrow.up", u"导出为 Base16 配色…"_s, u"exportBase16Button"_s,
              UiColours::purple, [this] { exportSchemes(false); });
    actionRow(actions, u"square.and.arrow.up", u"导出为 Base24 配色…"_s, u"exportBase24Button"_s,
              UiColours::purple, [this] { exportSchemes(true); });
    actionRow(actions, u"square.and.arrow.up", u"导出为 shadcn/ui 注册表条目…"_s, u"exportRegistryButton"_s,
              UiColours::purple,
              [this] { exportAs(u".json"_s, [this] { return ShadcnRegistry::write(m_pack); }); });
    // Added after the last export row, so that the result of any of them appears directly below
    // the group and above the comparison.
    actions->addWidget(m_exportResult);
    actionRow(actions, u"arrow.left.arrow.right", u"与其他主题比较…"_s, u"compareButton"_s, UiColours::purple,
              [this] { compare(); });

    ListSection* changes = list->addSection();
    actionRow(changes, u"square.and.pencil", u"编辑"_s, u"editButton"_s, UiColours::purple,
              [this] { edit(); });
    actionRow(changes, u"plus.square.on.square", u"复制为新主题"_s, u"duplicateButton"_s, UiColours::purple,
              [this] { duplicate(); });
    actionRow(changes, u"trash", u"删除"_s, u"removeButton"_s, UiColours::red, [this] { remove(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);

    // The page of a theme that is gone (deleted here or elsewhere, or undone) closes.
    connect(&m_lib, &PackLibrary::packsChanged, this, [this] {
        // Looked up by id, since places shift as other themes come and go. A change that leaves
        // this id in the library keeps the page open and its texts as they are.
        const bool gone = m_lib.packs().placesWithIds({m_pack.id}).isEmpty();
        if (NavigationStack* stack = NavigationStack::of(this); gone && stack)
            stack->close(this);
    });
    connect(&m_lib, &PackLibrary::foldersChanged, this, &ThemeDetailView::redrawMoveMenu);
    connect(&m_lib, &PackLibrary::assignmentsChanged, this, &ThemeDetailView::redrawMoveMenu);
    // Both calls write to labels and rows made above, so they come last. The signals report later
    // changes only; the first state has to be drawn here.
    redrawMoveMenu();
    showPack(m_pack);
}

void ThemeDetailView::showPack(const ThemePack& pack)
{
    // Stored first, so that push, the exports and the next edit use the same theme the labels
    // show. The constructor passes m_pack itself.
    m_pack = pack;
    // Wrapped labels lay out all they hold: what a theme of an older library holds beyond today's
    // limits is not shown.
    m_name->setText(OutsideText::excerpt(pack.name, ThemeLimits::nameLength));
    m_description->setText(OutsideText::excerpt(pack.packDescription, ThemeLimits::descriptionLength));
    m_author->setText(u"作者："_s + OutsideText::excerpt(pack.author, ThemeLimits::nameLength));
    // An empty palette still gets a value: 12 light entries read "12 项", none read "0 项".
    m_lightCount->setValue(u"%1 项"_s.arg(pack.light.size()));
    m_darkCount->setValue(u"%1 项"_s.arg(pack.dark.size()));
}

PackEditorView* ThemeDetailView::edit()
{
    // open() returns at once, so the outcome arrives through accepted; a cancelled editor changes
    // nothing here. The editor deletes itself on closing, so the returned pointer must not be used
    // after that.
    auto* editor = new PackEditorView(m_lib, m_pack, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::accepted, this, [this, editor] {
        showPack(editor->composedTheme());
        // The stack holds the title apart from the page, so a changed name has to be handed to it
        // as well.
        if (NavigationStack* stack = NavigationStack::of(this))
            stack->setTitle(this, m_pack.name);
    });
    editor->open();
    return editor;
}

ThemeCompareView* ThemeDetailView::compare()
{
    // Like the editor, the sheet is open but not waited for when this returns, and its pointer is
    // valid only until it closes.
    auto* sheet = new ThemeCompareView(m_lib, m_pack, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

void ThemeDetailView::duplicate()
{
    ThemePack copy = m_pack;
    copy.id.clear(); // the library gives it one
    copy.name = OutsideText::cut(m_pack.name + u" 副本"_s, ThemeLimits::nameLength);
    copy.createdAt.clear(); // made now
    // Looked up under the original's id, as the copy has none yet. An empty answer means no bundle
    // and is passed to add as nullopt, not as an empty id.
    const QString folder = m_lib.assignments().value(m_pack.id);
    if (!showSaveFailure(this, m_lib.add(copy, folder.isEmpty() ? std::nullopt : std::optional(folder))))
        return;
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack)
        return;
    // Relies on add putting the new theme at the front of the list. It is read back because `copy`
    // itself had its id and creation time cleared above.
    const ThemePack saved = m_lib.packs().constFirst();
    // This page goes before the new one is pushed, so that going back from the copy leads to the
    // page beneath and not to the original.
    stack->pop();
    stack->push(new ThemeDetailView(m_lib, m_sender, saved, folder), saved.name);
}

void ThemeDetailView::remove()
{
    // The place is looked up right before the removal, because it is valid only for the current
    // list. A theme that is already gone skips the removal and the page just closes.
    const QList<qsizetype> found = m_lib.packs().placesWithIds({m_pack.id});
    if (!found.isEmpty() && !showSaveFailure(this, m_lib.removePacks({found.constFirst()})))
        return;
    // The packsChanged handler may already have closed this page during the removal. Without the
    // check for the top, a second pop would take away the page beneath it.
    if (NavigationStack* stack = NavigationStack::of(this); stack && stack->top() == this)
        stack->pop();
}

void ThemeDetailView::push()
{
    m_sender.push(m_pack);
}

void ThemeDetailView::exportTheme()
{
    // This export signs the theme through the library, with the signing handed to themeFile as a
    // callback.
    ExportFile::show(m_exportResult,
                     ExportFile::run(this, m_chooseExport,
                                     ThemeExport::fileName(m_pack.name, ThemeExport::themeSuffix), [this] {
                                         return ThemeExport::themeFile(m_pack, [this](const ThemePack& pack) {
                                             return m_lib.sign(pack);
                                         });
                                     }));
}

void ThemeDetailView::exportCss()
{
    exportAs(u".css"_s, [this] { return CssTheme::write(m_pack); });
}

// The common path of the formats that fit in one file: `write` returns the whole content, and
// `suffix` ends the proposed name.
void ThemeDetailView::exportAs(const QString& suffix, const std::function<QByteArray()>& write)
{
    ExportFile::show(m_exportResult, ExportFile::run(this, m_chooseExport,
                                                     ThemeExport::fileName(m_pack.name, suffix), write));
}

void ThemeDetailView::exportSchemes(bool base24)
{
    // Uses runFiles, not run, because a theme with two modes gives more than one file; schemeFiles
    // works them out from the chosen path.
    ExportFile::show(m_exportResult,
                     ExportFile::runFiles(this, m_chooseExport, ThemeExport::fileName(m_pack.name, u".yaml"),
                                          [this, base24](const QString& path) {
                                              return ThemeExport::schemeFiles(path, m_pack, base24);
                                          }));
}

QString ThemeDetailView::exportResult() const
{
    // isHidden looks at the label's own state, so the text is still returned while the page around
    // it is not on screen; isVisible would be false then.
    return m_exportResult->isHidden() ? QString() : m_exportResult->text();
}

void ThemeDetailView::moveTo(const std::optional<QString>& folderID)
{
    // Nothing is redrawn here: the menu and the bundle row follow from assignmentsChanged.
    showSaveFailure(this, m_lib.assign(m_pack.id, folderID));
}

void ThemeDetailView::redrawMoveMenu()
{
    QMenu* menu = m_move->menu();
    menu->clear();
    const QString current = m_lib.assignments().value(m_pack.id);
    // Stays in place when the theme has no bundle, and also when its assigned id matches no
    // folder.
    QString currentName = u"未归类"_s;
    for (const Folder& folder : m_lib.folders()) {
        if (folder.id == current) {
            currentName = folder.name;
            break;
        }
    }
    m_current->setValue(currentName);
    for (const Folder& folder : m_lib.folders()) {
        // The id is copied into the lambda, which runs long after the loop's reference to the
        // folder has ended.
        QAction* action =
            menu->addAction(menuText(folder.name), this, [this, id = folder.id] { moveTo(id); });
        action->setCheckable(true);
        // With folders f1 and f2 and the theme in f2, the second entry is ticked and "移出" is
        // enabled; with no assignment nothing is ticked and "移出" is greyed out.
        action->setChecked(folder.id == current);
    }
    menu->addSeparator();
    QAction* out = menu->addAction(u"移出"_s, this, [this] { moveTo(std::nullopt); });
    out->setEnabled(!current.isEmpty());
}

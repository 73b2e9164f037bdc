#include "ThemeDetailView.h"

#include "bridge/BridgeSender.h"
#include "kit/GroupedList.h"
#include "kit/Symbols.h"
#include "kit/TextLabel.h"
#include "kit/UiColors.h"
#include "library/PackLibrary.h"
#include "library/ThemeExport.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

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
    about->addWidget(textRow(m_pack.name, u"title3Bold"_s));
    about->addWidget(textRow(m_pack.packDescription, u"subheadlineSecondary"_s));
    about->addWidget(textRow(u"作者："_s + m_pack.author, u"captionSecondary"_s));

    ListSection* palettes = list->addSection(u"配色"_s);
    palettes->addRow({}, u"浅色"_s)->setValue(u"%1 项"_s.arg(m_pack.light.size()));
    palettes->addRow({}, u"深色"_s)->setValue(u"%1 项"_s.arg(m_pack.dark.size()));

    ListSection* bundle = list->addSection(u"主题包"_s);
    m_current = bundle->addRow({}, u"所在主题包"_s);
    m_current->setObjectName(u"currentBundle"_s);
    m_move = new QPushButton(Symbols::tinted(u"folder", UiColors::purple, UiColors::purple), u"移到主题包"_s);
    m_move->setObjectName(u"rowButton"_s);
    m_move->setMenu(new QMenu(m_move));
    bundle->addWidget(m_move);

    ListSection* actions = list->addSection();
    ListRow* push = actions->addRow(u"paperplane.fill", u"推送到 Orvella 晨册"_s);
    push->setObjectName(u"pushButton"_s);
    push->setTint(UiColors::purple);
    push->setLink(true);
    connect(push, &ListRow::clicked, this, &ThemeDetailView::push);
    ListRow* exportRow = actions->addRow(u"square.and.arrow.up", u"导出主题…"_s);
    exportRow->setObjectName(u"exportButton"_s);
    exportRow->setTint(UiColors::purple);
    exportRow->setLink(true);
    connect(exportRow, &ListRow::clicked, this, &ThemeDetailView::exportTheme);
    m_exportResult = textRow({}, u"captionSecondary"_s);
    m_exportResult->hide();
    actions->addWidget(m_exportResult);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);

    connect(&m_lib, &PackLibrary::foldersChanged, this, &ThemeDetailView::redrawMoveMenu);
    connect(&m_lib, &PackLibrary::assignmentsChanged, this, &ThemeDetailView::redrawMoveMenu);
    redrawMoveMenu();
}

void ThemeDetailView::push()
{
    m_sender.push(m_pack);
}

void ThemeDetailView::exportTheme()
{
    const std::optional<Outcome> outcome =
        ExportFile::run(this, m_chooseExport, ThemeExport::fileName(m_pack.name, ThemeExport::themeSuffix), [this] {
            return ThemeExport::themeFile(m_pack, [this](const ThemePack& pack) { return m_lib.sign(pack); });
        });
    if (outcome)
        ExportFile::show(m_exportResult, *outcome);
}

QString ThemeDetailView::exportResult() const
{
    return m_exportResult->isHidden() ? QString() : m_exportResult->text();
}

void ThemeDetailView::moveTo(const std::optional<QString>& folderID)
{
    m_lib.assign(m_pack.id, folderID);
}

void ThemeDetailView::redrawMoveMenu()
{
    QMenu* menu = m_move->menu();
    menu->clear();
    const QString current = m_lib.assignments().value(m_pack.id);
    QString currentName = u"未归类"_s;
    for (const Folder& folder : m_lib.folders()) {
        if (folder.id == current) {
            currentName = folder.name;
            break;
        }
    }
    m_current->setValue(currentName);
    for (const Folder& folder : m_lib.folders()) {
        // A bundle's name is text, not a label with a shortcut letter: "&" stays "&".
        QString label = folder.name;
        label.replace(u'&', u"&&"_s);
        QAction* action = menu->addAction(label, this, [this, id = folder.id] { moveTo(id); });
        action->setCheckable(true);
        action->setChecked(folder.id == current);
    }
    menu->addSeparator();
    QAction* out = menu->addAction(u"移出"_s, this, [this] { moveTo(std::nullopt); });
    out->setEnabled(!current.isEmpty());
}

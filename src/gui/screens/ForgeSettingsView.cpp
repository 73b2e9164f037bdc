/*
 * Builds the settings tab as a grouped list and opens its sub-pages on the navigation stack. Rows
 * with a value are kept in members and refilled by redraw(), which signals from the library, the
 * channel and the appearance trigger. Link rows create their page at the moment of the click and
 * pass it to open(). The look box works both ways: a pick goes to AppearanceChoice, and redraw()
 * reads the stored choice back.
 */
#include "ForgeSettingsView.h"

#include "DocsView.h"
#include "ForgeChannelView.h"
#include "ForgeSecurityView.h"
#include "ForgeUpdateView.h"
#include "core/cloud/CloudClient.h"
#include "core/cloud/ForgeChannel.h"
#include "core/library/PackLibrary.h"
#include "core/platform/AppearanceChoice.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/NavigationStack.h"
#include "gui/kit/Symbols.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The 52-point tile: purple to orange, the palette symbol in white.
QPixmap titleTile()
{
    // Drawn at twice the logical size: 52 points become 104 pixels, and once the ratio is set the
    // painter below still works in coordinates from 0 to 52.
    const qreal ratio = 2;
    QPixmap tile(QSize(52, 52) * ratio);
    tile.setDevicePixelRatio(ratio);
    // A new QPixmap starts with undefined pixels, so the corners outside the rounded rectangle
    // have to be cleared first.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 52, 52);
    gradient.setColorAt(0, QColor(0xAF, 0x52, 0xDE));
    gradient.setColorAt(1, QColor(0xFF, 0x95, 0x00));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 52, 52), 16, 16);
    const QPixmap symbol =
        Symbols::tinted(u"paintpalette.fill", Qt::white, Qt::white).pixmap(24, 24, QIcon::Normal, QIcon::On);
    // A 24-point symbol in a 52-point tile leaves (52 - 24) / 2 = 14 points around it. The source
    // rectangle is symbol.rect(), in the pixmap's own pixels, because the icon may deliver more
    // than 24 of them.
    painter.drawPixmap(QRectF(14, 14, 24, 24), symbol, symbol.rect());
    return tile;
}

QWidget* titleCard()
{
    auto* card = new QWidget;
    auto* tile = new QLabel(card);
    tile->setPixmap(titleTile());
    auto* name = new QLabel(u"绘匣 Lumora"_s, card);
    name->setObjectName(u"headline"_s);
    auto* line = new QLabel(u"主题工坊 · v1.0.1 · 原生版"_s, card);
    line->setObjectName(u"captionSecondary"_s);
    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(line);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(14);
    layout->addWidget(tile);
    layout->addLayout(text, 1);
    return card;
}

} // namespace

ForgeSettingsView::ForgeSettingsView(PackLibrary& lib, ForgeChannel& channel, CloudClient& cloud,
                                     AppearanceChoice& appearance, QWidget* parent)
    : QWidget(parent)
    , m_lib(lib)
    , m_channel(channel)
    , m_cloud(cloud)
    , m_appearance(appearance)
{
    auto* list = new GroupedList(this);
    list->addSection()->addWidget(titleCard());

    ListSection* workshop = list->addSection(u"工坊"_s);
    m_channelRow = workshop->addRow(u"network", u"更新渠道"_s);
    m_channelRow->setLink(true);
    connect(m_channelRow, &ListRow::clicked, this,
            [this] { open(new ForgeChannelView(m_channel), u"更新渠道"_s); });
    ListRow* updates = workshop->addRow(u"doc.text", u"版本与更新日志"_s);
    updates->setLink(true);
    connect(updates, &ListRow::clicked, this,
            [this] { open(new ForgeUpdateView(m_cloud), u"版本与更新"_s); });

    ListSection* content = list->addSection(u"内容与安全"_s);
    m_packCount = content->addRow(u"square.stack.3d.up", u"主题包总数"_s);
    m_folderCount = content->addRow(u"folder", u"分包数"_s);
    ListRow* docs = content->addRow(u"doc.text", u"文档"_s);
    docs->setLink(true);
    // The channel is read at the click, not when the tab is built, so the documents page gets the
    // one chosen by then.
    connect(docs, &ListRow::clicked, this,
            [this] { open(new DocsView(m_channel.channel(), m_cloud), u"文档"_s); });
    ListRow* security = content->addRow(u"shield.lefthalf.filled", u"安全桥与签名"_s);
    security->setLink(true);
    connect(security, &ListRow::clicked, this,
            [this] { open(new ForgeSecurityView(m_showSecret), u"安全桥与签名"_s); });

    // lookRow() creates m_look, which the redraw() at the end of the constructor writes to, so
    // this has to come before it.
    list->addSection(u"外观"_s)->addWidget(lookRow());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);

    connect(&m_lib, &PackLibrary::packsChanged, this, &ForgeSettingsView::redraw);
    connect(&m_lib, &PackLibrary::foldersChanged, this, &ForgeSettingsView::redraw);
    connect(&m_channel, &ForgeChannel::channelChanged, this, &ForgeSettingsView::redraw);
    connect(&m_appearance, &AppearanceChoice::choiceChanged, this, &ForgeSettingsView::redraw);
    redraw();
}

// Builds the look box with a failure line under it, hidden at first. The enum value travels as
// item data, so the entries can be reordered without touching the code that reads a pick or
// selects the stored choice.
QWidget* ForgeSettingsView::lookRow()
{
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(14, 8, 14, 8);
    auto* line = new QHBoxLayout;
    auto* title = new QLabel(u"外观"_s, row);
    title->setObjectName(u"rowTitle"_s);
    m_look = new QComboBox(row);
    m_look->setAccessibleName(u"外观"_s);
    title->setBuddy(m_look);
    m_look->addItem(u"跟随系统"_s, QVariant::fromValue(AppearanceChoice::Choice::System));
    m_look->addItem(u"浅色"_s, QVariant::fromValue(AppearanceChoice::Choice::Light));
    m_look->addItem(u"深色"_s, QVariant::fromValue(AppearanceChoice::Choice::Dark));
    line->addWidget(title, 1);
    line->addWidget(m_look);
    column->addLayout(line);
    m_lookProblem = new QLabel(u"无法保存这个选择，下次启动时不会保留"_s, row);
    m_lookProblem->setObjectName(u"captionFailure"_s);
    m_lookProblem->setWordWrap(true);
    m_lookProblem->hide();
    column->addWidget(m_lookProblem);
    // setChoice() answers false when the choice could not be kept, and the line then appears. A
    // later pick that succeeds hides it again.
    connect(m_look, &QComboBox::activated, this, [this](int index) {
        m_lookProblem->setVisible(
            !m_appearance.setChoice(m_look->itemData(index).value<AppearanceChoice::Choice>()));
    });
    return row;
}

void ForgeSettingsView::redraw()
{
    // Any channel other than "preview" is shown as Stable here, while the picker in
    // ForgeChannelView selects nothing for an unknown value.
    m_channelRow->setValue(m_channel.channel() == u"preview"_s ? u"Preview"_s : u"Stable"_s);
    m_packCount->setValue(QString::number(m_lib.packs().size()));
    m_folderCount->setValue(QString::number(m_lib.folders().size()));
    const QSignalBlocker quiet(m_look);
    m_look->setCurrentIndex(m_look->findData(QVariant::fromValue(m_appearance.choice())));
}

// Takes over `page`, which the callers create without a parent: it goes to the stack, or is
// deleted here when there is no stack to hold it, as it would leak otherwise.
void ForgeSettingsView::open(QWidget* page, const QString& title)
{
    if (NavigationStack* stack = NavigationStack::of(this)) {
        stack->popToRoot(); // beside the list, what was open before gives way
        stack->push(page, title);
    } else
        delete page;
}

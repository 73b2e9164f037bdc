/*
 * Controls the LAN upload server and shows its state: address and QR code, a start and stop
 * button, the count and result of uploads, and the devices that sent them. The view keeps no state
 * of its own about the server. The button only asks it to start or stop, and the server's signals
 * then lead to redraw, or to redrawDevices for the device rows. The constructor builds the blocks
 * from top to bottom and calls both once at the end, when the widgets they write to exist.
 */
#include "LANImportView.h"

#include "core/lan/LANServer.h"
#include "core/lan/QrCode.h"
#include "gui/kit/ElidedLabel.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/ScrollPage.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/TextLabel.h"
#include "gui/kit/UiColours.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Black on white with its quiet zone, whole pixels per module so that no edge blurs.
QPixmap qrPixmap(const QString& text, qreal ratio)
{
    // Text that cannot be encoded gives a null pixmap, which redraw takes as a reason to hide the
    // code and its hint.
    const std::optional<QrCode> code = QrCode::encode(text);
    if (!code)
        return {};
    // The quiet zone lies on both sides, so it counts twice.
    const int side = code->size() + 2 * QrCode::quietZone;
    // Aims at 168 logical pixels, rounded to a whole number per module. For a side of 33 modules
    // at ratio 1, 168 / 33 is about 5.1, so 5 pixels each and an image 165 wide; at ratio 2 it is
    // 10 each and 330 wide. The minimum of 1 keeps the image from being empty.
    const int scale = std::max(1, int(std::lround(168 * ratio / side)));
    QImage image(side * scale, side * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->size(); ++y) {
        for (int x = 0; x < code->size(); ++x) {
            if (code->dark(x, y))
                painter.fillRect((x + QrCode::quietZone) * scale, (y + QrCode::quietZone) * scale, scale,
                                 scale, Qt::black);
        }
    }
    // Painting must be finished before the image is converted.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Makes the 330 pixels of a ratio 2 screen take up 165 logical ones, so the code looks equally
    // large on either screen.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

LANImportView::LANImportView(LANServer& lan, QWidget* parent)
    : QWidget(parent)
    , m_lan(lan)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(22);
    column->setContentsMargins(20, 20, 20, 20);

    auto* symbol = new QLabel(content);
    symbol->setPixmap(Symbols::tinted(u"network", UiColours::purple, UiColours::purple)
                          .pixmap(56, 56, QIcon::Normal, QIcon::On));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    column->addWidget(centredLabel(u"局域网导入"_s, u"title2Bold"_s, content));
    column->addWidget(centredLabel(
        u"开启后，在同一 WiFi 下的电脑浏览器打开下面的地址，即可直接上传 .themepack 主题包到本机绘匣。"_s,
        u"subheadlineSecondary"_s, content));

    column->addLayout(addressBlock(content));

    m_button = new QPushButton(content);
    m_button->setObjectName(u"prominentButton"_s);
    connect(m_button, &QPushButton::clicked, this, &LANImportView::toggle);
    column->addWidget(m_button);

    column->addWidget(statusBlock(content));
    column->addWidget(devicesBlock(content));

    m_failure = centredLabel(QString(), u"captionFailure"_s, content);
    column->addWidget(m_failure);

    column->addWidget(helpBox(content));
    column->addStretch();

    // In a wide window the page keeps a readable width, centred.
    content->setMaximumWidth(720);
    auto* page = new QWidget;
    auto* centred = new QHBoxLayout(page);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollPage(page, this));

    connect(&m_lan, &LANServer::runningChanged, this, &LANImportView::redraw);
    connect(&m_lan, &LANServer::uploadedCountChanged, this, &LANImportView::redraw);
    connect(&m_lan, &LANServer::lastUploadChanged, this, &LANImportView::redraw);
    connect(&m_lan, &LANServer::failureChanged, this, &LANImportView::redraw);
    // Device rows are rebuilt on their own signal only, so a new count or message does not replace
    // the buttons in them.
    connect(&m_lan, &LANServer::devicesChanged, this, &LANImportView::redrawDevices);
    redraw();
    redrawDevices();
}

// The address, its QR code and the hint under it.
QVBoxLayout* LANImportView::addressBlock(QWidget* content)
{
    auto* block = new QVBoxLayout;
    block->setSpacing(8);
    block->addWidget(centredLabel(u"访问地址"_s, u"captionSecondary"_s, content));
    m_address = centredLabel(QString(), u"lanAddress"_s, content);
    // Lets the address be selected and copied with the mouse.
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    block->addWidget(m_address);
    m_qr = new QLabel(content);
    m_qr->setObjectName(u"lanQrCode"_s);
    m_qr->setAlignment(Qt::AlignCenter);
    m_qr->setAccessibleName(u"访问地址的二维码"_s);
    m_qr->setToolTip(u"用手机相机扫描，打开上传页面"_s);
    block->addWidget(m_qr);
    m_qrHint = centredLabel(u"用手机相机扫描二维码，直接打开上传页面"_s, u"captionSecondary"_s, content);
    block->addWidget(m_qrHint);
    return block;
}

// While it runs: a dot, how many files came, and what the last one did.
QWidget* LANImportView::statusBlock(QWidget* content)
{
    m_status = new QWidget(content);
    auto* statusColumn = new QVBoxLayout(m_status);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    auto* statusRow = new QHBoxLayout;
    auto* dot = new QLabel(m_status);
    dot->setObjectName(u"runningDot"_s);
    dot->setFixedSize(9, 9);
    m_count = centredLabel(QString(), u"subheadline"_s, m_status);
    m_count->setWordWrap(false);
    statusRow->addStretch();
    statusRow->addWidget(dot);
    statusRow->addWidget(m_count);
    statusRow->addStretch();
    statusColumn->addLayout(statusRow);
    m_outcome = new ElidedLabel(u"captionSecondary"_s, m_status);
    m_outcome->setAlignment(Qt::AlignCenter);
    statusColumn->addWidget(m_outcome);
    return m_status;
}

QWidget* LANImportView::devicesBlock(QWidget* content)
{
    m_devices = new QWidget(content);
    auto* column = new QVBoxLayout(m_devices);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(centredLabel(u"上传过的设备"_s, u"captionSecondary"_s, m_devices));
    // The rows have a layout of their own, so redrawDevices can empty it without touching the
    // caption above.
    m_deviceRows = new QVBoxLayout;
    m_deviceRows->setSpacing(6);
    column->addLayout(m_deviceRows);
    return m_devices;
}

void LANImportView::redrawDevices()
{
    // Later, not now: this may run inside a click of one of their buttons.
    while (QLayoutItem* item = m_deviceRows->takeAt(0)) {
        // Hidden at once, because the deletion waits for the event loop and the old row would
        // otherwise stay on screen beside the new ones.
        item->widget()->hide();
        item->widget()->deleteLater();
        // The layout gives up an item it hands out with takeAt, so the item is freed here; it does
        // not own the widget.
        delete item;
    }
    for (const DeviceShares::Device& device : m_lan.devices()) {
        auto* row = new QWidget(m_devices);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* what = new ElidedLabel(u"subheadline"_s, row);
        what->setFullText(
            u"%1 · %2 次上传 · %3 个主题"_s.arg(device.name).arg(device.uploads).arg(device.themes));
        line->addWidget(what, 1);
        // A device with no theme ids left keeps its row and its counts, but the button reads as
        // already taken back and is disabled.
        auto* takeBack = new QPushButton(device.ids.isEmpty() ? u"已撤回"_s : u"撤回"_s, row);
        takeBack->setAccessibleName(u"撤回 %1 上传的主题"_s.arg(device.name));
        takeBack->setToolTip(u"从主题库删除这台设备本次上传的全部主题（可撤销）"_s);
        takeBack->setEnabled(!device.ids.isEmpty());
        // The click comes long after this loop has ended, so the handler holds its own copy of the
        // name, which is what the server takes a device back by.
        const QString name = device.name;
        connect(takeBack, &QPushButton::clicked, this,
                [this, name] { showSaveFailure(this, m_lan.takeBack(name)); });
        line->addWidget(takeBack);
        m_deviceRows->addWidget(row);
    }
    m_devices->setVisible(!m_lan.devices().isEmpty());
}

QWidget* LANImportView::helpBox(QWidget* content)
{
    auto* help = new QWidget(content);
    help->setObjectName(u"helpBox"_s);
    // Makes the plain widget paint the background its style sheet rule gives it.
    help->setAttribute(Qt::WA_StyledBackground);
    auto* helpColumn = new QVBoxLayout(help);
    helpColumn->setSpacing(6);
    auto* helpTitle = new QLabel(u"ⓘ 使用方法"_s, help);
    helpTitle->setObjectName(u"headline"_s);
    helpColumn->addWidget(helpTitle);
    auto* steps = new QLabel(
        u"1. 确保电脑与 iPhone/iPad 在同一局域网\n2. 点「开启局域网服务」\n3. 电脑浏览器打开上面的地址\n"
        "4. 选择主题包上传，自动进入主题库"_s,
        help);
    steps->setObjectName(u"subheadlineSecondary"_s);
    steps->setTextFormat(Qt::PlainText);
    steps->setWordWrap(true);
    helpColumn->addWidget(steps);
    return help;
}

// Reads the label, so the result is the address as last drawn, also while the server is stopped.
QString LANImportView::address() const
{
    return m_address->text();
}

// Changes nothing on screen itself: the button and status follow when the server's signals reach
// redraw.
void LANImportView::toggle()
{
    if (m_lan.running())
        m_lan.stop();
    else
        m_lan.start();
}

void LANImportView::redraw()
{
    const bool running = m_lan.running();
    const QString address = u"http://%1:%2"_s.arg(m_lan.localIP()).arg(m_lan.port());
    // Redraw also runs for upload counts and messages, so the code is encoded again only when the
    // address has changed or there is no pixmap yet. After a failed encoding the pixmap is still
    // null, so the next redraw tries again.
    if (address != m_address->text() || m_qr->pixmap().isNull()) {
        m_address->setText(address);
        m_qr->setPixmap(qrPixmap(address, devicePixelRatioF()));
    }
    m_qr->setVisible(running && !m_qr->pixmap().isNull());
    // Asks whether the code would show once this view does. A plain isVisible would be false
    // during the first redraw in the constructor, and the hint would stay hidden.
    m_qrHint->setVisible(m_qr->isVisibleTo(this));
    m_button->setText(running ? u"关闭局域网服务"_s : u"开启局域网服务"_s);
    m_button->setIcon(
        Symbols::tinted(running ? u"stop.circle.fill" : u"play.circle.fill", Qt::white, Qt::white));
    // The style sheet picks the colour by this property, and a changed property takes effect only
    // after the button is unpolished and polished again.
    m_button->setProperty("tint", running ? u"red"_s : u"purple"_s);
    m_button->style()->unpolish(m_button);
    m_button->style()->polish(m_button);

    m_status->setVisible(running);
    m_count->setText(u"服务运行中 · 已接收 %1 个文件"_s.arg(m_lan.uploadedCount()));
    m_outcome->setFullText(m_lan.lastUpload());
    m_outcome->setVisible(!m_lan.lastUpload().isEmpty());
    // A start that failed is worth seeing while the server is stopped.
    m_failure->setText(m_lan.failure());
    m_failure->setVisible(!running && !m_lan.failure().isEmpty());
}

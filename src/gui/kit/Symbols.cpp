#include "Symbols.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

struct SymbolEntry {
    QStringView symbol;
    QStringList themeNames;
    QStyle::StandardPixmap fallback;
};

const QList<SymbolEntry>& entries()
{
    static const QList<SymbolEntry> table = {
        {u"square.stack.3d.up.fill", {u"folder"_s, u"inode-directory"_s}, QStyle::SP_DirIcon},
        {u"code", {u"text-x-script"_s, u"accessories-text-editor"_s}, QStyle::SP_FileIcon},
        {u"network", {u"network-workgroup"_s, u"network-wired"_s}, QStyle::SP_DriveNetIcon},
        {u"gearshape.fill", {u"preferences-system"_s, u"emblem-system"_s}, QStyle::SP_ComputerIcon},
        {u"doc.text", {u"text-x-generic"_s, u"x-office-document"_s}, QStyle::SP_FileIcon},
        {u"number", {u"format-justify-left"_s}, QStyle::SP_FileDialogInfoView},
        {u"arrow.triangle.2.circlepath", {u"view-refresh"_s}, QStyle::SP_BrowserReload},
        {u"folder", {u"folder"_s}, QStyle::SP_DirIcon},
        {u"square.stack.3d.up", {u"view-list"_s, u"folder"_s}, QStyle::SP_FileDialogListView},
        {u"shield.lefthalf.filled", {u"security-high"_s, u"changes-prevent"_s}, QStyle::SP_VistaShield},
        {u"checkmark.seal.fill", {u"emblem-default"_s, u"emblem-ok"_s}, QStyle::SP_DialogApplyButton},
        {u"lock.fill", {u"changes-prevent"_s, u"system-lock-screen"_s}, QStyle::SP_VistaShield},
        {u"key", {u"dialog-password"_s}, QStyle::SP_DialogYesButton},
        {u"paintpalette.fill", {u"applications-graphics"_s, u"preferences-desktop-color"_s}, QStyle::SP_DesktopIcon},
        {u"info.circle", {u"dialog-information"_s, u"help-about"_s}, QStyle::SP_MessageBoxInformation},
        {u"play.circle.fill", {u"media-playback-start"_s}, QStyle::SP_MediaPlay},
        {u"stop.circle.fill", {u"media-playback-stop"_s}, QStyle::SP_MediaStop},
        {u"square.and.arrow.down.on.square", {u"document-import"_s, u"document-open"_s}, QStyle::SP_DialogOpenButton},
        {u"paperplane.fill", {u"document-send"_s, u"mail-send"_s}, QStyle::SP_ArrowForward},
        {u"plus", {u"list-add"_s}, QStyle::SP_FileDialogNewFolder},
        {u"trash", {u"edit-delete"_s, u"user-trash"_s}, QStyle::SP_TrashIcon},
        {u"ellipsis.circle", {u"open-menu"_s, u"view-more"_s}, QStyle::SP_TitleBarMenuButton},
        {u"plus.square.on.square", {u"list-add"_s, u"document-new"_s}, QStyle::SP_FileDialogNewFolder},
        {u"chevron.left.forwardslash.chevron.right", {u"text-x-script"_s, u"text-html"_s}, QStyle::SP_FileIcon},
        {u"square.and.arrow.down", {u"document-save"_s}, QStyle::SP_DialogSaveButton},
        {u"paintbrush", {u"applications-graphics"_s, u"draw-brush"_s}, QStyle::SP_DesktopIcon},
        {u"plus.circle.fill", {u"list-add"_s}, QStyle::SP_FileDialogNewFolder},
        {u"folder.badge.plus", {u"folder-new"_s}, QStyle::SP_FileDialogNewFolder},
        {u"arrow.right.circle", {u"go-next"_s}, QStyle::SP_ArrowForward},
        {u"eye", {u"view-visible"_s, u"document-print-preview"_s}, QStyle::SP_FileDialogContentsView},
        {u"circle.lefthalf.filled", {u"preferences-desktop-theme"_s, u"color-management"_s}, QStyle::SP_DesktopIcon},
        {u"square.and.arrow.up", {u"document-export"_s, u"document-save-as"_s}, QStyle::SP_DialogSaveButton},
        {u"magnifyingglass", {u"edit-find"_s, u"system-search"_s}, QStyle::SP_FileDialogContentsView},
        {u"square.and.pencil", {u"document-edit"_s, u"accessories-text-editor"_s}, QStyle::SP_FileDialogDetailedView},
    };
    return table;
}

QPixmap silhouette(const QIcon& icon, const QColor& color, int size)
{
    // Built-in fallbacks come in small sizes only.
    QPixmap pixmap = icon.pixmap(size, size);
    if (pixmap.width() < size)
        pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

} // namespace

namespace Symbols {

QIcon icon(QStringView symbol)
{
    for (const SymbolEntry& entry : entries()) {
        if (entry.symbol != symbol)
            continue;
        for (const QString& name : entry.themeNames) {
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
        }
        const QIcon fallback = QApplication::style()->standardIcon(entry.fallback);
        // Some standard icons exist on other platforms only.
        return fallback.availableSizes().isEmpty() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon) : fallback;
    }
    return {};
}

QIcon tinted(QStringView symbol, const QColor& on, const QColor& off)
{
    const QIcon base = icon(symbol);
    QIcon result;
    for (int size : {24, 48, 64}) {
        result.addPixmap(silhouette(base, on, size), QIcon::Normal, QIcon::On);
        result.addPixmap(silhouette(base, off, size), QIcon::Normal, QIcon::Off);
    }
    return result;
}

} // namespace Symbols

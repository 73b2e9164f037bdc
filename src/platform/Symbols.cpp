/*
 * Finds the icon for a symbol name in a fixed table and can recolour it as a flat shape. The
 * lookup takes the first of the row's names that the icon theme has, then the style's standard
 * icon; a symbol outside the table gives a null icon. tinted runs the same lookup once and paints
 * the result for the on and off states in each size.
 */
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
    // SourceIn takes the colour from the fill and keeps the pixmap's alpha as a mask: clear pixels
    // stay clear, and soft edges stay soft.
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
        return QApplication::style()->standardIcon(entry.fallback);
    }
    return {};
}

QIcon tinted(QStringView symbol, const QColor& on, const QColor& off)
{
    const QIcon base = icon(symbol);
    QIcon result;
    // Several sizes let QIcon serve a request from a near one instead of scaling a single pixmap
    // far.
    for (int size : {24, 48, 64}) {
        result.addPixmap(silhouette(base, on, size), QIcon::Normal, QIcon::On);
        result.addPixmap(silhouette(base, off, size), QIcon::Normal, QIcon::Off);
    }
    return result;
}

} // namespace Symbols

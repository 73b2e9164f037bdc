/*
 * Renders an SVG file as a single-coloured pixmap of the requested size and keeps the result in
 * the application-wide pixmap cache. paint() and pixmap() both go through scaledPixmap, which
 * picks the colour from the state and mode, looks up the cache and draws only on a miss.
 */
#include "SymbolIconEngine.h"

#include "Look.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

SymbolIconEngine::SymbolIconEngine(QString file, QColor on, QColor off)
    : m_file(std::move(file))
    , m_on(std::move(on))
    , m_off(std::move(off))
{
}

void SymbolIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // A rect of 16 by 16 on a device with ratio 2 asks for 32 by 32 pixels, drawn back into the 16
    // by 16 rect.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap((QSizeF(rect.size()) * scale).toSize(), mode, state, scale));
}

QPixmap SymbolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

// QIcon asks for the size in device pixels, already multiplied by the scale.
QPixmap SymbolIconEngine::scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    if (pixels.isEmpty())
        return {};
    // Named colours follow the look, also for icons made before it changed.
    QColor colour = Look::shown(state == QIcon::On ? m_on : m_off);
    // Multiplying keeps a colour's own transparency: an alpha of 0.5 becomes 0.175.
    if (mode == QIcon::Disabled)
        colour.setAlphaF(colour.alphaF() * 0.35f);
    // The key holds all that shapes the result. The scale belongs in it because the pixmap stores
    // its ratio, and the colour is the resolved one, so a changed look misses the old entries.
    const QString cacheKey = u"symbol:%1:%2:%3x%4@%5"_s.arg(m_file, colour.name(QColor::HexArgb))
                                 .arg(pixels.width())
                                 .arg(pixels.height())
                                 .arg(scale);
    QPixmap pixmap;
    if (!QPixmapCache::find(cacheKey, &pixmap)) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(m_file).render(&painter);
        // SourceIn keeps the coverage of the drawing and replaces its colours, so those in the SVG
        // do not matter.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
        painter.end();
        pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(scale);
        QPixmapCache::insert(cacheKey, pixmap);
    }
    // The local copy is returned, so the icon shows even if the cache did not keep it.
    return pixmap;
}

QSize SymbolIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    // Square, and as large as asked: the drawing scales.
    const int side = std::min(size.width(), size.height());
    // A request of 40 by 24 gives 24 by 24.
    return {side, side};
}

QList<QSize> SymbolIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
}

QIconEngine* SymbolIconEngine::clone() const
{
    return new SymbolIconEngine(m_file, m_on, m_off);
}

QString SymbolIconEngine::key() const
{
    return u"LumoraSymbol"_s;
}

bool SymbolIconEngine::isNull()
{
    return m_file.isEmpty();
}

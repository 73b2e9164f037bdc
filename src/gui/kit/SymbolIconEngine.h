#pragma once

#include <QColor>
#include <QIconEngine>

// One of our SVG symbols in one colour, drawn afresh for each size and screen scale, so that it
// is crisp at any of them; the checked state may have a colour of its own, and a disabled
// control shows it faded.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString file, QColor on, QColor off);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    QString m_file;
    QColor m_on;
    QColor m_off;
};

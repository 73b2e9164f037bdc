#pragma once

#include "core/palette/PaletteLines.h"

#include <QPlainTextEdit>

// The palette as text, with a swatch in the margin beside each line whose value is a colour and,
// after each line the parser skips, the reason in a muted colour. Checked again as the user types.
// Clicking a swatch opens a colour picker; the colour picked replaces the value in the syntax it
// was written in, as one step of the text's undo.
class PaletteEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PaletteEditor(const QString& text, QWidget* parent = nullptr);

    const QList<PaletteLines::Line>& lines() const { return m_lines; }
    // Where the swatch of a line is drawn, in the editor's coordinates; empty without one.
    QRect swatchRect(int line) const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class PaletteMargin;
    void recheck();
    void paintMargin(QPaintEvent* event);
    // The swatch's or the mark's place in the margin.
    QRect markBox(const class QTextBlock& block) const;
    void pickColour(int line);
    int marginWidth() const;
    // The line at a point of the viewport, or -1.
    int lineAt(QPoint point) const;

    QWidget* m_margin;
    QList<PaletteLines::Line> m_lines;
};

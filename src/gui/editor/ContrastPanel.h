#pragma once

#include "model/ThemePack.h"

#include <QWidget>

class QGridLayout;
class QLabel;

// The contrast of the preview page's text, light and dark side by side: a ratio and a verdict
// for each pair. An empty dark palette falls back to the light one, as the preview does.
class ContrastPanel : public QWidget {
    Q_OBJECT

public:
    explicit ContrastPanel(QWidget* parent = nullptr);

    void setPalettes(const Palette& light, const Palette& dark);
    // The text of one cell, e.g. "4.48:1 AA" or "—"; for tests and for accessibility.
    QString cellText(int pair, Appearance appearance) const;

private:
    QGridLayout* m_grid;
    QList<QLabel*> m_cells; // pair by pair: light, dark
};

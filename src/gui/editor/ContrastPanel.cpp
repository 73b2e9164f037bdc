#include "ContrastPanel.h"

#include "kit/UiColors.h"
#include "palette/ContrastCheck.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QLabel* label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QColor verdictColour(const QString& verdict)
{
    if (verdict == u"AAA"_s || verdict == u"AA"_s)
        return UiColors::green.darker(130);
    if (verdict == u"未达标"_s)
        return UiColors::red;
    return UiColors::secondaryText;
}

} // namespace

ContrastPanel::ContrastPanel(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(u"contrastPanel"_s);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(4);
    m_grid->addWidget(label(u"浅色"_s, this), 0, 1);
    m_grid->addWidget(label(u"深色"_s, this), 0, 2);
    const QList<ContrastCheck::Pair> pairs = ContrastCheck::previewPairs({});
    for (int row = 0; row < pairs.size(); ++row) {
        m_grid->addWidget(label(pairs[row].label, this), row + 1, 0);
        for (int column = 1; column <= 2; ++column) {
            QLabel* cell = label({}, this);
            cell->setObjectName(u"contrastCell"_s);
            m_grid->addWidget(cell, row + 1, column);
            m_cells.append(cell);
        }
    }
    m_grid->setColumnStretch(0, 1);
}

void ContrastPanel::setPalettes(const Palette& light, const Palette& dark)
{
    const QList<ContrastCheck::Pair> lightPairs = ContrastCheck::previewPairs(light);
    const QList<ContrastCheck::Pair> darkPairs = ContrastCheck::previewPairs(dark.isEmpty() ? light : dark);
    for (int row = 0; row < lightPairs.size(); ++row) {
        for (int side = 0; side < 2; ++side) {
            const ContrastCheck::Pair& pair = side == 0 ? lightPairs[row] : darkPairs[row];
            QLabel* cell = m_cells[row * 2 + side];
            const QString verdict = ContrastCheck::verdict(pair);
            cell->setText(pair.ratio ? ContrastCheck::ratioText(pair) + u' ' + verdict : verdict);
            QPalette colours = cell->palette();
            colours.setColor(QPalette::WindowText, verdictColour(verdict));
            cell->setPalette(colours);
        }
    }
}

QString ContrastPanel::cellText(int pair, Appearance appearance) const
{
    const QLabel* cell = m_cells.value(pair * 2 + int(appearance));
    return cell ? cell->text() : QString();
}

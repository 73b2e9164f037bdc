/*
 * Shows how well the colour pairs of a theme's preview contrast, one row a pair with a light and a
 * dark column, and offers a fix beside a pair that falls short. The constructor builds the whole
 * grid once; setPalettes then only rewrites the texts, colours and buttons in it. Both work on two
 * flat lists, the cells and the fix buttons, which share one index: row * 2 + side. The panel
 * changes no palette itself: a click only emits fixRequested with the row and the side.
 */
#include "ContrastPanel.h"

#include "core/palette/ColourVision.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/ContrastFix.h"
#include "core/palette/PaletteReferences.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QLabel* label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so that a "<" in a string is shown as it stands and not taken for markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// How the stylesheet colours a verdict.
QString verdictKind(const QString& verdict)
{
    if (verdict == u"AAA"_s || verdict == u"AA"_s)
        return u"pass"_s;
    if (verdict == u"未达标"_s)
        return u"fail"_s;
    // Neither passed nor failed, as for a verdict this function does not know.
    return u"none"_s;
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
    // The empty palette serves only for the labels and the number of rows. setPalettes walks its
    // own pairs over the cells made here, so previewPairs must give the same pairs in the same
    // order for every palette.
    const QList<ContrastCheck::Pair> pairs = ContrastCheck::previewPairs(Palette());
    for (int row = 0; row < pairs.size(); ++row) {
        // The names wrap, so that the panel fits a narrow sheet.
        QLabel* name = label(pairs[row].label, this);
        name->setWordWrap(true);
        m_grid->addWidget(name, row + 1, 0);
        for (int column = 1; column <= 2; ++column) {
            auto* place = new QWidget(this);
            auto* line = new QHBoxLayout(place);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(6);
            QLabel* cell = label({}, place);
            cell->setObjectName(u"contrastCell"_s);
            line->addWidget(cell);
            auto* fix = new QToolButton(place);
            fix->setObjectName(u"fixButton"_s);
            fix->setText(u"修正"_s);
            fix->setAutoRaise(true);
            fix->setCursor(Qt::PointingHandCursor);
            // Rows keep their height whether a fix shows or not.
            QSizePolicy keep = fix->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            fix->setSizePolicy(keep);
            fix->hide();
            const auto side = column == 1 ? Appearance::Light : Appearance::Dark;
            // Row and side are captured by value, since the loop has moved on by the time of a
            // click.
            connect(fix, &QToolButton::clicked, this, [this, row, side] { Q_EMIT fixRequested(row, side); });
            line->addWidget(fix);
            line->addStretch(1);
            m_grid->addWidget(place, row + 1, column);
            // Light is appended before dark, row by row: the dark cell of row 3 is at 3 * 2 + 1 =
            // 7.
            m_cells.append(cell);
            m_fixes.append(fix);
        }
    }
    m_simulated = label({}, this);
    m_simulated->setObjectName(u"simulatedNote"_s);
    m_simulated->setWordWrap(true);
    m_simulated->hide();
    m_grid->addWidget(m_simulated, int(pairs.size()) + 1, 0, 1, 3);
    m_grid->setColumnStretch(0, 1);
}

void ContrastPanel::setPalettes(const Palette& light, const Palette& dark)
{
    const Palette& darkSide = dark.isEmpty() ? light : dark;
    // All the panel shows comes of the preview's variables and what they refer to: a key typed
    // elsewhere in a palette of thousands changes nothing here, and a fix's search is not run again.
    std::array<QString, 2> inputs;
    for (int side = 0; side < 2; ++side) {
        inputs[side] = side == 1 && dark.isEmpty() ? u"\x3"_s : QString();
        for (const QString& name : ContrastCheck::previewVariables)
            inputs[side] += PaletteReferences::inputsOf(side == 0 ? light : darkSide, name);
    }
    if (m_inputs && *m_inputs == inputs)
        return;
    // Empty on the first call, so that both sides are worked out then.
    const std::optional<std::array<QString, 2>> before = std::exchange(m_inputs, inputs);
    const QList<ContrastCheck::Pair> lightPairs = ContrastCheck::previewPairs(light);
    const QList<ContrastCheck::Pair> darkPairs = ContrastCheck::previewPairs(darkSide);
    for (int side = 0; side < 2; ++side) {
        // With a dark palette present, an edit to the light one leaves the dark buttons as they
        // are. Without one, the dark inputs are drawn from the light palette and change with it.
        if (before && before->at(side) == inputs[side])
            continue;
        const Palette& palette = side == 0 ? light : darkSide;
        const QList<qsizetype> failing = ContrastFix::failing(palette);
        for (int row = 0; row < lightPairs.size(); ++row) {
            QToolButton* fix = m_fixes[row * 2 + side];
            // The row number also indexes ContrastFix's variables, targets and failing list, so
            // their order must be that of previewPairs.
            const QString name = ContrastFix::variableOf(row);
            const bool below = m_offersFixes && failing.contains(row);
            const QString why = below ? ContrastFix::whyNotFixable(palette, row) : QString();
            // A pair that no lightness mends says so, and why, where its fix would be.
            fix->setVisible(below);
            fix->setEnabled(why.isEmpty());
            fix->setText(why.isEmpty() ? u"修正"_s : u"无法修正"_s);
            fix->setToolTip(why.isEmpty() ? u"调整 %1 的亮度，使它达到 %2:1"_s.arg(
                                                name, QString::number(ContrastFix::targets[row]))
                                          : why);
            fix->setAccessibleName(why.isEmpty() ? u"修正 %1"_s.arg(name) : u"无法修正 %1"_s.arg(name));
            fix->setAccessibleDescription(why);
        }
    }
    for (int row = 0; row < lightPairs.size(); ++row) {
        for (int side = 0; side < 2; ++side) {
            const ContrastCheck::Pair& pair = side == 0 ? lightPairs[row] : darkPairs[row];
            QLabel* cell = m_cells[row * 2 + side];
            const QString verdict = ContrastCheck::verdict(pair);
            cell->setText(pair.ratio ? ContrastCheck::ratioText(pair) + u' ' + verdict : verdict);
            // The application's stylesheet colours it by this property.
            cell->setProperty("verdict", verdictKind(verdict));
            // A stylesheet rule that selects by property is not applied again when the property
            // changes; polishing anew makes the new colour show.
            cell->style()->unpolish(cell);
            cell->style()->polish(cell);
        }
    }
    const QStringList simulated =
        m_listsSimulated ? ColourVision::belowTargetWhenSimulated(light, dark) : QStringList();
    m_simulated->setText(u"色觉模拟下未达标：\n"_s + simulated.join(u'\n'));
    m_simulated->setVisible(!simulated.isEmpty());
}

QString ContrastPanel::simulatedText() const
{
    // isHidden asks about the note's own flag, so the text is also given while the panel itself is
    // not on screen.
    return m_simulated->isHidden() ? QString() : m_simulated->text();
}

QString ContrastPanel::cellText(int pair, Appearance appearance) const
{
    // Relies on Light being 0 and Dark 1, as the cells are laid out. An index out of range yields
    // a null pointer, hence an empty text.
    const QLabel* cell = m_cells.value(pair * 2 + int(appearance));
    return cell ? cell->text() : QString();
}

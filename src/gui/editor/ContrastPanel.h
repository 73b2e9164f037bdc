#pragma once

#include "core/model/ThemePack.h"

#include <QWidget>

#include <array>
#include <optional>

class QGridLayout;
class QLabel;

// The contrast of the preview page's text, light and dark side by side: a ratio and a verdict
// for each pair. An empty dark palette falls back to the light one, as the preview does. A pair
// below its target (see ContrastFix) that a change of lightness can mend offers "修正"; one that
// none can says why.
class ContrastPanel : public QWidget {
    Q_OBJECT

public:
    explicit ContrastPanel(QWidget* parent = nullptr);

    void setPalettes(const Palette& light, const Palette& dark);
    // Where a fix can be applied (the editor), "修正" shows; elsewhere only the verdicts.
    void setOffersFixes(bool offers)
    {
        m_offersFixes = offers;
        m_inputs.reset(); // drawn anew by the next setPalettes
    }
    // Under the verdicts, the pairs that fall below target only for readers with a colour-vision
    // deficiency (see ColourVision); off where the palettes given are already simulated.
    void setListsSimulated(bool lists)
    {
        m_listsSimulated = lists;
        m_inputs.reset();
    }
    QString simulatedText() const;
    // The text of one cell, e.g. "4.48:1 AA" or "—"; for tests and for accessibility.
    QString cellText(int pair, Appearance appearance) const;
    // The "修正" of a cell: hidden where there is nothing to mend; "无法修正", disabled, with the
    // reason as its tooltip where no lightness mends the pair.
    class QToolButton* fixButton(int pair, Appearance appearance) const
    {
        return m_fixes.value(pair * 2 + int(appearance));
    }

Q_SIGNALS:
    void fixRequested(int pair, Appearance appearance);

private:
    QGridLayout* m_grid;
    QList<QLabel*> m_cells;            // pair by pair: light, dark
    QList<class QToolButton*> m_fixes; // the same
    QLabel* m_simulated;
    bool m_offersFixes = false;
    // What each side was last drawn from (see setPalettes).
    std::optional<std::array<QString, 2>> m_inputs;
    bool m_listsSimulated = true;
};

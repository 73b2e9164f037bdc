#pragma once

#include "core/model/ThemePack.h"

#include "gui/kit/SheetDialog.h"

class ListSection;
class PackLibrary;
class QComboBox;
class QLabel;

// "与其他主题比较…": the theme against another of the library, in the terms of ThemeDiff: per
// mode the variables added, removed or changed (with swatches and ΔE) and the contrast verdicts
// that changed, then the other fields.
class ThemeCompareView : public SheetDialog {
    Q_OBJECT

public:
    ThemeCompareView(PackLibrary& lib, ThemePack pack, QWidget* parent);

    QComboBox* otherChoice() const { return m_other; }
    QString summary() const;
    // Each section's rows as shown, "浅色：--ink #1C1F24 → #333333（ΔE 0.083）" and the like.
    QStringList shownLines() const { return m_shown; }

private:
    void redraw();

    PackLibrary& m_lib;
    ThemePack m_pack;
    QList<qsizetype> m_places; // of the themes offered, in the library
    QComboBox* m_other;
    QLabel* m_summary;
    QList<ListSection*> m_sections; // light, dark, other fields
    QStringList m_shown;
};

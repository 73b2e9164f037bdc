#pragma once

#include "ThemeDraft.h"

#include "app/SheetDialog.h"

#include <optional>

class PackLibrary;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class SegmentedControl;
class ThemePreviewView;

// The theme editor sheet: fields, both palettes as text (one at a time), extra CSS and a preview.
class PackEditorView : public SheetDialog {
    Q_OBJECT

public:
    // No theme: a new one.
    PackEditorView(PackLibrary& lib, const std::optional<ThemePack>& theme, QWidget* parent);

    // The theme as the fields now describe it, signed.
    ThemePack composedTheme() const;
    int mode() const;
    void setMode(int mode);

    void save();
    ThemePreviewView* openPreview();

private:
    ThemeDraft draft() const;

    PackLibrary& m_lib;
    ThemePack m_pack;
    QLineEdit* m_name;
    QLineEdit* m_author;
    QLineEdit* m_description;
    SegmentedControl* m_mode;
    QLabel* m_paletteLabel;
    QStackedWidget* m_palettes;
    QPlainTextEdit* m_lightText;
    QPlainTextEdit* m_darkText;
    QPlainTextEdit* m_extraCSS;
};

#pragma once

#include "core/library/ThemeDraft.h"

#include "gui/kit/SheetDialog.h"

#include <functional>
#include <optional>

class ContrastPanel;
class MiniBoardWebView;
class PackLibrary;
class PaletteEditor;
class PreviewPair;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QHBoxLayout;
class QTimer;
class QVBoxLayout;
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
    Appearance appearance() const;
    void setAppearance(Appearance appearance);

    void save();
    // Closing with unsaved changes asks first: save, discard, or stay.
    void reject() override;
    bool hasChanges() const;
    PaletteEditor* paletteEditor(Appearance appearance) const
    {
        return appearance == Appearance::Light ? m_lightText : m_darkText;
    }
    ContrastPanel* contrastPanel() const { return m_contrast; }
    ThemePreviewView* openPreview();
    // "从主色生成…": what it makes, once used, sets those variables in both palette texts.
    class ThemeGeneratorView* openGenerator();
    // "从图片生成…": the same sheet, asking first for a picture to take the seed from.
    class ThemeGeneratorView* openGeneratorFromPicture();
    // How a picture is chosen; a file dialog unless a test sets another.
    void setPicturePicker(std::function<QString(QWidget*)> pick) { m_pickPicture = std::move(pick); }
    // In a wide sheet, the preview of both palettes beside the fields, following what is typed;
    // null until the sheet has been wide.
    MiniBoardWebView* livePreview(Appearance appearance) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addPalettes(QVBoxLayout* column, QWidget* content, const ThemeDraft& start);
    void addContrastBlock(QVBoxLayout* column, QWidget* content);
    // Rewrites the line of the variable the pair's fix changes, as one edit the text's own undo
    // takes back.
    void fixPair(int pair, Appearance appearance);
    // "补全浅色" / "补全深色": the shown palette drawn from the other one (ModeCompletion), as one
    // edit its undo takes back; asked first when the shown one misses no variable of the other.
    void completeShownMode();
    ThemeDraft draft() const;
    void arrange();
    void updateLivePreview();

    PackLibrary& m_lib;
    ThemePack m_pack;
    ThemeDraft m_start; // as opened, for telling unsaved changes
    QLineEdit* m_name;
    QLineEdit* m_author;
    QLineEdit* m_description;
    SegmentedControl* m_switch;
    QLabel* m_paletteLabel;
    QPushButton* m_complete;
    QStackedWidget* m_palettes;
    PaletteEditor* m_lightText;
    PaletteEditor* m_darkText;
    // The palettes as their texts last read.
    Palette m_parsedLight;
    Palette m_parsedDark;
    ContrastPanel* m_contrast;
    QWidget* m_contrastBlock;
    QPlainTextEdit* m_extraCSS;
    QVBoxLayout* m_column;
    QHBoxLayout* m_sides;        // the fields' column, and the live preview's when wide
    QWidget* m_beside = nullptr; // the live preview's column
    PreviewPair* m_live = nullptr;
    QTimer* m_typing;
    bool m_wide = false;
    std::function<QString(QWidget*)> m_pickPicture; // empty: the generator's own dialog
};

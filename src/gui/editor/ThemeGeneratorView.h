#pragma once

#include "core/colour/CssColour.h"
#include "core/palette/PictureColours.h"
#include "core/palette/ThemeGenerator.h"

#include "gui/kit/SheetDialog.h"

#include <functional>

class ContrastPanel;
class MiniBoardWebView;
class PreviewPair;
class QCheckBox;
class QColorDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

// "从主色生成": a seed colour, typed or picked, and beside it the light and dark palettes made from
// it (see ThemeGenerator) as pages with their contrast. "使用" accepts the sheet; the palettes are
// then `generated()`. Wide, the picker sits in the sheet; narrow, "选取颜色…" opens it on its own,
// and the preview follows it there too. "再来一个" moves to the next variation of the seed
// (ThemeGenerator::variationSeed), at the same targets. "从图片取色…" reads a picture off the window's thread
// and shows its seeds (PictureColours) as swatches; choosing one makes it the seed.
class ThemeGeneratorView : public SheetDialog {
    Q_OBJECT

public:
    ThemeGeneratorView(const CssColour& seed, QWidget* parent);

    // How a picture is chosen: a file dialog unless a test sets another.
    using FilePicker = std::function<QString(QWidget* parent)>;
    void setFilePicker(FilePicker pick) { m_pickFile = std::move(pick); }
    // Asks for a picture and shows its seeds once read; the first becomes the seed.
    void choosePicture();
    // The swatches of the picture's seeds, best first; empty before a picture is read.
    QList<QPushButton*> pictureSwatches() const { return m_swatches; }
    // "正在读取图片…", what was read, or why not.
    QString pictureText() const;

    const ThemeGenerator::Result& generated() const { return m_generated; }
    QLineEdit* seedField() const { return m_seedField; }
    QCheckBox* keepSeedBox() const { return m_keepSeed; }
    ContrastPanel* contrastPanel() const { return m_contrast; }
    MiniBoardWebView* preview(Appearance appearance) const;
    // What the seed kept as --blue cannot meet; empty when it is not shown.
    QString unmetText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildControls(QWidget* content);
    QWidget* buildPreviewColumn(QWidget* content);
    // `typed`: the field keeps what was typed. A seed not from "再来一个" starts its variations anew.
    void setSeed(const CssColour& seed, bool typed = false, bool variation = false);
    void nextVariation();
    void seedTyped();
    void regenerate();
    void arrange();
    void showPictureSeeds(const QString& file, const Result<QList<PictureColours::Seed>>& seeds);

    CssColour m_seed;
    CssColour m_variationBase; // the seed the variations move from
    int m_variation = 0;       // the last shown; 0 is the base itself
    CssColour m_beforePicking; // put back when the picker on its own is cancelled
    ThemeGenerator::Result m_generated;
    QLineEdit* m_seedField;
    QLabel* m_seedSwatch;
    QLabel* m_seedProblem;
    QPushButton* m_pickButton;
    QColorDialog* m_picker;
    QCheckBox* m_keepSeed;
    QLabel* m_unmet;
    PreviewPair* m_pages;
    ContrastPanel* m_contrast;
    QVBoxLayout* m_controls;
    QHBoxLayout* m_sides;
    QWidget* m_previewColumn;
    QTimer* m_settle;
    FilePicker m_pickFile;
    QLabel* m_pictureNote;
    QHBoxLayout* m_swatchRow;
    QList<QPushButton*> m_swatches;
    quint64 m_pictureRead = 0; // the latest read asked for; an older one that lands is dropped
    bool m_wide = false;
    bool m_arranged = false;
};

#pragma once

#include "core/colour/ColourSpace.h"
#include "core/model/ThemePack.h"

#include "gui/kit/SheetDialog.h"

class ContrastPanel;
class MiniBoardWebView;
class PackLibrary;
class SegmentedControl;

// A sheet showing a composed theme as a page, light or dark, as anyone or as a reader with a
// colour-vision deficiency sees it, that can also keep it.
class ThemePreviewView : public SheetDialog {
    Q_OBJECT

public:
    ThemePreviewView(PackLibrary& lib, ThemePack pack, QWidget* parent);

    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);
    ColourSpace::Vision vision() const { return m_vision; }
    // The page and the contrast block get the palettes as seen with `vision`.
    void setVision(ColourSpace::Vision vision);
    MiniBoardWebView* webView() const { return m_web; }
    ContrastPanel* contrastPanel() const { return m_contrast; }

    // "保存到主题库": a new entry through the file import, then the sheet closes.
    void saveToLibrary();

private:
    void redraw();

    PackLibrary& m_lib;
    ThemePack m_pack;
    Appearance m_appearance = Appearance::Light;
    ColourSpace::Vision m_vision = ColourSpace::Vision::Typical;
    SegmentedControl* m_switch;
    class QComboBox* m_visionChoice;
    MiniBoardWebView* m_web;
    ContrastPanel* m_contrast;
};

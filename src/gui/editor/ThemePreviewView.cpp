/*
 * Shows one theme pack as a live page with its contrast figures and can store it in the library.
 * The two switches at the top feed setAppearance and setVision, which record the choice, bring the
 * control into line and end in redraw, as does a change in the library. redraw derives a simulated
 * copy for the page and the contrast panel, while m_pack stays as it was given and is what
 * saveToLibrary hands on.
 */
#include "ThemePreviewView.h"

#include "ContrastPanel.h"
#include "MiniBoardWebView.h"
#include "core/library/PackLibrary.h"
#include "core/library/ThemeDraft.h"
#include "core/palette/ColourVision.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/SegmentedControl.h"
#include "gui/kit/Symbols.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The base class is initialised before the members, so pack.name is read for the title before pack
// is moved from. The library is held by reference and must outlive the sheet.
ThemePreviewView::ThemePreviewView(PackLibrary& lib, ThemePack pack, QWidget* parent)
    : SheetDialog(u"预览 · "_s + pack.name, parent)
    , m_lib(lib)
    , m_pack(std::move(pack))
{
    connect(addTrailingButton(u"完成"_s), &QPushButton::clicked, this, &QDialog::accept);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);
    column->setContentsMargins(16, 12, 16, 16);
    m_switch = new SegmentedControl({u"浅色"_s, u"深色"_s}, content);
    m_switch->setAccessibleName(u"外观"_s);
    // The segment's index is cast straight to Appearance, so the order of the labels must follow
    // the enum's values.
    connect(m_switch, &SegmentedControl::currentChanged, this,
            [this](int index) { setAppearance(Appearance(index)); });
    m_visionChoice = new QComboBox(content);
    m_visionChoice->setAccessibleName(u"色觉模拟"_s);
    for (ColourSpace::Vision vision : ColourVision::all)
        m_visionChoice->addItem(
            vision == ColourSpace::Vision::Typical ? u"常规色觉"_s : u"模拟"_s + ColourVision::name(vision));
    // Connected only after the items are in: adding the first item moves the current index from -1
    // to 0, and the signal would run setVision and redraw before m_web and m_contrast exist. The
    // items follow ColourVision::all, so an item's index is also the index into that array.
    connect(m_visionChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { setVision(ColourVision::all[index]); });
    auto* switches = new QHBoxLayout;
    switches->addWidget(m_switch, 1);
    switches->addWidget(m_visionChoice);
    column->addLayout(switches);

    auto* frame = new QFrame(content);
    frame->setObjectName(u"previewFrame"_s);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    // Built from the pack directly, without redraw: the starting state is light and typical
    // vision.
    m_web = new MiniBoardWebView(m_pack, m_appearance, frame);
    frameLayout->addWidget(m_web);
    column->addWidget(frame, 1);

    m_contrast = new ContrastPanel(content);
    m_contrast->setPalettes(m_pack.light, m_pack.dark);
    column->addWidget(m_contrast);

    auto* save = new QPushButton(Symbols::tinted(u"square.and.arrow.down", Qt::white, Qt::white),
                                 u"保存到主题库"_s, content);
    save->setObjectName(u"prominentButton"_s);
    connect(save, &QPushButton::clicked, this, &ThemePreviewView::saveToLibrary);
    column->addWidget(save);
    setContent(content);

    // Every redraw loads the page again, as the library's changes redraw the screen.
    connect(&m_lib, &PackLibrary::packsChanged, this, &ThemePreviewView::redraw);
}

void ThemePreviewView::setAppearance(Appearance appearance)
{
    m_appearance = appearance;
    m_switch->setCurrent(int(appearance));
    redraw();
}

void ThemePreviewView::setVision(ColourSpace::Vision vision)
{
    // Stored before the combo box is touched. When called from code, setCurrentIndex emits and
    // enters this method once more with the same vision; the index is then unchanged, nothing is
    // emitted and it ends there.
    m_vision = vision;
    const auto at = std::find(std::begin(ColourVision::all), std::end(ColourVision::all), vision);
    m_visionChoice->setCurrentIndex(int(at - std::begin(ColourVision::all)));
    redraw();
}

void ThemePreviewView::saveToLibrary()
{
    // The accept passed here closes the sheet as the "完成" button does.
    closeOnceSaved(this, m_lib, saveCopyToLibrary(m_lib, m_pack), [this] { accept(); });
}

void ThemePreviewView::redraw()
{
    // What is kept is the theme itself; only what is shown is seen otherwise.
    const ThemePack seen = ColourVision::simulated(m_pack, m_vision);
    m_web->showTheme(seen, m_appearance);
    // Simulations are listed only for typical vision; with another one chosen, the palettes passed
    // next are already simulated.
    m_contrast->setListsSimulated(m_vision == ColourSpace::Vision::Typical);
    m_contrast->setPalettes(seen.light, seen.dark);
}

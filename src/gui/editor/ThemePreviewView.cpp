#include "ThemePreviewView.h"

#include "ContrastPanel.h"
#include "MiniBoardWebView.h"
#include "kit/SaveFailure.h"
#include "kit/SegmentedControl.h"
#include "kit/Symbols.h"
#include "library/PackLibrary.h"
#include "palette/ThemeDraft.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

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
    connect(m_switch, &SegmentedControl::currentChanged, this,
            [this](int index) { setAppearance(Appearance(index)); });
    column->addWidget(m_switch);

    auto* frame = new QFrame(content);
    frame->setObjectName(u"previewFrame"_s);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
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

void ThemePreviewView::saveToLibrary()
{
    if (saveCopyToLibrary(m_lib, m_pack))
        accept();
    else
        showSaveFailure(this, m_lib.message());
}

void ThemePreviewView::redraw()
{
    m_web->showTheme(m_pack, m_appearance);
}

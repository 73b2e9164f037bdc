/*
 * Lays out a light and a dark column of equal width, each a caption over a framed web page, and
 * keeps both pages so that showTheme can load another theme into them without rebuilding the
 * widgets.
 */
#include "PreviewPair.h"

#include "MiniBoardWebView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PreviewPair::PreviewPair(const ThemePack& theme, int minimumPageHeight, QWidget* parent)
    : QWidget(parent)
{
    auto* pair = new QHBoxLayout(this);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(12);
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
        auto* side = new QVBoxLayout;
        side->setSpacing(6);
        auto* caption = new QLabel(appearance == Appearance::Light ? u"浅色"_s : u"深色"_s, this);
        caption->setObjectName(u"sectionHeader"_s);
        side->addWidget(caption);
        auto* frame = new QFrame(this);
        frame->setObjectName(u"previewFrame"_s);
        // The minimum height is set on the frame, which also takes the column's spare height; the
        // caption keeps its own.
        frame->setMinimumHeight(minimumPageHeight);
        auto* frameLayout = new QVBoxLayout(frame);
        // One pixel on each side keeps the page from covering the frame's edge.
        frameLayout->setContentsMargins(1, 1, 1, 1);
        auto* web = new MiniBoardWebView(theme, appearance, frame);
        frameLayout->addWidget(web);
        side->addWidget(frame, 1);
        pair->addLayout(side, 1);
        (appearance == Appearance::Light ? m_light : m_dark) = web;
    }
}

void PreviewPair::showTheme(const ThemePack& theme)
{
    m_light->showBoard(theme, Appearance::Light);
    m_dark->showBoard(theme, Appearance::Dark);
}

#pragma once

#include "core/model/ThemePack.h"

#include <QWidget>

class MiniBoardWebView;

// A theme's board page in light and in dark side by side, each under its caption, as the
// editor and the generator show what is being made.
class PreviewPair : public QWidget {
    Q_OBJECT

public:
    PreviewPair(const ThemePack& theme, int minimumPageHeight, QWidget* parent);

    // Loads both pages afresh for the theme.
    void showTheme(const ThemePack& theme);
    MiniBoardWebView* page(Appearance appearance) const
    {
        return appearance == Appearance::Light ? m_light : m_dark;
    }

private:
    MiniBoardWebView* m_light = nullptr;
    MiniBoardWebView* m_dark = nullptr;
};

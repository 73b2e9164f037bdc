#pragma once

#include "core/model/ThemePack.h"

// The preview page: the palette as variables on the root element, the theme's own CSS, then a
// template. The theme's text goes in as CSS reads it, with every "<" escaped so that it cannot
// end the style element and become page content; the web view that shows it runs no script and
// loads nothing else.
namespace PreviewPage {

const QString& pageHead(); // "<html><head><style>"
const QString& fontRule();
const QString& boardTail(); // the full board, each variable with a fallback
const QString& cardTail();  // one card

// CSS as the text of a style element: "<" written as the escape "\3C ".
QString styleContent(QString css);

// The colours of CSS Color 4 that the preview's engine (Chromium 102) does not draw (lab(),
// lch(), oklab(), oklch(), color()) written as the sRGB hex they stand for, so that the page
// shows what Orvella shows. Only whole functions the colour reader takes are replaced; strings,
// comments and anything else stay as written.
QString engineColours(const QString& css);

QString previewPage(const ThemePack& theme, Appearance appearance, const QString& tail);

} // namespace PreviewPage

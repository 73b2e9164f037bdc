#pragma once

#include "model/ThemePack.h"

// The preview page: the palette as variables on the root element, the theme's own CSS, then a
// template. The theme's text goes in as written; the web view that shows it runs no script and
// loads nothing else.
namespace PreviewPage {

const QString& pageHead();  // "<html><head><style>"
const QString& fontRule();
const QString& boardTail(); // the full board, each variable with a fallback
const QString& cardTail();  // one card

QString previewPage(const ThemePack& theme, Appearance appearance, const QString& tail);

} // namespace PreviewPage

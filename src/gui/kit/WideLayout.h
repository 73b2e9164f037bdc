#pragma once

#include <QWidget>

// From this window width on, the screens use the width: the sections in a sidebar, lists beside
// their detail. Below it, the stacked screens of a narrow window.
namespace WideLayout {

inline constexpr int windowWidth = 900;

inline bool isWide(const QWidget* widget)
{
    return widget->window()->width() >= windowWidth;
}

} // namespace WideLayout

#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The window's sections, in their order: what the tab bar, the sidebar and the 前往 menu show.
namespace Tabs {

enum Tab { Bundles, Editor, LAN, Settings, Count };

struct Entry {
    QString label;
    QStringView symbol;
};

inline const std::array<Entry, Count>& entries()
{
    static const std::array<Entry, Count> all = {{
        {QStringLiteral("主题包"), u"square.stack.3d.up.fill"},
        {QStringLiteral("编辑"), u"code"},
        {QStringLiteral("局域网"), u"network"},
        {QStringLiteral("设置"), u"gearshape.fill"},
    }};
    return all;
}

} // namespace Tabs

#include "ThemeList.h"

#include <algorithm>

ThemeList::ThemeList(const QList<ThemePack>& packs)
{
    m_held.reserve(packs.size());
    for (const ThemePack& pack : packs)
        m_held.append(std::make_shared<const ThemePack>(pack));
}

ThemeList::ThemeList(QList<ThemePack>&& packs)
{
    m_held.reserve(packs.size());
    for (ThemePack& pack : packs)
        m_held.append(std::make_shared<const ThemePack>(std::move(pack)));
    packs.clear();
}

ThemeList::ThemeList(std::initializer_list<ThemePack> packs)
{
    m_held.reserve(qsizetype(packs.size()));
    for (const ThemePack& pack : packs)
        m_held.append(std::make_shared<const ThemePack>(pack));
}

QList<ThemePack> ThemeList::toList() const
{
    return {begin(), end()};
}

void ThemeList::append(ThemePack pack)
{
    m_held.append(std::make_shared<const ThemePack>(std::move(pack)));
}

void ThemeList::prepend(ThemePack pack)
{
    m_held.prepend(std::make_shared<const ThemePack>(std::move(pack)));
}

void ThemeList::replace(qsizetype place, ThemePack pack)
{
    m_held.replace(place, std::make_shared<const ThemePack>(std::move(pack)));
}

bool operator==(const ThemeList& a, const ThemeList& b)
{
    return a.size() == b.size() &&
           std::equal(a.m_held.cbegin(), a.m_held.cend(), b.m_held.cbegin(),
                      [](const ThemeList::Held& x, const ThemeList::Held& y) { return x == y || *x == *y; });
}

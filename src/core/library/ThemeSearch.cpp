/*
 * Trims the query before comparing, so spaces around it do not matter while spaces inside must
 * occur in the field as typed.
 */
#include "ThemeSearch.h"

namespace ThemeSearch {

bool isBlank(QStringView query)
{
    return query.trimmed().isEmpty();
}

bool matches(const ThemePack& pack, QStringView query)
{
    const QStringView text = query.trimmed();
    return text.isEmpty() || pack.name.contains(text, Qt::CaseInsensitive) ||
           pack.author.contains(text, Qt::CaseInsensitive) ||
           pack.packDescription.contains(text, Qt::CaseInsensitive);
}

} // namespace ThemeSearch

/*
 * Both `matches` trim the query and look through the same three fields, so " night " finds what
 * "night" does. Spaces inside the query must match as they are. A field added to one belongs in
 * the other too.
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

bool matches(const StoredPack& pack, QStringView query)
{
    // Each member is read only when the ones before it do not match.
    const QStringView text = query.trimmed();
    return text.isEmpty() || pack.name().contains(text, Qt::CaseInsensitive) ||
           pack.author().contains(text, Qt::CaseInsensitive) ||
           pack.description().contains(text, Qt::CaseInsensitive);
}

} // namespace ThemeSearch

#pragma once

#include "core/base/IdSource.h"
#include "core/model/ThemeList.h"

#include <QSet>

#include <optional>

// Keeps theme ids apart, so that an id always names the one theme a user chose: a theme that
// comes with an id already taken, or with none, gets a fresh one.
class ThemeIds {
public:
    // The ids of `library` among `incoming` are taken from the start; a fresh id is one that
    // `library` does not hold either. The list is shared, not copied.
    ThemeIds(ThemeList library, const QSet<QString>& incoming, IdSource source);
    static QSet<QString> idsOf(const ThemeList& packs);
    static QSet<QString> idsOf(const QList<ThemePack>& packs);

    // `id` while it is free, otherwise a fresh one; from then on it is taken.
    QString take(const QString& id);

private:
    bool libraryHasHash(size_t hash);

    ThemeList m_library;
    IdSource m_source;
    QSet<QString> m_taken;
    int m_lookedFor = 0;
    std::optional<QSet<size_t>> m_libraryHashes; // made when many fresh ids are wanted
};

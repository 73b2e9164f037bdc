#pragma once

#include "ThemeSearchRun.h"

#include "core/model/ThemeList.h"

#include <QAbstractListModel>
#include <QCache>

#include <functional>

class PackLibrary;
struct BundlePlaces;

// Themes of the library as rows for item views, which cope with thousands of them. Which
// themes, and the text at each row's trailing end, are given by the screen.
class PackListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TrailingRole,
        SubtitleRole,
        BadgeRole,  // "重复" on a theme whose content another also has
        SwatchRole, // its colours (ThemeSwatches)
    };

    // Whether to show a theme, by the id of the bundle it is in (null when in none). Asked of
    // every theme when the library changes, on a thread of its own when they are many.
    using Filter = std::function<bool(const QString* bundle)>;
    using Text = std::function<QString(const StoredPack&)>;

    // All themes of the library, in library order, unless `filter` picks others. `trailing` and
    // `subtitle` give the texts beside and below each name.
    PackListModel(PackLibrary& library, Text trailing, Text subtitle = {}, Filter filter = {},
                  QObject* parent = nullptr);

    // "明/暗 " and the sizes of both palettes, as rows of themes show them.
    static QString paletteCounts(const StoredPack& pack);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The theme of a row, read in whole when first asked for: a row shows only what its stored
    // theme tells without that.
    const ThemePack& pack(int row) const { return m_packs.at(m_rows.at(row)); }
    const StoredPack& stored(int row) const { return m_packs.stored(m_rows.at(row)); }
    // Where the themes of these rows are in the library's list now; a row whose theme has since
    // moved or gone is left out.
    QList<qsizetype> places(const QModelIndexList& rows) const;
    QStringList ids(const QModelIndexList& rows) const;
    // Whether the theme of any of these rows is in a bundle, asked as a choice of thousands
    // changes: by place, reading no id but where a bundle's may be.
    bool anyInABundle(const QList<int>& rows) const;

    // Rows drag as the ids of their themes.
    static inline const QString mimeType = QStringLiteral("application/x-lumora-theme-ids");
    static QStringList idsFrom(const QMimeData& data);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Keeps only the themes that match (ThemeSearch); in a long list the rows stay as they were
    // until a search on a thread of its own ends (ThemeSearchRun).
    void setSearch(const QString& query);
    // Whether such a search, or the filter's walk before it, is still under way.
    bool searchRunning() const { return m_pickRun.running() || m_searchRun.running(); }
    // Reads the library again; the library's change signals do this by themselves, once per
    // turn of the event loop however many changes came.
    void refresh();

private:
    void scheduleRefresh();
    void search();
    static QList<int> picked(const ThemeList& packs, const BundlePlaces& inBundles, const Filter& filter);

    PackLibrary& m_library;
    Text m_trailing;
    Text m_subtitle;
    Filter m_filter;
    QString m_search;
    bool m_refreshPending = false;
    // The library's own list, shared rather than copied, and the places in it of the rows.
    ThemeList m_packs;
    QList<int> m_rows;
    // The library's list as last read, and the places in it that the filter takes: what a search
    // looks through, read again only when the library changes.
    ThemeList m_read;
    QList<int> m_candidates;
    // The colours of rows drawn lately: read from a theme's JSON without keeping the theme, so
    // that scrolling through a large library does not read it all into memory.
    mutable QCache<const StoredPack*, QStringList> m_swatches{4096};
    // Last: stopped before the rest goes.
    ThreadRun<QList<int>> m_pickRun;
    ThemeSearchRun m_searchRun;
};

#pragma once

#include "model/ThemePack.h"

#include <QAbstractListModel>

#include <functional>

class PackLibrary;

// Themes of the library as rows for item views, which cope with thousands of them. Which
// themes, and the text at each row's trailing end, are given by the screen.
class PackListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, TrailingRole, SubtitleRole };

    using Filter = std::function<QList<ThemePack>(const PackLibrary&)>;
    using Trailing = std::function<QString(const ThemePack&)>;

    // All themes of the library, in library order, unless `filter` picks others.
    PackListModel(PackLibrary& library, Trailing trailing, Filter filter = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const ThemePack& pack(int row) const { return m_packs.at(row); }
    // Reads the library again; the library's change signals do this by themselves.
    void refresh();

private:
    PackLibrary& m_library;
    Trailing m_trailing;
    Filter m_filter;
    QList<ThemePack> m_packs;
};

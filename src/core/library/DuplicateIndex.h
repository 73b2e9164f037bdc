#pragma once

#include "core/model/ThemeList.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

// Which themes of the library have the same content as another (see ThemeDuplicates), kept for
// the list they were found in: asked of another list, they are found again, at once or on a
// thread of their own. Lives on the library's thread.
class DuplicateIndex : public QObject {
    Q_OBJECT

public:
    // `current`: the library's themes as they are now.
    explicit DuplicateIndex(std::function<const ThemeList&()> current, QObject* parent = nullptr);
    // Waits for a scan under way.
    ~DuplicateIndex() override;

    // The groups of the themes as they are now, found now when not known.
    const QList<QList<qsizetype>>& groups();
    // Whether the theme at this place is in a group, without waiting: nothing until a scan of the themes as
    // they are now, which this starts, has ended; `found` tells when.
    std::optional<bool> known(qsizetype place);
    // The same themes, held over new JSON (ThemeList::adopt): what was found in `before` holds
    // for `after`, place for place.
    void adopted(const ThemeList& before, const ThemeList& after);

Q_SIGNALS:
    void found();

private:
    struct Scan;
    struct Found {
        ThemeList of; // the list they were found in, kept so that it cannot be mistaken
        QList<QList<qsizetype>> groups;
        QSet<qsizetype> places;
    };

    void keep(ThemeList of, QList<QList<qsizetype>> groups);
    void scan();
    void takeScan();

    std::function<const ThemeList&()> m_current;
    std::optional<Found> m_found;
    std::unique_ptr<Scan> m_scan;
};

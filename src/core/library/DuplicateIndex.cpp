/*
 * Groups themes of equal content and keeps the groups with the list they were found in, so that
 * isSharedWith can tell whether they still hold. groups() computes on the spot when they do not,
 * while known() starts a scan on a thread and answers later. The worker reads and writes only its
 * Scan; takeScan, handed back to this object, joins it and moves the result into m_found.
 */
#include "DuplicateIndex.h"
#include "core/base/ThreadHandover.h"

#include "ThemeDuplicates.h"

#include "core/platform/ThreadPriority.h"

#include <thread>

struct DuplicateIndex::Scan {
    ThemeList of;
    QList<QList<qsizetype>> groups;
    std::thread thread;
};

DuplicateIndex::DuplicateIndex(std::function<const ThemeList&()> current, QObject* parent)
    : QObject(parent)
    , m_current(std::move(current))
{
}

DuplicateIndex::~DuplicateIndex()
{
    // A std::thread destroyed while joinable ends the program, and the worker still uses `this` to
    // post its result.
    if (m_scan)
        m_scan->thread.join();
}

const QList<QList<qsizetype>>& DuplicateIndex::groups()
{
    const ThemeList& packs = m_current();
    if (!m_found || !m_found->of.isSharedWith(packs))
        keep(packs, ThemeDuplicates::groups(packs));
    return m_found->groups;
}

std::optional<bool> DuplicateIndex::known(qsizetype place)
{
    if (m_found && m_found->of.isSharedWith(m_current()))
        return m_found->places.contains(place);
    scan();
    return std::nullopt;
}

void DuplicateIndex::adopted(const ThemeList& before, const ThemeList& after)
{
    // Without this the next isSharedWith would fail and the same groups would be searched for
    // again.
    if (m_found && m_found->of.isSharedWith(before))
        m_found->of = after;
}

void DuplicateIndex::keep(ThemeList of, QList<QList<qsizetype>> groups)
{
    Found found{std::move(of), std::move(groups), {}};
    // Groups {0, 4} and {2, 7} give the places {0, 2, 4, 7}, so known() needs one set lookup.
    for (const QList<qsizetype>& group : std::as_const(found.groups))
        for (qsizetype place : group)
            found.places.insert(place);
    m_found = std::move(found);
}

void DuplicateIndex::scan()
{
    if (m_scan)
        return; // what it finds is looked at when it ends
    m_scan = std::make_unique<Scan>();
    // The scan holds its own list, which takeScan later compares with the current one to see
    // whether the result is out of date.
    m_scan->of = m_current();
    // Joined by takeScan, or by the destructor.
    m_scan->thread = std::thread([this, scan = m_scan.get()] {
        giveWayToTheWindow();
        scan->groups = ThemeDuplicates::groups(scan->of);
        ThreadHandover::post(this, [this] { takeScan(); });
    });
}

void DuplicateIndex::takeScan()
{
    // Taken out of m_scan first: the scan() below returns at once while m_scan is set, and no new
    // scan would start.
    const std::unique_ptr<Scan> scan = std::move(m_scan);
    scan->thread.join();
    if (!scan->of.isSharedWith(m_current()))
        return this->scan(); // the themes changed meanwhile
    keep(std::move(scan->of), std::move(scan->groups));
    Q_EMIT found();
}

/*
 * Keeps the undo and redo stacks in step with the library and with the disk. Signals from the
 * library drive it: a new step is recorded, a finished save prunes the kept copies of the stacks,
 * and a refused one brings back the copy that matches the disk. Undo and redo ask the library to
 * restore a state first and move the step only if that succeeds.
 */
#include "LibraryHistory.h"

using namespace Qt::StringLiterals;

namespace {

// The themes a step alone keeps: its list before, unless that is the list after too.
qsizetype keptThemes(const LibraryStep& step)
{
    return step.before.packs.isSharedWith(step.after.packs) ? 0 : step.before.packs.size();
}

} // namespace

LibraryHistory::LibraryHistory(PackLibrary& library, QObject* parent, qsizetype themeBudget)
    : QObject(parent)
    , m_library(library)
    , m_themeBudget(themeBudget)
{
    connect(&library, &PackLibrary::stepTaken, this, &LibraryHistory::record);
    connect(&library, &PackLibrary::changesSaved, this, &LibraryHistory::saved);
    connect(&library, &PackLibrary::changesTakenBack, this, &LibraryHistory::takeBack);
    // Files the empty stacks under the current change, so that a refusal of the very first step
    // has a state to return to.
    keep();
}

QString LibraryHistory::undoName() const
{
    return canUndo() ? m_undo.constLast().name : QString();
}

QString LibraryHistory::redoName() const
{
    return canRedo() ? m_redo.constLast().name : QString();
}

Outcome LibraryHistory::undo()
{
    if (!canUndo())
        return Outcome::done();
    const LibraryStep& step = m_undo.constLast();
    const Outcome restored = m_library.restore(step.before, step.parts, u"已撤销 "_s + step.name);
    if (!restored)
        return restored;
    // `step` refers into `m_undo`, so it must not be used after this move.
    m_redo.append(m_undo.takeLast());
    keep();
    Q_EMIT changed();
    return restored;
}

Outcome LibraryHistory::redo()
{
    if (!canRedo())
        return Outcome::done();
    const LibraryStep& step = m_redo.constLast();
    const Outcome restored = m_library.restore(step.after, step.parts, u"已重做 "_s + step.name);
    if (!restored)
        return restored;
    m_undo.append(m_redo.takeLast());
    keep();
    Q_EMIT changed();
    return restored;
}

void LibraryHistory::record(const LibraryStep& step)
{
    m_undo.append(step);
    // The undone steps led on from a state that this new step has replaced.
    m_redo.clear();
    ++m_recorded;
    forgetBeyondBudget();
    keep();
    Q_EMIT changed();
}

void LibraryHistory::forgetBeyondBudget()
{
    // With a budget of 250,000, three steps keeping 100,000 themes each come to 300,000;
    // forgetting the oldest leaves 200,000, and the loop stops.
    qsizetype kept = 0;
    for (const LibraryStep& step : std::as_const(m_undo))
        kept += keptThemes(step);
    // The newest step stays, whatever it keeps: it is the one most likely taken back.
    while (m_undo.size() > 1 && (m_undo.size() > depth || kept > m_themeBudget))
        kept -= keptThemes(m_undo.takeFirst());
}

void LibraryHistory::keep()
{
    m_kept.insert(m_library.lastChange(), {m_undo, m_redo});
}

void LibraryHistory::saved(quint64 change)
{
    // Only the newest state on disk can be gone back to.
    auto onDisk = m_kept.upperBound(change);
    if (onDisk == m_kept.begin())
        return;
    // With copies under 3, 5 and 8, a save of change 6 drops 3 and leaves 5, the newest one not
    // after it.
    m_kept.erase(m_kept.begin(), std::prev(onDisk));
}

void LibraryHistory::takeBack(quint64 change)
{
    auto after = m_kept.upperBound(change);
    if (after != m_kept.begin()) {
        const Stacks& onDisk = *std::prev(after);
        m_undo = onDisk.undo;
        m_redo = onDisk.redo;
    }
    // Copies of refused changes go too, or a later save could take them for the state on disk.
    m_kept.erase(after, m_kept.end());
    Q_EMIT changed();
}

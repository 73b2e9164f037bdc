#include "LibraryHistory.h"

using namespace Qt::StringLiterals;

namespace {

// The themes a step alone keeps: its list before, unless that is the list after too.
qsizetype keptThemes(const LibraryStep& step)
{
    return step.before.packs.constData() == step.after.packs.constData() ? 0 : step.before.packs.size();
}

} // namespace

LibraryHistory::LibraryHistory(PackLibrary& library, QObject* parent, qsizetype themeBudget)
    : QObject(parent)
    , m_library(library)
    , m_themeBudget(themeBudget)
{
    connect(&library, &PackLibrary::stepTaken, this, &LibraryHistory::record);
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
    m_redo.append(m_undo.takeLast());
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
    Q_EMIT changed();
    return restored;
}

void LibraryHistory::record(const LibraryStep& step)
{
    m_undo.append(step);
    m_redo.clear();
    forgetBeyondBudget();
    Q_EMIT changed();
}

void LibraryHistory::forgetBeyondBudget()
{
    qsizetype kept = 0;
    for (const LibraryStep& step : std::as_const(m_undo))
        kept += keptThemes(step);
    // The newest step stays, whatever it keeps: it is the one most likely taken back.
    while (m_undo.size() > 1 && (m_undo.size() > depth || kept > m_themeBudget))
        kept -= keptThemes(m_undo.takeFirst());
}

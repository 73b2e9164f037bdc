#include "LibraryHistory.h"

using namespace Qt::StringLiterals;

LibraryHistory::LibraryHistory(PackLibrary& library, QObject* parent)
    : QObject(parent)
    , m_library(library)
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
    if (m_undo.size() > depth)
        m_undo.removeFirst();
    m_redo.clear();
    Q_EMIT changed();
}

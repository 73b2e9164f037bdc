#pragma once

#include "PackLibrary.h"

#include <QObject>

// Undo and redo of the library's changes, for as long as its owner lives. Each step taken back
// or made again is one save of the state the step recorded; the library only changes through
// its operations, so the state on hand is always the one the next step left. When the disk
// refuses a change and the library goes back to what the disk holds, so do the steps.
class LibraryHistory : public QObject {
    Q_OBJECT

public:
    // Steps that changed themes keep the whole list of themes as it was (the themes themselves
    // are shared); beyond `themeBudget` themes kept that way, the oldest steps are forgotten.
    static constexpr qsizetype defaultThemeBudget = 250'000; // some 64 MB
    explicit LibraryHistory(PackLibrary& library, QObject* parent = nullptr,
                            qsizetype themeBudget = defaultThemeBudget);

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    // The step that undo or redo would take, as a menu names it; empty when there is none.
    QString undoName() const;
    QString redoName() const;

    // Done with "已撤销 …" / "已重做 …"; when the disk refuses, the step stays where it was.
    Outcome undo();
    Outcome redo();

    // How many steps were ever recorded: it grows with each change that undo can take back, and
    // not with an undo or a redo.
    quint64 stepsRecorded() const { return m_recorded; }

    // The oldest steps are forgotten beyond this many.
    static constexpr qsizetype depth = 100;

Q_SIGNALS:
    void changed();

private:
    struct Stacks {
        QList<LibraryStep> undo;
        QList<LibraryStep> redo;
    };

    void record(const LibraryStep& step);
    void forgetBeyondBudget();
    // The steps as they stand after the library's latest change, kept until that change is on
    // disk or taken back.
    void keep();
    void saved(quint64 change);
    void takeBack(quint64 change);

    PackLibrary& m_library;
    qsizetype m_themeBudget;
    QList<LibraryStep> m_undo;
    QList<LibraryStep> m_redo;
    quint64 m_recorded = 0;
    // By change: the newest one on disk, and every later one.
    QMap<quint64, Stacks> m_kept;
};

#pragma once

#include "core/base/Outcome.h"
#include "core/library/PackLibrary.h"

#include <QMessageBox>
#include <QPointer>

#include <functional>

// Tells the user that a change was not made, over the sheet or screen that asked for it (a sheet
// stays open with what was typed). The text is the outcome's, which may quote a name: plain
// text. Returns whether the change was made; a cancelled one is no failure to tell.
inline bool showSaveFailure(QWidget* parent, const Outcome& outcome)
{
    if (outcome || outcome.failure == Outcome::Failure::Cancelled)
        return bool(outcome);
    // Refused (a palette past a limit, a full library) is not "nothing changed", which reads as
    // if there had been nothing to save: what was asked was not saved.
    const bool refused =
        outcome.failure == Outcome::Failure::Refused || outcome.failure == Outcome::Failure::Full;
    const QString title = refused ? QStringLiteral("未能保存") : QStringLiteral("保存失败");
    auto* box = new QMessageBox(QMessageBox::Warning, title, outcome.text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

// For a sheet that closes once its change is on disk: a refusal now is shown over the sheet, and
// the sheet stays open with what was typed, as it does when the disk refuses the save when it
// lands (which the window tells, see PackLibrary::saveFailed); `saved` runs once the change is
// on disk. The sheet takes no input until then, so that it is not applied twice.
inline void closeOnceSaved(QWidget* sheet, PackLibrary& library, const Outcome& outcome,
                           std::function<void()> saved)
{
    if (!showSaveFailure(sheet, outcome))
        return;
    sheet->setEnabled(false);
    library.whenSaved([sheet = QPointer(sheet), saved = std::move(saved)](const Outcome& landed) {
        if (!sheet)
            return;
        sheet->setEnabled(true);
        if (landed)
            saved();
    });
}

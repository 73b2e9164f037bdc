#pragma once

#include "core/base/Outcome.h"

#include <QMessageBox>

// Tells the user that a change was not made, over the sheet or screen that asked for it (a sheet
// stays open with what was typed). The text is the outcome's, which may quote a name: plain
// text. Returns whether the change was made; a cancelled one is no failure to tell.
inline bool showSaveFailure(QWidget* parent, const Outcome& outcome)
{
    if (outcome || outcome.failure == Outcome::Failure::Cancelled)
        return bool(outcome);
    const QString title = outcome.failure == Outcome::Failure::Refused ? QStringLiteral("没有更改")
                                                                       : QStringLiteral("保存失败");
    auto* box = new QMessageBox(QMessageBox::Warning, title, outcome.text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

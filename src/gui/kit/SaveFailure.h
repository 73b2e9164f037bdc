#pragma once

#include <QMessageBox>

// Tells the user that a change could not be saved, over the sheet that stays open with what
// was typed. `why` is the library's message, which may quote a name: plain text.
inline void showSaveFailure(QWidget* parent, const QString& why)
{
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("保存失败"), why, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

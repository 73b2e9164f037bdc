/*
 * Builds the sheet, wires its signals and returns once it is open, without waiting for an answer.
 * Confirming or Enter runs the caller's apply function on the field's text, and its outcome
 * decides whether the sheet closes.
 */
#include "NameSheet.h"

#include "SaveFailure.h"
#include "SheetDialog.h"
#include "TextLabel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SheetDialog* openNameSheet(QWidget* parent, const NameSheet& ask)
{
    auto* sheet = new SheetDialog(ask.title, parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto* content = new QWidget(sheet);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    auto* field = new QLineEdit(ask.name, content);
    field->setPlaceholderText(u"主题包名称"_s);
    field->setAccessibleName(u"主题包名称"_s);
    // This and the selection come before the signals are connected, so setting up the field never
    // calls `typed`.
    if (ask.maxLength > 0)
        field->setMaxLength(ask.maxLength);
    if (ask.selected)
        field->selectAll();
    column->addWidget(field);
    if (!ask.caption.isEmpty())
        column->addWidget(textLabel(ask.caption, u"captionSecondary"_s, content));
    column->addStretch();
    sheet->setContent(content, SheetDialog::Size::Form);

    QObject::connect(sheet->addLeadingButton(u"取消"_s), &QPushButton::clicked, sheet, &QDialog::reject);
    QPushButton* confirm = sheet->addTrailingButton(ask.confirm);
    const auto empty = [blank = ask.blankIsEmpty, field] {
        return blank ? field->text().trimmed().isEmpty() : field->text().isEmpty();
    };
    const auto follow = [confirm, empty] { confirm->setEnabled(!empty()); };
    QObject::connect(field, &QLineEdit::textChanged, sheet, follow);
    if (ask.typed)
        QObject::connect(field, &QLineEdit::textChanged, sheet, ask.typed);
    // The initial text sends no textChanged, so the button's first state is set by hand.
    follow();
    // What is needed of `ask` is copied, as these slots run after this function has returned and
    // the caller's object may be gone. Enter reaches this without the button, hence its own check
    // for an empty name.
    const auto apply = [sheet, field, empty, apply = ask.apply, library = ask.library] {
        if (empty())
            return;
        const Outcome applied = apply(field->text());
        if (library)
            closeOnceSaved(sheet, *library, applied, [sheet] { sheet->accept(); });
        else if (showSaveFailure(sheet, applied))
            sheet->accept();
    };
    QObject::connect(confirm, &QPushButton::clicked, sheet, apply);
    QObject::connect(field, &QLineEdit::returnPressed, sheet, apply);
    sheet->open();
    return sheet;
}

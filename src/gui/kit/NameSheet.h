#pragma once

#include "core/base/Outcome.h"

#include <QString>

#include <functional>

class PackLibrary;
class QWidget;
class SheetDialog;

// A sheet that asks for one name: a field, an optional caption under it, "取消" and a button
// that applies the name. It stays open with what was typed when applying fails, saying why.
struct NameSheet {
    QString title;
    QString name;              // in the field at first
    QString caption;           // under the field; none when empty
    QString confirm;           // the applying button's text
    bool blankIsEmpty = false; // a name of spaces only counts as empty; otherwise only "" does
    bool selected = false;     // the name is selected, so that typing replaces it
    int maxLength = 0;         // none when 0
    std::function<Outcome(const QString& name)> apply;
    PackLibrary* library = nullptr;                      // given, the sheet closes once the change is on disk
    std::function<void(const QString& name)> typed = {}; // each change of the field
};

// Opens the sheet over `parent`; the button is off while the name is empty, and Enter applies.
SheetDialog* openNameSheet(QWidget* parent, const NameSheet& ask);

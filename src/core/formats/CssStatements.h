#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <utility>

// The statements of a stylesheet, one level at a time, as views into its text: a sheet of
// millions of statements is walked, never held as a list.
namespace CssStatements {

struct Statement {
    QStringView head; // selector or at-rule head, as written
    QStringView body; // between the braces; empty for a statement ending in ';'
    QStringView text; // as written, for the extra CSS
    bool block = false;

    // The head with spaces collapsed.
    QString prelude() const { return head.toString().simplified(); }
};

// Replaces each comment of the sheet by a space, in place; strings stay as written.
void removeComments(QString& css);

// Calls `visit` with each statement of one level in turn: braces and semicolons count outside
// strings and parentheses. In a declaration block the last one needs no ';'.
void forEach(QStringView css, const std::function<void(const Statement&)>& visit,
             bool declarationBlock = false);
// The same until `visit` returns false: false then.
bool forEachUntil(QStringView css, const std::function<bool(const Statement&)>& visit,
                  bool declarationBlock = false);
// Each name: value pair of a declaration block in turn, until `visit` returns false: false then.
bool forEachDeclaration(QStringView body, const std::function<bool(QString name, QString value)>& visit);

// name: value pairs of a declaration block, in order; nested blocks are passed over.
QList<std::pair<QString, QString>> declarations(QStringView body);

} // namespace CssStatements

/*
 * Asks where to save, produces the bytes, writes them and turns the result into a caption. run()
 * calls the chooser first, so content() is not evaluated when the user backs out, and it returns
 * an Outcome whose text show() puts into a label. An empty path is how a chooser tells run() that
 * the user cancelled.
 */
#include "ExportFile.h"

#include "core/library/ThemeExport.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace ExportFile {

QString chooseWithDialog(QWidget* parent, const QString& suggestedName)
{
    // suffix() takes what follows the last dot: "a.b.themepack" gives "themepack", so the filter
    // below reads "*.themepack".
    const QString suffix = QFileInfo(suggestedName).suffix();
    QFileDialog dialog(parent, u"导出"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(u"%1 文件 (*.%1)"_s.arg(suffix));
    dialog.setDefaultSuffix(suffix);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

Outcome run(QWidget* parent, const Chooser& choose, const QString& suggestedName,
            const std::function<QByteArray()>& content)
{
    // An empty Chooser tests false and the real dialog is used; a caller can pass its own to
    // choose a path without one.
    const QString path = (choose ? choose : chooseWithDialog)(parent, suggestedName);
    if (path.isEmpty())
        return Outcome::cancelled();
    if (const Outcome written = ThemeExport::write(path, content()); !written)
        return Outcome::notSaved(u"导出失败：%1"_s.arg(written.text));
    return Outcome::done(u"已导出到 %1"_s.arg(QDir::toNativeSeparators(path)));
}

void show(QLabel* label, const Outcome& outcome)
{
    if (outcome.failure == Outcome::Failure::Cancelled)
        return;
    label->setObjectName(outcome ? u"captionSecondary"_s : u"captionFailure"_s);
    // The style sheet picks its rule by object name, so the label is styled again.
    label->style()->unpolish(label);
    label->style()->polish(label);
    label->setText(outcome.text);
    label->show();
}

} // namespace ExportFile

/*
 * Runs an export from the choice of a path to the caption that reports it. A chooser gives the
 * path, a callback then makes the content for it, and the writer saves the files; the Outcome
 * returned carries the text for show to display. The single-file form wraps its bytes in a list of
 * one and takes the same route.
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
    // The part after the last dot: a suggested "a.b.themepack" gives "themepack", used for both
    // the filter and the default suffix.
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
    // Capturing by reference is enough, as runFiles calls this before it returns.
    return runFiles(parent, choose, suggestedName, [&content](const QString& path) {
        return QList<ThemeExport::File>{{path, content()}};
    });
}

Outcome runFiles(QWidget* parent, const Chooser& choose, const QString& suggestedName, const Files& files)
{
    // An empty chooser means the normal save dialog.
    const QString path = (choose ? choose : chooseWithDialog)(parent, suggestedName);
    if (path.isEmpty())
        return Outcome::cancelled();
    // Asked for only once a path is known, so a cancelled export builds no content.
    const QList<ThemeExport::File> written = files(path);
    if (const Outcome saved = ThemeExport::writeAll(written); !saved)
        return Outcome::notSaved(u"导出失败：%1"_s.arg(saved.text));
    QStringList paths;
    for (const ThemeExport::File& file : written)
        paths.append(QDir::toNativeSeparators(file.path));
    return Outcome::done(u"已导出到 %1"_s.arg(paths.join(u"、"_s)));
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

#pragma once

#include "core/base/Outcome.h"
#include "core/library/ThemeExport.h"

#include <functional>

class QLabel;
class QWidget;

// "导出…" on a screen: where to save, then the file written whole, then a line saying how it went.
namespace ExportFile {

// The path chosen, or empty when the user cancelled.
using Chooser = std::function<QString(QWidget* parent, const QString& suggestedName)>;

// A save dialog in the documents folder, asking before it replaces a file; the suffix of the
// suggested name is added when the user leaves it off.
QString chooseWithDialog(QWidget* parent, const QString& suggestedName);

// Cancelled when the user chose no file; otherwise the line to show.
Outcome run(QWidget* parent, const Chooser& choose, const QString& suggestedName,
            const std::function<QByteArray()>& content);

// The same for an export of several files, named from the path chosen (a scheme for each mode):
// all of them written, or none of those it made.
using Files = std::function<QList<ThemeExport::File>(const QString& path)>;
Outcome runFiles(QWidget* parent, const Chooser& choose, const QString& suggestedName, const Files& files);

// The outcome in a caption under the action: grey when written, red when not; a cancelled
// export leaves the caption as it was.
void show(QLabel* label, const Outcome& outcome);

} // namespace ExportFile

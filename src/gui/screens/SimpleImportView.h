#pragma once

#include "core/model/ThemeList.h"
#include "gui/kit/SheetDialog.h"

#include <QPointer>

#include <functional>
#include <optional>

class ImportJob;
class PackLibrary;
class QLabel;

// A sheet that imports one chosen theme file of either kind and tells the outcome in a line.
class SimpleImportView : public SheetDialog {
    Q_OBJECT

public:
    // Asks for a file; an empty path means the choice was cancelled.
    using FilePicker = std::function<QString(QWidget* parent)>;

    SimpleImportView(PackLibrary& lib, QWidget* parent, FilePicker pick = {});

    // Imports into this bundle rather than none.
    void setDestination(const QString& folderID, const QString& folderName);
    const QString& result() const { return m_result; }
    bool importing() const { return !m_job.isNull(); }

    // The button: pick a file, then import it. Cancelling changes nothing; a file that cannot be
    // read is refused with the reason, and changes nothing either. The import goes on while the
    // window stays live; `result` tells its outcome once it is done.
    void chooseAndImport();
    void importFile(const QString& path);

    // Removes what the last import brought twice, in one step.
    void takeBackDuplicates();

private:
    void showResult(const QString& text);
    PackLibrary& m_lib;
    FilePicker m_pick;
    std::optional<QString> m_folderID;
    QString m_result;
    QPointer<ImportJob> m_job; // the one import under way
    QLabel* m_resultLabel;
    class QPushButton* m_takeBack;
    ThemeList m_duplicates;
};

#pragma once

#include "core/base/Outcome.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class ImportJob;
class PackLibrary;
class QMimeData;

// Theme files imported one after another, each as the import sheet imports one (its own save
// and its own step), into one bundle or none. When all are done the library's status says how
// it went. Main thread; it deletes itself once finished.
class FileImportQueue : public QObject {
    Q_OBJECT

public:
    FileImportQueue(PackLibrary& library, QStringList paths, std::optional<QString> folderID,
                    QObject* parent = nullptr);
    ~FileImportQueue() override;

    void start();

    // The local theme files (.themepack, .themepackbundle, .json) among dragged data.
    static QStringList themeFiles(const QMimeData& data);

Q_SIGNALS:
    // The status text, also set as the library's message.
    void finished(const QString& summary);

private:
    void next();
    void finish();

    PackLibrary& m_library;
    QStringList m_paths;
    std::optional<QString> m_folderID;
    qsizetype m_at = 0;
    int m_themes = 0;
    int m_duplicates = 0;
    QStringList m_failures; // "file：why"
    Outcome m_last;
    QStringList m_lastNotes;
    QPointer<ImportJob> m_job;
};

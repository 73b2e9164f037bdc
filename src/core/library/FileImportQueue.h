#pragma once

#include "core/base/Outcome.h"
#include "core/base/ThreadRun.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class ImportJob;
class PackLibrary;
class QMimeData;

// Theme files imported one after another, each as the import sheet imports one (its own save
// and its own step), into one bundle or none. The files are taken as ImportPlan takes them, on
// a thread: a folder for its theme files, token files of one set as one theme. When all are done
// the library's status says how it went. Main thread; it deletes itself once finished.
class FileImportQueue : public QObject {
    Q_OBJECT

public:
    FileImportQueue(PackLibrary& library, QStringList paths, std::optional<QString> folderID,
                    QObject* parent = nullptr);
    ~FileImportQueue() override;

    void start();

    // The local theme files (.themepack, .themepackbundle, .json, .css, .yaml, .tokens) and
    // folders among dragged data.
    static QStringList themeFiles(const QMimeData& data);

Q_SIGNALS:
    // The status text, also set as the library's message.
    void finished(const QString& summary);

private:
    void next();
    void finish();

    PackLibrary& m_library;
    QStringList m_paths;
    QList<QStringList> m_entries; // ImportPlan's: a file, or a set of token files
    qsizetype m_files = 0;        // of the entries imported
    std::optional<QString> m_folderID;
    qsizetype m_at = 0;
    int m_themes = 0;
    int m_duplicates = 0;
    QStringList m_failures; // "file：why"
    Outcome m_last;
    QStringList m_lastNotes;
    QPointer<ImportJob> m_job;
    ThreadRun<QList<QStringList>> m_planning; // last: stops before the rest goes
};

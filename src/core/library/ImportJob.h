#pragma once

#include "FileImport.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class PackLibrary;

// A theme file imported without holding the window: read, signed and encoded on a thread of
// its own, then added with one save that the library writes on a thread of its own. Until the
// save begins it can be cancelled, and a cancelled import has changed nothing. One file, or one
// set of token files, per job; main thread.
class ImportJob : public QObject {
    Q_OBJECT

public:
    ImportJob(PackLibrary& library, QByteArray data, QObject* parent = nullptr);
    // The file at `path`, read on the job's thread; its name names a theme read from a stylesheet.
    static ImportJob* reading(PackLibrary& library, const QString& path, QObject* parent = nullptr);
    // Token files that are one set (see ImportPlan), read on the job's thread as one theme.
    static ImportJob* readingSet(PackLibrary& library, const QStringList& paths, QObject* parent = nullptr);
    // Cancels work still running and waits for its thread.
    ~ImportJob() override;

    // Into this bundle rather than none; before start().
    void setDestination(std::optional<QString> folderID) { m_folderID = std::move(folderID); }
    // The file's name, which names a theme read from a stylesheet; before start().
    void setFileName(QString name) { m_fileName = std::move(name); }
    void start();
    // Nothing is added once this is called before `saving`, however far the work got.
    void cancel();

    static QString cancelledText();

    // The themes this import added that the library already had (see ThemeDuplicates), as they
    // were added; known once finished. The outcome's text counts them too.
    const ThemeList& duplicates() const { return m_duplicates; }
    // For a file of another format, what was taken and left out; known once saving.
    const QStringList& notes() const { return m_notes; }

Q_SIGNALS:
    // A few times a second at most: themes made ready so far, of how many.
    void progress(int done, int total);
    // Every theme is ready and the save begins; a cancel comes too late from here.
    void saving();
    // Once, when the themes are in the library and saved, or why not.
    void finished(const Outcome& outcome);

private:
    void prepared();
    void done(Outcome outcome);
    // `added`: the library's themes just after the import landed.
    void finish(Outcome outcome, const ThemeList& added);
    void report(Outcome outcome, const ThemeList& added, const QList<QList<qsizetype>>& groups);

    PackLibrary& m_library;
    QByteArray m_data;
    std::thread m_thread; // joined once it has told of its end, or by the destructor
    std::atomic<bool> m_cancelled = false;
    std::optional<QString> m_folderID;
    QString m_fileName;
    QStringList m_notes;
    QStringList m_paths;                              // read on the thread: one file, or a set of token files
    std::optional<Result<PreparedImport>> m_prepared; // set by the thread
    QMetaObject::Connection m_duplicatesWaited;       // until the library's scan has ended
    ThemeList m_duplicates;                           // written by the thread, read once it has ended
};

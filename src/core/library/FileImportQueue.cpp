/*
 * Imports dropped or chosen files one entry at a time and sums up how it went. start() has
 * ImportPlan sort the paths into entries on a thread; next() then runs an ImportJob for the entry
 * at m_at, and the job's finished signal adds to the totals and calls next() again. A failed entry
 * is noted and the rest go on. After the last, finish() sets the library's message, emits the
 * summary and calls deleteLater, so the queue must live on the heap.
 */
#include "FileImportQueue.h"

#include "ImportJob.h"
#include "ImportPlan.h"
#include "PackLibrary.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

using namespace Qt::StringLiterals;

FileImportQueue::FileImportQueue(PackLibrary& library, QStringList paths, std::optional<QString> folderID,
                                 QObject* parent)
    : QObject(parent)
    , m_library(library)
    , m_paths(std::move(paths))
    , m_folderID(std::move(folderID))
{
}

FileImportQueue::~FileImportQueue()
{
    delete m_job; // waits for its thread
}

QStringList FileImportQueue::themeFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // Compared in lower case, so "A.JSON" counts too. A folder is recognised by looking at the
        // disk, which happens only for a local URL whose suffix matches none of the names.
        const QString suffix = QFileInfo(url.path()).suffix().toLower();
        if (url.isLocalFile() &&
            (suffix == u"themepack"_s || suffix == u"themepackbundle"_s || suffix == u"json"_s ||
             suffix == u"css"_s || suffix == u"yaml"_s || suffix == u"yml"_s || suffix == u"tokens"_s ||
             QFileInfo(url.toLocalFile()).isDir()))
            files.append(url.toLocalFile());
    }
    return files;
}

void FileImportQueue::start()
{
    // The worker gets its own copy of the paths and does not touch the queue; the entries are
    // stored by the second callback.
    m_planning.start(
        this, [paths = m_paths](const std::atomic<bool>&) { return ImportPlan::of(paths); },
        [this](QList<QStringList> entries) {
            m_entries = std::move(entries);
            next();
        });
}

void FileImportQueue::next()
{
    // Also true at once when the plan found nothing, so an empty plan still ends in a summary.
    if (m_at >= m_entries.size())
        return finish();
    const QStringList paths = m_entries.at(m_at);
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    const QString file = names.join(u"、"_s);
    m_job = ImportJob::readingSet(m_library, paths, this);
    m_job->setDestination(m_folderID);
    // One entry may be several files: a set of three token files adds 3 to m_files when it
    // succeeds, and its failure text names all three, joined by "、".
    connect(m_job, &ImportJob::finished, this, [this, file, files = paths.size()](const Outcome& outcome) {
        m_duplicates += int(m_job->duplicates().size());
        m_lastNotes = m_job->notes();
        // This runs inside the job's own signal, so the job must outlive the handler; what is
        // needed from it has been read above.
        m_job->deleteLater();
        m_job = nullptr;
        m_last = outcome;
        if (outcome) {
            m_themes += outcome.count;
            m_files += files;
        } else
            m_failures.append(u"%1：%2"_s.arg(file, outcome.text));
        ++m_at;
        next();
    });
    m_job->start();
}

void FileImportQueue::finish()
{
    // The order of the cases matters: m_failures.first() is reached only once the cases without
    // failures are ruled out. One entry gets its own text, several get totals. In the last case
    // the failure text is filled in last, so that a "%1" in a file name is not taken for a
    // placeholder by a later arg().
    QString summary;
    const qsizetype imported = m_files;
    if (m_entries.isEmpty())
        summary = u"没有找到可导入的主题文件"_s;
    else if (m_entries.size() == 1 && m_failures.isEmpty())
        // One new theme is best named as the library named it: "已导入「晨雾」", with what was
        // taken from a file of another format.
        summary = m_themes == 1 && m_duplicates == 0
                      ? m_library.message() +
                            (m_lastNotes.isEmpty() ? QString() : u"（%1）"_s.arg(m_lastNotes.join(u"；"_s)))
                      : m_last.text;
    else if (m_failures.isEmpty())
        summary = u"已导入 %1 个文件，共 %2 个主题"_s.arg(imported).arg(m_themes) +
                  (m_duplicates > 0 ? u"，其中 %1 个与已有主题重复"_s.arg(m_duplicates) : QString());
    else if (m_entries.size() == 1)
        summary = m_failures.first();
    else
        summary = u"已导入 %1 个文件，%2 个未能导入（%3）"_s.arg(imported)
                      .arg(m_failures.size())
                      .arg(m_failures.first());
    m_library.setMessage(summary);
    Q_EMIT finished(summary);
    deleteLater();
}

#include "ImportJob.h"

#include "core/base/ThreadHandover.h"
#include "core/platform/ThreadPriority.h"

#include "PackLibrary.h"
#include "ThemeDuplicates.h"
#include "core/platform/WholeFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// How often progress is told; more would only keep the main thread busy redrawing.
constexpr qint64 progressEveryMs = 50;

} // namespace

ImportJob::ImportJob(PackLibrary& library, QByteArray data, QObject* parent)
    : QObject(parent)
    , m_library(library)
    , m_data(std::move(data))
{
}

ImportJob* ImportJob::reading(PackLibrary& library, const QString& path, QObject* parent)
{
    auto* job = new ImportJob(library, {}, parent);
    job->m_paths = {path};
    job->m_fileName = QFileInfo(path).fileName();
    return job;
}

ImportJob* ImportJob::readingSet(PackLibrary& library, const QStringList& paths, QObject* parent)
{
    if (paths.size() == 1)
        return reading(library, paths.first(), parent);
    auto* job = new ImportJob(library, {}, parent);
    job->m_paths = paths;
    return job;
}

ImportJob::~ImportJob()
{
    if (!m_thread.joinable())
        return;
    m_cancelled = true;
    m_thread.join();
}

QString ImportJob::cancelledText()
{
    return u"已取消导入，主题库没有变化"_s;
}

void ImportJob::start()
{
    if (m_thread.joinable())
        return;
    m_thread =
        std::thread([this, intake = intakeOf(m_library), fileName = m_fileName,
                     folder = m_paths.isEmpty() ? QString() : QFileInfo(m_paths.first()).absolutePath()] {
            // Told once the themes are ready, or why not; not at all when the job is gone by then.
            const auto told = qScopeGuard([this] { ThreadHandover::post(this, [this] { prepared(); }); });
            QElapsedTimer sinceTold;
            sinceTold.start();
            const KeepGoing keepGoing = [this, &sinceTold](int done, int total) {
                if (sinceTold.elapsed() >= progressEveryMs || done == total) {
                    sinceTold.restart();
                    ThreadHandover::post(this, [this, done, total] { Q_EMIT progress(done, total); });
                }
                return !m_cancelled;
            };
            if (m_paths.size() > 1) {
                m_prepared = prepareContents(ThemeFile::loadSet(m_paths), intake, keepGoing);
                return;
            }
            // A file named rather than given is read here too: up to 64 MiB is no work for the window.
            if (!m_paths.isEmpty()) {
                Result<QByteArray> bytes = WholeFile::read(m_paths.first(), ThemeFile::sizeLimit);
                if (!bytes) {
                    m_prepared = Outcome::refused(u"无法读取文件：%1"_s.arg(bytes.text));
                    return;
                }
                m_data = std::move(bytes).value();
            }
            m_prepared = prepareThemeFile(m_data, intake, keepGoing, fileName, folder);
        });
}

void ImportJob::cancel()
{
    m_cancelled = true;
}

void ImportJob::prepared()
{
    m_thread.join();
    if (m_cancelled || !*m_prepared) {
        Q_EMIT finished(m_cancelled ? Outcome::cancelled(cancelledText()) : Outcome(*m_prepared));
        return;
    }
    // From here the themes go in; there is nothing left to cancel.
    Q_EMIT saving();
    PreparedImport prepared = std::move(**m_prepared);
    m_prepared.reset();
    m_notes = prepared.notes;
    addPreparedImportInBackground(
        m_library, std::move(prepared),
        [job = QPointer(this)](const Outcome& outcome) {
            if (job)
                job->done(outcome);
        },
        m_folderID);
}

void ImportJob::done(Outcome outcome)
{
    // The added themes are at the front of the library now, until anything else changes it.
    // Their duplicates are most often found already, on the library's thread for it, while the
    // save was written; else the window does not wait for that thread, and this ends when it does.
    if (outcome && !m_library.knownDuplicate(0)) {
        const ThemeList added = m_library.packs();
        m_duplicatesWaited = connect(&m_library, &PackLibrary::duplicatesFound, this, [this, outcome, added] {
            disconnect(m_duplicatesWaited);
            finish(outcome, added);
        });
        return;
    }
    finish(outcome, m_library.packs());
}

void ImportJob::finish(Outcome outcome, const ThemeList& added)
{
    if (outcome && !m_library.packs().isSharedWith(added)) {
        // Another change came meanwhile: the themes as they were are looked at apart.
        m_thread = std::thread([this, outcome, added] {
            giveWayToTheWindow();
            QList<QList<qsizetype>> groups = ThemeDuplicates::groups(added);
            ThreadHandover::post(this, [this, outcome, added, groups = std::move(groups)] {
                m_thread.join();
                report(outcome, added, groups);
            });
        });
        return;
    }
    report(outcome, added, outcome ? m_library.duplicateGroups() : QList<QList<qsizetype>>());
}

void ImportJob::report(Outcome outcome, const ThemeList& added, const QList<QList<qsizetype>>& groups)
{
    if (outcome) {
        for (qsizetype place : ThemeDuplicates::addedTwice(groups, outcome.count))
            m_duplicates.appendShared(added, place);
    }
    if (!m_duplicates.isEmpty())
        outcome.text += outcome.count == 1 ? u"，与已有主题重复"_s
                                           : u"，其中 %1 个与已有主题重复"_s.arg(m_duplicates.size());
    Q_EMIT finished(outcome);
}

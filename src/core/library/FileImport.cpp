/*
 * Turns theme files into signed, stored themes and adds them to the library, in two stages.
 * prepareContents needs only the LibraryIntake, a snapshot, so it can run away from the library's
 * thread; addPrepared then takes its result on that thread. importThemeFile and importTokenSet run
 * both stages in turn, and addPreparedImportInBackground does the second alone and reports after
 * the save. A stage that fails passes its own outcome on, and nothing is added.
 */
#include "FileImport.h"

#include "PackLibrary.h"
#include "ThemeIds.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeLimits.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

LibraryIntake intakeOf(const PackLibrary& library)
{
    return {library.signer(), library.packs(), library.themeIds()};
}

Result<PreparedImport> prepareThemeFile(const QByteArray& data, const LibraryIntake& intake,
                                        const KeepGoing& keepGoing, const QString& fileName,
                                        const QString& folder)
{
    return prepareContents(ThemeFile::read(data, fileName, folder), intake, keepGoing);
}

Result<PreparedImport> prepareContents(Result<ThemeFile::Contents> file, const LibraryIntake& intake,
                                       const KeepGoing& keepGoing)
{
    if (!file)
        return Outcome(file);
    PreparedImport prepared;
    // Asked while the contents are whole, before the themes and notes are moved out of them.
    prepared.bundle = file->bundle();
    QList<ThemePack> packs = std::move(file->themes);
    prepared.notes = std::move(file->notes);
    // Names from outside are cut to a length that any label can show.
    if (Outcome fits = ThemeLimits::fitFromOutside(packs); !fits)
        return fits;
    else if (!fits.text.isEmpty())
        prepared.notes.append(fits.text); // a name cut is said, not done silently
    const int total = int(packs.size());
    prepared.packs.reserve(total);
    // Here rather than when they are added: signing thousands anew would hold the window.
    ThemeIds ids(intake.packs, ThemeIds::idsOf(packs), intake.ids);
    for (int i = 0; i < total; ++i) {
        ThemePack& pack = packs[i];
        // The id is settled before signing, so the theme that is signed and stored already carries
        // its final id.
        pack.id = ids.take(pack.id);
        prepared.packs.append(StoredPack::fromOutside(intake.signer.sign(pack)));
        // Counts from 1: for three themes it hears (1, 3), (2, 3), (3, 3). False cancels even
        // after the last one, and the themes made ready so far are dropped with `prepared`.
        if (keepGoing && !keepGoing(i + 1, total))
            return Outcome::cancelled();
    }
    return prepared;
}

namespace {

// Words a success; a failure passes through with its own text. A bundle is told by its count, a
// single theme by its notes when it has some: the notes "a" and "b" give "导入成功（a；b）".
Outcome fileOutcome(const Outcome& added, bool bundle, const QStringList& notes)
{
    if (!added)
        return added;
    if (bundle)
        return Outcome::done(u"已导入 %1 个主题"_s.arg(added.count), added.count);
    if (!notes.isEmpty())
        return Outcome::done(u"导入成功（%1）"_s.arg(notes.join(u"；"_s)), added.count);
    return Outcome::done(u"导入成功"_s, added.count);
}

} // namespace

void addPreparedImportInBackground(PackLibrary& library, PreparedImport prepared,
                                   std::function<void(const Outcome&)> done, std::optional<QString> folderID)
{
    const bool bundle = prepared.bundle;
    // Only the themes are moved out of `prepared`; its notes are still needed for the callback
    // below. The second argument is true for a file that is no bundle.
    const Outcome added = library.addPrepared(std::move(prepared.packs), !bundle, std::move(folderID));
    if (!added) {
        // Nothing was added, so there is no save to wait for and `done` is called before this
        // function returns.
        if (done)
            done(added);
        return;
    }
    // Being added is not yet success: the outcome waits for the save, and a failed save takes the
    // place of `added`. The values are captured by copy or move because this function has returned
    // by the time a later save ends.
    library.whenSaved([added, bundle, notes = prepared.notes, done = std::move(done)](const Outcome& saved) {
        if (done)
            done(fileOutcome(saved ? added : saved, bundle, notes));
    });
}

Outcome importThemeFile(PackLibrary& library, const QByteArray& data, const QString& fileName,
                        const QString& folder)
{
    // The empty KeepGoing means no progress is told and nothing can cancel the work.
    const Result<PreparedImport> prepared = prepareThemeFile(data, intakeOf(library), {}, fileName, folder);
    if (!prepared)
        return Outcome(prepared);
    return fileOutcome(library.addPrepared(prepared->packs, !prepared->bundle), prepared->bundle,
                       prepared->notes);
}

Outcome importTokenSet(PackLibrary& library, const QStringList& paths)
{
    // Differs from importThemeFile only in the reading: the paths are loaded together as one set,
    // and a refusal covers the whole set.
    const Result<PreparedImport> prepared = prepareContents(ThemeFile::loadSet(paths), intakeOf(library));
    if (!prepared)
        return Outcome(prepared);
    return fileOutcome(library.addPrepared(prepared->packs, !prepared->bundle), prepared->bundle,
                       prepared->notes);
}

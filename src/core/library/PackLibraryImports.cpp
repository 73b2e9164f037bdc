#include "PackLibrary.h"

#include "LibraryWords.h"

#include "core/formats/ThemeFile.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"

using namespace Qt::StringLiterals;

// The ways themes from outside come in: each ends in importTogether or addPrepared, which add at
// the front and save once.

namespace {

using Part = LibraryStore::Part;
using LibraryWords::hasFolder;
using LibraryWords::quoted;

QString importStep(const ThemeList& packs, qsizetype added)
{
    return added == 1 ? quoted(u"导入"_s, packs.constFirst().name) : u"导入 %1 个主题"_s.arg(added);
}

// Of themes from outside, whose labels are cut on the way in: refused by the first that passes a
// limit.
Outcome firstRefusal(QList<ThemePack> packs)
{
    return ThemeLimits::fitFromOutside(packs);
}

} // namespace

Outcome PackLibrary::importPack(const QByteArray& data)
{
    const std::optional<ThemePack> pack = ThemePackCodec::decode(data);
    if (!pack)
        return Outcome::refused(invalidPackText());
    return importTogether({Arrival{{*pack}, true}}).constFirst();
}

Outcome PackLibrary::importBundle(const QByteArray& data)
{
    const std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data);
    if (!bundle || bundle->isEmpty())
        return Outcome::refused(invalidPackText());
    return importTogether({Arrival{*bundle, false}}).constFirst();
}

QList<Outcome> PackLibrary::importTogether(const QList<Arrival>& arrivals)
{
    finishLoading();
    const LibraryData before = m_data;
    QList<Outcome> outcomes;
    outcomes.reserve(arrivals.size());
    QString landed;
    QStringList told;
    for (const Arrival& arrival : arrivals) {
        if (arrival.packs.isEmpty()) {
            outcomes.append(Outcome::refused(invalidPackText()));
            continue;
        }
        if (Outcome fits = firstRefusal(arrival.packs); !fits) {
            outcomes.append(fits);
            continue;
        }
        addImported(arrival.packs);
        // Each theme is told as it is saved, in file order; it stands in reverse at the front.
        for (qsizetype at = arrival.packs.size() - 1; at >= 0; --at)
            told.append(quoted(arrival.oneTheme ? u"已导入"_s : u"已保存"_s, m_data.packs.stored(at).name()));
        landed = told.constLast();
        outcomes.append(Outcome::done(landed, int(arrival.packs.size())));
    }
    if (m_data.packs.size() == before.packs.size())
        return outcomes;
    const qsizetype added = m_data.packs.size() - before.packs.size();
    // Announced once, when decided: a refused import changed nothing, so it tells nobody.
    if (Outcome saved = commit(before, Part::Packs, importStep(m_data.packs, added), {}); !saved) {
        for (Outcome& outcome : outcomes) {
            if (outcome)
                outcome = saved;
        }
        return outcomes;
    }
    for (const QString& message : std::as_const(told))
        setMessage(message);
    announce(before);
    return outcomes;
}

namespace {

// Each theme added in turn ends up first: the added ones reversed, then the kept ones.
ThemeList addedFirst(const ThemeList& added, const ThemeList& kept)
{
    ThemeList all;
    all.reserve(added.size() + kept.size());
    for (qsizetype at = added.size() - 1; at >= 0; --at)
        all.appendShared(added, at);
    all.append(kept);
    return all;
}

} // namespace

Outcome PackLibrary::addPrepared(ThemeList packs, bool oneTheme, std::optional<QString> folderID)
{
    finishLoading();
    if (packs.isEmpty())
        return Outcome::refused(invalidPackText());
    // Their limits were checked where they were made ready: again here, the window would wait.
    if (folderID && !hasFolder(m_data, *folderID))
        return Outcome::refused(missingFolderText());
    // An id the library holds already, or one the file gives twice, makes a theme of its own.
    ThemeIds ids(m_data.packs, ThemeIds::idsOf(packs), m_ids.theme);
    keepIdsApart(packs, ids);
    const LibraryData before = m_data;
    m_data.packs = addedFirst(packs, before.packs);
    if (folderID) {
        for (qsizetype at = 0; at < packs.size(); ++at)
            m_data.assignments.insert(packs.idAt(at), *folderID);
    }
    const int added = int(packs.size());
    return change(before, folderID ? Part::Packs | Part::Assignments : Part::Packs,
                  importStep(m_data.packs, added),
                  quoted(oneTheme ? u"已导入"_s : u"已保存"_s, m_data.packs.stored(0).name()), added);
}

void PackLibrary::addImported(const QList<ThemePack>& packs)
{
    // The caller decides, saves and announces once for all.
    // Names from outside are cut to a length that any label can show.
    QList<ThemeList::Held> added;
    added.reserve(packs.size());
    {
        // Gone before the list changes: it shares the list, which would be copied whole.
        ThemeIds ids(m_data.packs, ThemeIds::idsOf(packs), m_ids.theme);
        for (ThemePack pack : packs) {
            ThemeLimits::cutLabels(pack);
            pack.id = ids.take(pack.id);
            added.append(StoredPack::fromOutside(sign(pack)));
        }
    }
    for (ThemeList::Held& pack : added)
        m_data.packs.prepend(std::move(pack));
}

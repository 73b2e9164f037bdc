/*
 * Turns the given paths into import entries in two walks over one list. Folders are first expanded
 * and repeats dropped; each file is then read to see whether it holds tokens. A resolver claims
 * the files it reads, TokenSet groups the token files that remain, and the second walk builds the
 * entries from the same path order.
 */
#include "ImportPlan.h"

#include "core/formats/ThemeFile.h"
#include "core/formats/TokenSet.h"
#include "core/platform/WholeFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace ImportPlan {

QStringList filesIn(const QString& folder)
{
    static const QStringList names = {
        u"*.themepack"_s, u"*.themepackbundle"_s, u"*.json"_s, u"*.css"_s, u"*.yaml"_s,
        u"*.yml"_s,       u"*.tokens"_s};
    QStringList files;
    QDirIterator found(folder, names, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(found.next());
    // The directory walk promises no order, so sorting makes the entries the same on each run.
    std::ranges::sort(files);
    return files;
}

QList<QStringList> of(const QStringList& given)
{
    QStringList paths;
    QSet<QString> seen;
    for (const QString& path : given) {
        const QFileInfo info(path);
        const QStringList files = path != u"-"_s && info.isDir() ? filesIn(path) : QStringList{path};
        for (const QString& file : files) {
            // A relative and an absolute path to one file share a key; a link and its target do
            // not, since links aren't resolved here.
            const QString key = file == u"-"_s ? file : QFileInfo(file).absoluteFilePath();
            if (!seen.contains(key)) {
                seen.insert(key);
                paths.append(file);
            }
        }
    }
    // A lone path has nothing to be grouped with, so it is returned without being read.
    if (paths.size() < 2)
        return paths.isEmpty() ? QList<QStringList>{} : QList<QStringList>{paths};

    QList<TokenSet::File> tokens;
    QList<qsizetype> tokenAt; // where each token file is among the paths
    QSet<QString> readByResolver;
    for (qsizetype at = 0; at < paths.size(); ++at) {
        if (paths.at(at) == u"-"_s)
            continue;
        const QFileInfo info(paths.at(at));
        const Result<QByteArray> bytes = WholeFile::read(paths.at(at), ThemeFile::sizeLimit);
        // Skipped only for grouping: the path stays in `paths`, and the last loop makes it an
        // entry.
        if (!bytes)
            continue;
        std::optional<ThemeFile::TokenPart> part =
            ThemeFile::tokenPart(*bytes, info.fileName(), info.absolutePath());
        if (!part)
            continue;
        if (part->resolver) {
            readByResolver.unite(QSet<QString>(part->reads.cbegin(), part->reads.cend()));
            continue;
        }
        tokens.append({info.fileName(), std::move(part->root)});
        tokenAt.append(at);
    }
    // A file a resolver reads is none of another set's.
    for (qsizetype at = tokens.size() - 1; at >= 0; --at) {
        // Going backwards keeps the places still to be visited valid; both lists lose the same
        // place, so they stay parallel.
        if (readByResolver.contains(QFileInfo(paths.at(tokenAt.at(at))).canonicalFilePath())) {
            tokens.removeAt(at);
            tokenAt.removeAt(at);
        }
    }
    QHash<qsizetype, QList<qsizetype>> setStartingAt;
    QSet<qsizetype> inASet;
    for (const QList<qsizetype>& set : TokenSet::setsOf(tokens)) {
        QList<qsizetype> members;
        for (const qsizetype member : set)
            members.append(tokenAt.at(member));
        // Places among the tokens become places among the paths: with `tokenAt` {1, 3}, the set
        // {0, 1} becomes {1, 3} and is filed under 1.
        setStartingAt.insert(members.first(), members);
        inASet.unite(QSet<qsizetype>(members.cbegin(), members.cend()));
    }
    QList<QStringList> entries;
    for (qsizetype at = 0; at < paths.size(); ++at) {
        if (readByResolver.contains(QFileInfo(paths.at(at)).canonicalFilePath()))
            continue;
        // A set appears where its first member stood; its other members are passed over through
        // `inASet`.
        if (const auto set = setStartingAt.constFind(at); set != setStartingAt.cend()) {
            QStringList files;
            for (const qsizetype member : set.value())
                files.append(paths.at(member));
            entries.append(files);
        } else if (!inASet.contains(at)) {
            entries.append({paths.at(at)});
        }
    }
    return entries;
}

} // namespace ImportPlan

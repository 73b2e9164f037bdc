#include "TokenSet.h"

#include "TokenTrees.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// A file's name in words, lower case, without the extensions a token file has.
QStringList wordsOf(const QString& fileName)
{
    static const QRegularExpression split(u"[.\\-_\\s]+"_s);
    QStringList words = fileName.toLower().split(split, Qt::SkipEmptyParts);
    while (!words.isEmpty() && (words.last() == u"json"_s || words.last() == u"tokens"_s))
        words.removeLast();
    return words;
}

qsizetype modeWordAt(const QStringList& words)
{
    if (!DesignTokens::modeOfFileName(words.join(u' ')))
        return -1;
    const qsizetype dark = words.indexOf(u"dark"_s);
    return dark >= 0 ? dark : words.indexOf(u"light"_s);
}

// The name without its mode: what a light file and its dark file share.
std::optional<QString> stemOf(const QStringList& words)
{
    const qsizetype mode = modeWordAt(words);
    if (mode < 0)
        return std::nullopt;
    QStringList stem = words;
    stem.removeAt(mode);
    return stem.join(u' ');
}

// A mode file whose name goes on past its mode word where another file is named by what comes
// before (fgColor.dark-dimmed beside fgColor.dark, light.high-contrast beside light): another
// look of the same mode, which the mode's own file already gives.
bool isVariant(const QStringList& words, const QList<QStringList>& all)
{
    const qsizetype mode = modeWordAt(words);
    if (mode < 0 || mode == words.size() - 1)
        return false;
    const QStringList before = words.first(mode);
    const QStringList withMode = words.first(mode + 1);
    return std::ranges::any_of(all, [&](const QStringList& other) {
        return other != words && (other == before || other == withMode);
    });
}

struct Links {
    std::vector<qsizetype> parent;
    qsizetype top(qsizetype at)
    {
        while (parent[at] != at)
            at = parent[at] = parent[parent[at]];
        return at;
    }
    void join(qsizetype a, qsizetype b) { parent[top(a)] = top(b); }
};

} // namespace

namespace TokenSet {

QList<QList<qsizetype>> setsOf(const QList<File>& files)
{
    Links links{std::vector<qsizetype>(files.size())};
    std::iota(links.parent.begin(), links.parent.end(), 0);
    QList<DesignTokens::Names> names;
    QHash<QString, QList<qsizetype>> setters; // variable → files that set it
    QHash<QString, qsizetype> stems;          // mode files by the name they share
    for (qsizetype at = 0; at < files.size(); ++at) {
        names.append(DesignTokens::namesOf(files.at(at).root));
        for (const QString& name : std::as_const(names.last().set))
            setters[name].append(at);
        if (const std::optional<QString> stem = stemOf(wordsOf(files.at(at).name))) {
            if (const auto known = stems.constFind(*stem); known != stems.cend())
                links.join(at, known.value());
            else
                stems.insert(*stem, at);
        }
    }
    for (qsizetype at = 0; at < files.size(); ++at) {
        for (const QString& name : std::as_const(names.at(at).pointedAt)) {
            if (names.at(at).set.contains(name))
                continue;
            for (const qsizetype setter : setters.value(name))
                links.join(at, setter);
        }
    }
    QList<QList<qsizetype>> sets;
    QHash<qsizetype, qsizetype> setOfTop;
    for (qsizetype at = 0; at < files.size(); ++at) {
        const qsizetype top = links.top(at);
        if (const auto known = setOfTop.constFind(top); known != setOfTop.cend()) {
            sets[known.value()].append(at);
            continue;
        }
        setOfTop.insert(top, sets.size());
        sets.append(QList<qsizetype>{at});
    }
    // Sizes, type and motion are no theme alone: beside files of colour, they belong to the
    // largest set of them.
    const auto coloured = [&names](const QList<qsizetype>& set) {
        return std::ranges::any_of(set, [&names](qsizetype at) { return names.at(at).colours; });
    };
    qsizetype largest = -1;
    for (qsizetype at = 0; at < sets.size(); ++at) {
        if (coloured(sets.at(at)) && (largest < 0 || sets.at(at).size() > sets.at(largest).size()))
            largest = at;
    }
    if (largest >= 0 && sets.at(largest).size() > 1) {
        for (const QList<qsizetype>& set : std::as_const(sets)) {
            if (!coloured(set))
                sets[largest].append(set);
        }
        std::ranges::sort(sets[largest]);
        sets.removeIf(std::not_fn(coloured));
    }
    sets.removeIf([](const QList<qsizetype>& set) { return set.size() < 2; });
    return sets;
}

Result<DesignTokens::Read> read(const QList<File>& files, const QString& name)
{
    QList<QStringList> words;
    for (const File& file : files)
        words.append(wordsOf(file.name));
    QJsonObject base;
    QJsonObject modes[2];           // light, dark
    bool drawn[2] = {false, false}; // a mode no file is named for is left to be completed
    QStringList variants;
    for (qsizetype at = 0; at < files.size(); ++at) {
        const std::optional<Appearance> mode = DesignTokens::modeOfFileName(words.at(at).join(u' '));
        if (!mode) {
            TokenTrees::merge(base, files.at(at).root);
            continue;
        }
        if (isVariant(words.at(at), words)) {
            variants.append(files.at(at).name);
            continue;
        }
        const int index = *mode == Appearance::Light ? 0 : 1;
        drawn[index] = true;
        TokenTrees::merge(modes[index], files.at(at).root);
    }
    const bool anyMode = drawn[0] || drawn[1];
    Result<DesignTokens::Read> read = Outcome::refused({});
    if (!anyMode) {
        read = DesignTokens::read(base);
    } else {
        QJsonObject trees[2];
        for (int mode = 0; mode < 2; ++mode) {
            if (!drawn[mode])
                continue;
            trees[mode] = base;
            TokenTrees::merge(trees[mode], modes[mode]);
        }
        read = DesignTokens::readModes(trees[0], trees[1], name);
    }
    if (!read)
        return read;
    read->themes.first().name = name;
    read->notes.prepend(u"%1 个令牌文件合成一个主题"_s.arg(files.size() - variants.size()) +
                        (anyMode ? u"，浅色和深色取自文件名"_s : QString()));
    if (!variants.isEmpty())
        read->notes.append(u"同一模式的其余变体未导入：%1"_s.arg(variants.join(u"、"_s)));
    return read;
}

} // namespace TokenSet

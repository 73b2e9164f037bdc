/*
 * Turns a list of themes, each selecting token sets by status, into light and dark token trees
 * that DesignTokens::readModes makes themes of. Both ways in end in read(): a folder is first
 * gathered into one root object of the shape a single file has. There each theme's sets are merged
 * into one tree, and themes whose names differ only by the mode word share a pair. A pair that
 * cannot be read is skipped, so the whole is refused only when no theme is left.
 */
#include "TokensStudio.h"

#include "TokenFolder.h"
#include "TokenTrees.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The theme's sets that count, in the order they are laid over each other.
QJsonObject treeOf(const QJsonObject& theme, const QJsonObject& root, const QStringList& order)
{
    const QJsonObject selected = theme.value(u"selectedTokenSets"_s).toObject();
    QStringList sets;
    for (const QString& set : order) {
        if (selected.contains(set))
            sets.append(set);
    }
    // Without an order, the sets that lend values go under the ones the theme shows.
    for (const QString& status : {u"source"_s, u"enabled"_s}) {
        // Two passes put source sets before enabled ones, so enabled values win. Sets the order
        // does not name come after those it does; within a pass they follow QJsonObject's sorted
        // keys.
        for (auto it = selected.constBegin(); it != selected.constEnd(); ++it) {
            if (it->toString() == status && !sets.contains(it.key()))
                sets.append(it.key());
        }
    }
    QJsonObject tree;
    for (const QString& set : std::as_const(sets)) {
        const QString status = selected.value(set).toString();
        // The loop over the order takes a selected set whatever its status, so other statuses are
        // dropped here. A set the root lacks gives an empty object and adds nothing.
        if (status == u"enabled"_s || status == u"source"_s)
            TokenTrees::merge(tree, root.value(set).toObject());
    }
    return tree;
}

// The theme's name without its mode word: what its light and dark share.
QString stemOf(const QString& name)
{
    // The separator before the word goes with it, while the one after is only looked at: "Brand
    // Dark Blue" becomes "Brand Blue". "Highlight" stays whole, and plain "Light" and "Dark" both
    // become an empty stem, so they still pair.
    static const QRegularExpression modeWord(u"(?:^|[\\s._/-]+)(?:light|dark)(?=$|[\\s._/-])"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    return QString(name).remove(modeWord).trimmed();
}

// The sets the themes draw on, by name.
QStringList setsUsed(const QJsonArray& themes)
{
    QStringList sets;
    for (const QJsonValue& theme : themes) {
        const QJsonObject selected = theme.toObject().value(u"selectedTokenSets"_s).toObject();
        for (auto it = selected.constBegin(); it != selected.constEnd(); ++it) {
            if ((it->toString() == u"enabled"_s || it->toString() == u"source"_s) && !sets.contains(it.key()))
                sets.append(it.key());
        }
    }
    return sets;
}

const QString metadataFile = u"$metadata.json"_s;

} // namespace

namespace TokensStudio {

bool isThemeList(const QJsonValue& json)
{
    // Anything but an array becomes an empty one here, which must be ruled out first because
    // all_of holds for an empty list.
    const QJsonArray themes = json.toArray();
    return !themes.isEmpty() && std::ranges::all_of(themes, [](const QJsonValue& theme) {
        return theme.toObject().value(u"selectedTokenSets"_s).isObject();
    });
}

QStringList filesNamed(const QJsonArray& themes, const QString& folder)
{
    // The byte limit can be 0 because only paths are looked up. A set without a file is passed
    // over here, where readFolder refuses.
    const TokenFolder files(folder, 0, {});
    QStringList paths;
    QStringList named = setsUsed(themes);
    named.append(metadataFile);
    for (const QString& set : std::as_const(named)) {
        if (const QString path = files.pathOf(set == metadataFile ? set : set + u".json"_s); !path.isEmpty())
            paths.append(path);
    }
    return paths;
}

Result<DesignTokens::Read> readFolder(const QJsonArray& themes, const QString& folder, qint64 byteLimit)
{
    TokenFolder files(folder, byteLimit, u"Tokens Studio 的主题列表"_s);
    if (!files.found())
        return Outcome::refused(u"找不到主题列表所在的文件夹"_s);
    QJsonObject root{{u"$themes"_s, themes}};
    // setsUsed names a set once however many themes share it, so its file is read once; sets no
    // theme enables or draws on need no file.
    for (const QString& set : setsUsed(themes)) {
        const Result<QJsonObject> tokens = files.read(set + u".json"_s);
        if (!tokens)
            return Outcome(tokens);
        root.insert(set, *tokens);
    }
    // The order is the sets' own where it was kept; without it, read() has a rule of its own.
    if (!files.pathOf(metadataFile).isEmpty()) {
        const Result<QJsonObject> metadata = files.read(metadataFile);
        if (!metadata)
            return Outcome(metadata);
        root.insert(u"$metadata"_s, *metadata);
    }
    return read(root);
}

bool hasThemes(const QJsonObject& root)
{
    const QJsonArray themes = root.value(u"$themes"_s).toArray();
    return std::ranges::any_of(themes, [](const QJsonValue& theme) {
        return theme.toObject().value(u"selectedTokenSets"_s).isObject();
    });
}

Result<DesignTokens::Read> read(const QJsonObject& root)
{
    QStringList order;
    for (const QJsonValue& set : root.value(u"$metadata"_s).toObject().value(u"tokenSetOrder"_s).toArray())
        order.append(set.toString());
    QList<QJsonObject> themes;
    // Has to be settled over all themes before pairing: one theme named for a mode, even the last,
    // leaves out every theme that names none.
    bool anyMode = false;
    for (const QJsonValue& theme : root.value(u"$themes"_s).toArray()) {
        if (!theme.toObject().value(u"selectedTokenSets"_s).isObject())
            continue;
        themes.append(theme.toObject());
        anyMode = anyMode || DesignTokens::modeOfFileName(themes.last().value(u"name"_s).toString());
    }

    struct Pair {
        QString name;
        QJsonObject modes[2]; // light, dark
        // Kept apart from the trees, since a mode that is taken may still have an empty tree.
        bool drawn[2] = {false, false};
    };
    QList<Pair> pairs;
    QStringList leftOut;
    for (const QJsonObject& theme : std::as_const(themes)) {
        const QString name = theme.value(u"name"_s).toString();
        const std::optional<Appearance> mode = DesignTokens::modeOfFileName(name);
        if (anyMode && !mode) {
            leftOut.append(name);
            continue;
        }
        const QString stem = mode ? stemOf(name) : name;
        auto pair = std::ranges::find(pairs, stem, &Pair::name);
        // "Brand Light" opens the pair "Brand" and "Brand Dark" then finds it. A theme without a
        // mode gets a pair of its own even when its name repeats, and fills the light slot.
        if (pair == pairs.end() || !mode)
            pair = pairs.insert(pairs.end(), Pair{stem, {}, {}});
        const int index = mode == Appearance::Dark ? 1 : 0;
        if (pair->drawn[index]) {
            leftOut.append(name); // a second theme of the same mode
            continue;
        }
        pair->drawn[index] = true;
        pair->modes[index] = treeOf(theme, root, order);
    }

    DesignTokens::Read result;
    for (const Pair& pair : std::as_const(pairs)) {
        Result<DesignTokens::Read> read = DesignTokens::readModes(pair.modes[0], pair.modes[1], pair.name);
        if (!read)
            continue; // a theme of sets the file does not hold
        result.themes.append(read->themes);
        for (const QString& note : std::as_const(read->notes)) {
            // Reads of several pairs can give the same note, which is kept once.
            if (!result.notes.contains(note) && !note.startsWith(u"设计令牌："_s))
                result.notes.append(note);
        }
    }
    if (result.themes.isEmpty())
        return Outcome::refused(u"Tokens Studio 的主题（$themes）里没有这个文件里的令牌集"_s);
    // Added after the loop because it counts the themes actually read, not the pairs tried.
    result.notes.prepend(u"Tokens Studio：%1 个主题，各取其启用的令牌集"_s.arg(result.themes.size()) +
                         (anyMode ? u"，浅色和深色取自主题名"_s : QString()));
    if (!leftOut.isEmpty())
        result.notes.append(u"其余主题未导入：%1"_s.arg(leftOut.join(u"、"_s)));
    return result;
}

} // namespace TokensStudio

/*
 * Turns a resolver document into a single theme with a light and a dark side. read() first looks
 * through `resolutionOrder` for the modifier that carries the modes, then walks that order once
 * per mode, merging the sources of each entry into that mode's tree, and hands both trees to
 * DesignTokens::readModes(). One TokenFolder serves both walks, so they share its cache and byte
 * limit. filesNamed() takes a separate path that only collects paths and opens no token file.
 */
#include "TokenResolver.h"

#include "TokenFolder.h"
#include "TokenTrees.h"
#include "core/platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// The tree of a source: a file of the folder, a part of the resolver itself, or tokens inline.
Result<QJsonObject> sourceTree(const QJsonValue& source, const QJsonObject& root, TokenFolder& files)
{
    // A source that is not an object becomes an empty one here and so counts as an empty inline
    // tree.
    const QJsonObject object = source.toObject();
    if (!object.contains(u"$ref"_s))
        return object; // tokens written in the resolver itself
    const QString ref = object.value(u"$ref"_s).toString();
    if (ref.startsWith(u"#/"_s)) {
        QJsonValue at = root;
        // Walks down one key per step: "#/sets/base" goes through "sets" to "base". A missing key
        // leaves an undefined value, which later steps keep undefined, so the one check after the
        // loop is enough.
        for (const QString& step : ref.mid(2).split(u'/'))
            at = at.toObject().value(step);
        if (!at.isObject())
            return Outcome::refused(u"解析文件引用的 %1 不存在"_s.arg(ref));
        return at.toObject();
    }
    return files.read(ref);
}

// A set's or a modifier's definition: referenced from `resolutionOrder`, or written there.
QJsonObject entryOf(const QJsonValue& entry, const QJsonObject& root, QString& kind)
{
    // The numbers cut off below are the prefix lengths: 7 for "#/sets/", 12 for "#/modifiers/". A
    // name that is not defined gives an empty object, which adds no sources to the theme. An entry
    // written in place is a modifier exactly when it has `contexts`.
    const QJsonObject object = entry.toObject();
    const QString ref = object.value(u"$ref"_s).toString();
    if (ref.startsWith(u"#/sets/"_s)) {
        kind = u"set"_s;
        return root.value(u"sets"_s).toObject().value(ref.mid(7)).toObject();
    }
    if (ref.startsWith(u"#/modifiers/"_s)) {
        kind = u"modifier"_s;
        return root.value(u"modifiers"_s).toObject().value(ref.mid(12)).toObject();
    }
    kind = object.contains(u"contexts"_s) ? u"modifier"_s : u"set"_s;
    return object;
}

// The context named "light" or "dark" in any case.
QString contextNamed(const QJsonObject& contexts, const QString& mode)
{
    // Returns the key as the file spells it, such as "Dark", because the lookups made with it are
    // case-sensitive. Empty means there is no such context.
    for (auto it = contexts.constBegin(); it != contexts.constEnd(); ++it) {
        if (it.key().compare(mode, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return {};
}

} // namespace

namespace TokenResolver {

bool isResolver(const QJsonObject& root)
{
    return root.value(u"resolutionOrder"_s).isArray();
}

QStringList filesNamed(const QJsonObject& root, const QString& folder)
{
    // A limit of 0 is enough, as only pathOf() is used and it reads no content.
    const TokenFolder folderFiles(folder, 0, {});
    QStringList files;
    const auto take = [&](const QJsonArray& sources) {
        for (const QJsonValue& source : sources) {
            const QString ref = source.toObject().value(u"$ref"_s).toString();
            if (const QString path = folderFiles.pathOf(ref); !path.isEmpty() && !files.contains(path))
                files.append(path);
        }
    };
    // Wider than what read() merges: definitions that `resolutionOrder` leaves out count too, and
    // so do all contexts of a modifier. Entries that are mere references have neither `sources`
    // nor `contexts` and add nothing.
    QList<QJsonObject> definitions;
    for (const QString& part : {u"sets"_s, u"modifiers"_s}) {
        const QJsonObject named = root.value(part).toObject();
        for (auto it = named.constBegin(); it != named.constEnd(); ++it)
            definitions.append(it->toObject());
    }
    for (const QJsonValue& entry : root.value(u"resolutionOrder"_s).toArray())
        definitions.append(entry.toObject());
    for (const QJsonObject& definition : std::as_const(definitions)) {
        take(definition.value(u"sources"_s).toArray());
        const QJsonObject contexts = definition.value(u"contexts"_s).toObject();
        for (auto it = contexts.constBegin(); it != contexts.constEnd(); ++it)
            take(it->toArray());
    }
    return files;
}

Result<DesignTokens::Read> read(const QJsonObject& root, const QString& folder, qint64 byteLimit)
{
    TokenFolder files(folder, byteLimit, u"解析文件"_s);
    // Has to come before the first source is read, since TokenFolder::read() does not test for the
    // folder itself.
    if (!files.found())
        return Outcome::refused(u"找不到解析文件所在的文件夹"_s);
    const QJsonArray order = root.value(u"resolutionOrder"_s).toArray();
    // The modifier of the modes: its contexts hold both a light and a dark.
    bool modes = false;
    QStringList otherContexts;
    for (const QJsonValue& entry : order) {
        QString kind;
        const QJsonObject contexts = entryOf(entry, root, kind).value(u"contexts"_s).toObject();
        // The first modifier with both contexts wins; `modes` in this test keeps a later one from
        // replacing it. The walk below picks the same one through `modeTaken`.
        if (kind != u"modifier"_s || contextNamed(contexts, u"light"_s).isEmpty() ||
            contextNamed(contexts, u"dark"_s).isEmpty() || modes)
            continue;
        modes = true;
        for (auto it = contexts.constBegin(); it != contexts.constEnd(); ++it) {
            if (it.key() != contextNamed(contexts, u"light"_s) &&
                it.key() != contextNamed(contexts, u"dark"_s))
                otherContexts.append(it.key());
        }
    }
    if (!modes)
        return Outcome::refused(u"解析文件里没有带浅色（light）和深色（dark）情境的修饰器"_s);

    // Light is built completely before dark. A file both modes use is read during the first walk
    // and comes from the cache in the second.
    QJsonObject trees[2]; // light, dark
    for (int mode = 0; mode < 2; ++mode) {
        bool modeTaken = false;
        for (const QJsonValue& entry : order) {
            QString kind;
            const QJsonObject definition = entryOf(entry, root, kind);
            QJsonArray sources;
            if (kind == u"set"_s) {
                sources = definition.value(u"sources"_s).toArray();
            } else {
                const QJsonObject contexts = definition.value(u"contexts"_s).toObject();
                QString context =
                    modeTaken ? QString() : contextNamed(contexts, mode == 0 ? u"light"_s : u"dark"_s);
                // Having the wanted context is not enough. A modifier with only "light" fails this
                // test in the light walk too and is given its default in both modes, so it cannot
                // take the place of the real mode modifier.
                const bool ofModes = !context.isEmpty() &&
                                     !contextNamed(contexts, mode == 0 ? u"dark"_s : u"light"_s).isEmpty();
                // Any other modifier gives both modes the same context: its `default`, or without
                // one the first key in QJsonObject's sorted order, so "compact" for contexts
                // "cozy" and "compact". A default that names no context yields no sources.
                if (ofModes)
                    modeTaken = true;
                else
                    context = definition.value(u"default"_s)
                                  .toString(contexts.isEmpty() ? QString() : contexts.constBegin().key());
                sources = contexts.value(context).toArray();
            }
            for (const QJsonValue& source : std::as_const(sources)) {
                const Result<QJsonObject> tree = sourceTree(source, root, files);
                // One source that fails refuses the whole theme, with that source's own message.
                if (!tree)
                    return Outcome(tree);
                TokenTrees::merge(trees[mode], *tree);
            }
        }
    }
    Result<DesignTokens::Read> read =
        DesignTokens::readModes(trees[0], trees[1], root.value(u"name"_s).toString());
    if (!read)
        return read;
    read->notes.prepend(
        u"解析文件：%1 个令牌文件合成一个主题，浅色和深色取自 light、dark 情境"_s.arg(files.filesRead()));
    if (!otherContexts.isEmpty())
        read->notes.append(u"其余情境未导入：%1"_s.arg(otherContexts.join(u"、"_s)));
    return read;
}

} // namespace TokenResolver

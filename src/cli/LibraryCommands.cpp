/*
 * Carries out the command-line operations on the theme library: importing, listing, exporting,
 * removing, moving and renaming. Commands that only read take a snapshot with readLibrary and work
 * on that copy. Commands that change something open the library through Cli::openLibraryForWriting
 * and hold the returned handle until they return, since their PackLibrary reference points into
 * it. Removing, moving and renaming resolve the given names and ids before asking for the change,
 * so a bad argument ends them with the library as it was. Reasons for failure go through
 * Cli::printError, and the exit status tells the caller how it ended.
 */
#include "LibraryCommands.h"

#include "CliSupport.h"
#include "core/formats/CssTheme.h"
#include "core/formats/DesignTokens.h"
#include "core/formats/ShadcnRegistry.h"
#include "core/formats/WebCss.h"
#include "core/json/JsonWriter.h"
#include "core/library/FileImport.h"
#include "core/library/ImportPlan.h"
#include "core/library/PackLibrary.h"
#include "core/library/ThemeExport.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/WholeFile.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Looks up the theme's assignment, then the assigned id in the folder list. Gives nothing both for
// a theme with no assignment and for one whose assigned id matches no folder, so a dangling
// assignment reads as no bundle.
std::optional<QString> bundleName(const LibraryData& data, const QString& packId)
{
    const auto entry = data.assignments.constFind(packId);
    if (entry == data.assignments.cend())
        return std::nullopt;
    for (const Folder& folder : data.folders) {
        if (folder.id == entry.value())
            return folder.name;
    }
    return std::nullopt;
}

// The library as it is on disk; nothing, after saying which file, when a file cannot be read.
// Nothing is set aside here: these commands only read.
std::optional<LibraryData> readLibrary()
{
    QSettingsStore settings;
    LibraryStore::Loaded loaded = LibraryStore(LibraryStore::defaultDirectory(), settings).load();
    // One entry in either list refuses the whole read, so that a listing or an export is not made
    // from a library that is only partly there.
    if (!loaded.unreadableFiles.isEmpty() || !loaded.keptFiles.isEmpty()) {
        for (const QString& file : std::as_const(loaded.unreadableFiles))
            Cli::printError(u"无法读取主题库文件 %1"_s.arg(file));
        for (const LibraryStore::KeptFile& file : std::as_const(loaded.keptFiles))
            Cli::printError(u"无法读取主题库文件 %1（%2）"_s.arg(file.path, file.why));
        return std::nullopt;
    }
    // A member of a local variable is not moved by a plain return; without std::move the library
    // data would be copied.
    return std::move(loaded.data);
}

// A theme read as nothing is not exported as an empty one. True when it read.
bool refuseUnreadable(const StoredPack& stored)
{
    if (!stored.isUnreadable())
        return true;
    Cli::printError(LibraryStore::unreadableThemeText(stored.name()));
    return false;
}

// Signs and writes; the library is only read, so no lock is taken.
int writeContent(const QString& file, int count, const QByteArray& content)
{
    // The content itself takes standard output here, so the line with the count is left out: it
    // would end up inside the exported data.
    if (file.isEmpty() || file == u"-"_s)
        return Cli::finishWith(content);
    if (const Outcome written = ThemeExport::write(file, content); !written) {
        Cli::printError(u"%1: 导出失败（%2）"_s.arg(file, written.text));
        return Cli::exitTrouble;
    }
    return Cli::finishWith(u"已导出 %1 个主题到 %2\n"_s.arg(count).arg(file).toUtf8());
}

// Loads the key before calling `make`, so without a key nothing is built or written. The signer
// passed to `make` borrows the key by reference: `make` must use it during the call and not keep
// it.
int writeExport(const QString& file, int count,
                const std::function<QByteArray(const ThemeExport::Signer&)>& make)
{
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    return writeContent(file, count,
                        make([&key](const ThemePack& pack) { return ThemeBridgeCrypto::sign(pack, *key); }));
}

// The one bundle with this name, or else with this id (names may repeat, ids do not); none,
// after saying why, when there is none, or more than one of the name, naming their ids.
std::optional<Folder> bundleNamed(const QList<Folder>& folders, const QString& name)
{
    // Names are tried before ids: when one bundle is named X and another has the id X, X means the
    // first. Both comparisons are exact, upper and lower case included.
    QList<Folder> named;
    std::copy_if(folders.cbegin(), folders.cend(), std::back_inserter(named),
                 [&name](const Folder& folder) { return folder.name == name; });
    if (named.isEmpty()) {
        const auto byId = std::find_if(folders.cbegin(), folders.cend(),
                                       [&name](const Folder& folder) { return folder.id == name; });
        if (byId != folders.cend())
            return *byId;
        Cli::printError(u"主题库中没有名为“%1”的主题包"_s.arg(name));
        return std::nullopt;
    }
    if (named.size() > 1) {
        QStringList ids;
        for (const Folder& folder : std::as_const(named))
            ids.append(Cli::oneLine(folder.id));
        Cli::printError(u"有 %1 个主题包名为“%2”，无法确定是哪一个；请改用 ID：%3"_s.arg(named.size())
                            .arg(name, ids.join(u"、"_s)));
        return std::nullopt;
    }
    // Returned as a copy, so the caller's folder stays valid when the library's own list changes
    // afterwards.
    return named.first();
}

// True when the library holds a theme with each id; else says which it does not.
bool holdsAll(const PackLibrary& library, const QStringList& ids)
{
    // Gathered once, so that checking many ids does not walk the library again for each.
    QSet<QString> held;
    for (qsizetype at = 0; at < library.packs().size(); ++at)
        held.insert(library.packs().idAt(at));
    // The loop goes on after a miss, so one run names each absent id: for a, x and y against a
    // library holding only a, both x and y are reported and the result is false. An empty `ids`
    // gives true.
    bool all = true;
    for (const QString& id : ids) {
        if (!held.contains(id)) {
            Cli::printError(u"主题库中没有 ID 为 %1 的主题"_s.arg(id));
            all = false;
        }
    }
    return all;
}

// Turns the outcome of a change into output and an exit status. The outcome's own text is the
// message either way; only where it goes differs.
int reportChange(const Outcome& outcome)
{
    if (!outcome) {
        Cli::printError(outcome.text);
        return Cli::exitTrouble;
    }
    return Cli::finishWith((outcome.text + u'\n').toUtf8());
}

} // namespace

namespace LibraryCommands {

int importFiles(const QStringList& paths)
{
    const std::unique_ptr<Cli::WritableLibrary> opened = Cli::openLibraryForWriting();
    if (!opened)
        return Cli::exitTrouble;
    PackLibrary& library = *opened->library;

    // Entries succeed or fail on their own: if the second of three is bad, the first and third are
    // still imported, and the status is exitNo.
    bool allImported = true;
    const QList<QStringList> entries = ImportPlan::of(paths);
    // Without this check the loop below would have nothing to do, and the command would report
    // success having imported nothing.
    if (entries.isEmpty()) {
        Cli::printError(u"%1: 没有找到可导入的主题文件"_s.arg(paths.join(u", "_s)));
        return Cli::exitNo;
    }
    for (const QStringList& entry : entries) {
        const QString path = entry.join(u", "_s);
        Outcome result;
        // An entry with several paths is one token set, imported together with a single outcome. A
        // single path is read as bytes first, up to ThemeFile::sizeLimit, and a failed read
        // becomes a refusal that is reported like the others.
        if (entry.size() > 1) {
            result = importTokenSet(library, entry);
        } else if (const Result<QByteArray> bytes = WholeFile::read(path, ThemeFile::sizeLimit); !bytes) {
            result = Outcome::refused(u"无法读取文件：%1"_s.arg(bytes.text));
        } else {
            // Input given as "-" has no file name or folder of its own to pass on.
            result = path == u"-"_s ? importThemeFile(library, *bytes)
                                    : importThemeFile(library, *bytes, QFileInfo(path).fileName(),
                                                      QFileInfo(path).absolutePath());
        }
        if (result) {
            Cli::writeOut(u"%1: %2\n"_s.arg(Cli::oneLine(path), Cli::oneLine(result.text)).toUtf8());
        } else {
            Cli::printError(u"%1: %2"_s.arg(path, result.text));
            allImported = false;
        }
    }
    return allImported ? Cli::exitOk : Cli::exitNo;
}

int list(bool json)
{
    const std::optional<LibraryData> read = readLibrary();
    if (!read)
        return Cli::exitTrouble;
    const LibraryData& data = *read;

    if (json) {
        // Our writer escapes every control character, so the output is safe on a terminal too.
        JsonWriter writer(JsonWriter::Style::Pretty);
        writer.beginArray();
        for (qsizetype at = 0; at < data.packs.size(); ++at) {
            const QString id = data.packs.idAt(at);
            writer.beginObject();
            writer.key(u"id");
            writer.string(id);
            writer.key(u"name");
            writer.string(data.packs.stored(at).name());
            writer.key(u"folder");
            // Null marks a theme in no bundle and keeps it apart from one in a bundle with an
            // empty name; the plain form below shows both as an empty last field.
            if (const std::optional<QString> folder = bundleName(data, id))
                writer.string(*folder);
            else
                writer.null();
            writer.endObject();
        }
        writer.endArray();
        return Cli::finishWith(writer.finish());
    }

    QByteArray out;
    for (qsizetype at = 0; at < data.packs.size(); ++at) {
        const QString id = data.packs.idAt(at);
        // Each field goes through oneLine before the separators are added, so that the separators
        // themselves are left alone. A theme in no bundle still has its third field, empty: id,
        // tab, name, tab, newline.
        const QString line = Cli::oneLine(id) + u'\t' + Cli::oneLine(data.packs.stored(at).name()) + u'\t' +
                             Cli::oneLine(bundleName(data, id).value_or(QString())) + u'\n';
        out += line.toUtf8();
    }
    return Cli::finishWith(out);
}

int exportTheme(const QString& id, const QString& file, ExportForm form)
{
    const std::optional<LibraryData> read = readLibrary();
    if (!read)
        return Cli::exitTrouble;
    const LibraryData& data = *read;
    const QList<qsizetype> found = data.packs.placesWithIds({id});
    // Must come before the constFirst calls below, which need a list that is not empty.
    if (found.isEmpty()) {
        Cli::printError(u"主题库中没有 ID 为 %1 的主题"_s.arg(id));
        return Cli::exitTrouble;
    }
    const ThemePack pack = data.packs.at(found.constFirst());
    // Checked before the form is looked at, so that an unreadable theme reaches none of the
    // writers.
    if (!refuseUnreadable(data.packs.stored(found.constFirst())))
        return Cli::exitTrouble;
    // A stylesheet or tokens carry no signature.
    switch (form) {
    case ExportForm::Css:
        return writeContent(file, 1, CssTheme::write(pack));
    case ExportForm::Tokens:
        return writeContent(file, 1, DesignTokens::write(pack));
    case ExportForm::WebCss:
        return writeContent(file, 1, WebCss::write(pack));
    case ExportForm::Registry:
        return writeContent(file, 1, ShadcnRegistry::write(pack));
    case ExportForm::Base16:
    case ExportForm::Base24: {
        const bool base24 = form == ExportForm::Base24;
        // Both modes on standard output are one YAML stream, which import reads back whole.
        if (file.isEmpty() || file == u"-"_s)
            return Cli::finishWith(ThemeExport::schemeStream(pack, base24));
        // One theme can give several files here, so the message below lists the paths written
        // instead of repeating `file`, while its count stays 1.
        const QList<ThemeExport::File> files = ThemeExport::schemeFiles(file, pack, base24);
        if (const Outcome written = ThemeExport::writeAll(files); !written) {
            Cli::printError(u"%1: 导出失败（%2）"_s.arg(file, written.text));
            return Cli::exitTrouble;
        }
        QStringList paths;
        for (const ThemeExport::File& written : files)
            paths.append(written.path);
        return Cli::finishWith(u"已导出 1 个主题到 %1\n"_s.arg(paths.join(u"、"_s)).toUtf8());
    }
    // Leaves the switch for the signed export below, the one form here that needs the key.
    case ExportForm::ThemeFile:
        break;
    }
    return writeExport(
        file, 1, [&pack](const ThemeExport::Signer& sign) { return ThemeExport::themeFile(pack, sign); });
}

int exportBundle(const QString& name, const QString& file, ExportForm form)
{
    const std::optional<LibraryData> read = readLibrary();
    if (!read)
        return Cli::exitTrouble;
    const LibraryData& data = *read;
    const std::optional<Folder> named = bundleNamed(data.folders, name);
    if (!named)
        return Cli::exitTrouble;
    // A theme in no bundle has no entry at all, which is not the same as an entry "".
    QList<ThemePack> packs;
    for (qsizetype at = 0; at < data.packs.size(); ++at) {
        const auto entry = data.assignments.constFind(data.packs.idAt(at));
        if (entry != data.assignments.cend() && entry.value() == named->id) {
            packs.append(data.packs.at(at));
            // One unreadable theme ends the whole export. Nothing has been written yet, so no
            // bundle file comes out with a theme missing.
            if (!refuseUnreadable(data.packs.stored(at)))
                return Cli::exitTrouble;
        }
    }
    // An empty bundle is an error, not a file without themes.
    if (packs.isEmpty()) {
        Cli::printError(u"主题包“%1”中没有主题，没有可导出的内容"_s.arg(named->name));
        return Cli::exitTrouble;
    }
    // Tokens carry no signature, so this way out needs no key; the signed bundle file below does.
    if (form == ExportForm::Tokens)
        return writeContent(file, int(packs.size()), DesignTokens::writeBundle(named->name, packs));
    return writeExport(file, int(packs.size()), [&packs](const ThemeExport::Signer& sign) {
        return ThemeExport::bundleFile(packs, sign);
    });
}

int bundles(bool json)
{
    const std::optional<LibraryData> read = readLibrary();
    if (!read)
        return Cli::exitTrouble;
    if (json) {
        JsonWriter writer(JsonWriter::Style::Pretty);
        writer.beginArray();
        // The JSON form gives the id beside the name, which tells bundles of the same name apart;
        // the plain form gives names only.
        for (const Folder& folder : read->folders) {
            writer.beginObject();
            writer.key(u"id");
            writer.string(folder.id);
            writer.key(u"name");
            writer.string(folder.name);
            writer.endObject();
        }
        writer.endArray();
        return Cli::finishWith(writer.finish());
    }
    QByteArray out;
    for (const Folder& folder : read->folders)
        out += (Cli::oneLine(folder.name) + u'\n').toUtf8();
    return Cli::finishWith(out);
}

int remove(const QStringList& ids)
{
    const std::unique_ptr<Cli::WritableLibrary> opened = Cli::openLibraryForWriting();
    if (!opened)
        return Cli::exitTrouble;
    PackLibrary& library = *opened->library;
    if (!holdsAll(library, ids))
        return Cli::exitTrouble;
    // As a set, an id given twice counts once. With a, b, a in the library and a, a as `ids`, the
    // places are 0 and 2.
    const QSet<QString> doomed(ids.cbegin(), ids.cend());
    QList<qsizetype> places;
    for (qsizetype at = 0; at < library.packs().size(); ++at) {
        if (doomed.contains(library.packs().idAt(at)))
            places.append(at);
    }
    // The places are gathered first and handed over in one call; removing inside the loop would
    // shift the places still to come.
    return reportChange(library.removePacks(places));
}

int move(const QStringList& ids, const std::optional<QString>& bundle)
{
    const std::unique_ptr<Cli::WritableLibrary> opened = Cli::openLibraryForWriting();
    if (!opened)
        return Cli::exitTrouble;
    PackLibrary& library = *opened->library;
    // Stays empty only when no bundle was asked for, which means taking the themes out of their
    // bundle. A name that cannot be resolved returns below instead, so a mistyped one is not taken
    // for that request.
    std::optional<QString> folderID;
    if (bundle) {
        const std::optional<Folder> named = bundleNamed(library.folders(), *bundle);
        if (!named)
            return Cli::exitTrouble;
        folderID = named->id;
    }
    if (!holdsAll(library, ids))
        return Cli::exitTrouble;
    return reportChange(library.assignMany(ids, folderID));
}

int renameBundle(const QString& name, const QString& newName)
{
    const std::unique_ptr<Cli::WritableLibrary> opened = Cli::openLibraryForWriting();
    if (!opened)
        return Cli::exitTrouble;
    PackLibrary& library = *opened->library;
    const std::optional<Folder> named = bundleNamed(library.folders(), name);
    if (!named)
        return Cli::exitTrouble;
    // The argument may have matched as a name or as an id; the resolved folder's id serves for
    // both.
    return reportChange(library.renameFolder(named->id, newName));
}

} // namespace LibraryCommands

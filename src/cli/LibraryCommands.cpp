#include "LibraryCommands.h"

#include "CliSupport.h"
#include "library/FileImport.h"
#include "library/LibraryLock.h"
#include "library/PackLibrary.h"
#include "platform/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// A tab or line break inside a name would split the line format; the JSON form keeps them.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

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

} // namespace

namespace LibraryCommands {

int importFiles(const QStringList& paths)
{
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    const QString dir = LibraryStore::defaultDirectory();
    LibraryLock lock(dir);
    if (!lock.tryLock()) {
        Cli::printError(lock.error());
        return Cli::exitTrouble;
    }

    PackLibrary library(dir, std::make_shared<QSettingsStore>(), *key);
    for (const QString& keptAt : library.setAsideFiles())
        Cli::printError(u"主题库中有文件无法读取，已原样保留为 %1"_s.arg(keptAt));

    bool allImported = true;
    for (const QString& path : paths) {
        QString error;
        const std::optional<QByteArray> bytes = Cli::readFile(path, &error);
        if (!bytes) {
            Cli::printError(u"%1: 无法读取（%2）"_s.arg(path, error));
            allImported = false;
            continue;
        }
        const FileImportResult result = importThemeFile(library, *bytes);
        if (result.imported) {
            Cli::writeOut(u"%1: %2\n"_s.arg(path, result.text).toUtf8());
        } else {
            Cli::printError(u"%1: %2"_s.arg(path, result.text));
            allImported = false;
        }
    }
    return allImported ? Cli::exitOk : Cli::exitNo;
}

int list(bool json)
{
    QSettingsStore settings;
    const LibraryData data = LibraryStore(LibraryStore::defaultDirectory(), settings).load().data;

    if (json) {
        QJsonArray array;
        for (const ThemePack& pack : data.packs) {
            const std::optional<QString> folder = bundleName(data, pack.id);
            array.append(QJsonObject{{u"id"_s, pack.id},
                                     {u"name"_s, pack.name},
                                     {u"folder"_s, folder ? QJsonValue(*folder) : QJsonValue(QJsonValue::Null)}});
        }
        return Cli::finishWith(QJsonDocument(array).toJson());
    }

    QByteArray out;
    for (const ThemePack& pack : data.packs) {
        const QString line = oneLine(pack.id) + u'\t' + oneLine(pack.name) + u'\t'
            + oneLine(bundleName(data, pack.id).value_or(QString())) + u'\n';
        out += line.toUtf8();
    }
    return Cli::finishWith(out);
}

} // namespace LibraryCommands

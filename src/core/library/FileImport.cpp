#include "FileImport.h"

#include "PackLibrary.h"
#include "model/RecordJson.h"

using namespace Qt::StringLiterals;

FileImportResult importThemeFile(PackLibrary& library, const QByteArray& data,
                                 const std::function<void(int, int)>& progress)
{
    // A bundle first, then one theme; the bundle is read once and its themes added as read.
    if (const std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data);
        bundle && !bundle->isEmpty()) {
        const PackLibrary::ImportOutcome outcome = library.importPacks(*bundle, progress);
        if (!outcome.failure.isEmpty())
            return {false, outcome.failure};
        return {true, u"已导入 %1 个主题"_s.arg(outcome.added)};
    }
    if (const std::optional<QString> failure = library.importPack(data))
        return {false, *failure};
    return {true, u"导入成功"_s};
}

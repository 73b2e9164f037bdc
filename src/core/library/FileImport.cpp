#include "FileImport.h"

#include "PackLibrary.h"
#include "model/RecordJson.h"

using namespace Qt::StringLiterals;

Outcome importThemeFile(PackLibrary& library, const QByteArray& data, const std::function<void(int, int)>& progress)
{
    // A bundle first, then one theme; the bundle is read once and its themes added as read.
    if (const std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data);
        bundle && !bundle->isEmpty()) {
        const Outcome added = library.importPacks(*bundle, progress);
        if (!added)
            return added;
        return Outcome::done(u"已导入 %1 个主题"_s.arg(added.count), added.count);
    }
    const Outcome added = library.importPack(data);
    if (!added)
        return added;
    return Outcome::done(u"导入成功"_s, added.count);
}

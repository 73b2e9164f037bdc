#include "FileImport.h"

#include "PackLibrary.h"
#include "core/formats/Base16Scheme.h"
#include "core/formats/CssTheme.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

enum class FileKind { Json, Scheme, Stylesheet };

// Decided once, from how the text begins, so that each file meets one reader: JSON opens with a
// bracket, a scheme with "key:" on its first line that is not a comment, anything else is read
// as a stylesheet (which finds nothing in what is not one).
FileKind kindOf(const QByteArray& data)
{
    QByteArrayView text(data);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    text = text.trimmed();
    if (text.startsWith('{') || text.startsWith('['))
        return FileKind::Json;
    static const QRegularExpression schemeKey(u"^(?:---\\s*\\n|(?:#[^\\n]*)?\\n|\\s*\\n)*[\"']?[A-Za-z0-9_-]+[\"']?[ \\t]*:(?:[ \\t]|\\r?\\n|$)"_s);
    const QString head = QString::fromUtf8(text.first(std::min<qsizetype>(text.size(), 4096)));
    return schemeKey.match(head).hasMatch() ? FileKind::Scheme : FileKind::Stylesheet;
}

} // namespace

std::optional<PreparedImport> prepareThemeFile(const QByteArray& data, const LibrarySigner& signer,
                                               const KeepGoing& keepGoing, const QString& fileName)
{
    PreparedImport prepared;
    switch (kindOf(data)) {
    case FileKind::Json:
        if (std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data); bundle && !bundle->isEmpty()) {
            prepared.bundle = true;
            prepared.packs = std::move(*bundle);
        } else if (std::optional<ThemePack> pack = ThemePackCodec::decode(data)) {
            prepared.packs = {std::move(*pack)};
        } else {
            return std::nullopt;
        }
        break;
    case FileKind::Scheme:
        if (std::optional<Base16Scheme::Read> scheme = Base16Scheme::read(data)) {
            prepared.packs = {std::move(scheme->pack)};
            prepared.notes = std::move(scheme->notes);
        } else {
            return std::nullopt;
        }
        break;
    case FileKind::Stylesheet:
        if (std::optional<CssTheme::Read> sheet = CssTheme::read(
                data, fileName.isEmpty() ? u"导入的样式表"_s : QFileInfo(fileName).completeBaseName())) {
            prepared.packs = {std::move(sheet->pack)};
            prepared.notes = std::move(sheet->notes);
        } else {
            return std::nullopt;
        }
        break;
    }
    // Names from outside are cut to a length that any label can show.
    if (const auto refusal = ThemeLimits::fitFromOutside(prepared.packs)) {
        prepared.refused = *refusal;
        prepared.packs.clear();
        prepared.notes.clear();
        return prepared;
    }
    const int total = int(prepared.packs.size());
    prepared.packJson.reserve(total);
    for (int i = 0; i < total; ++i) {
        ThemePack& pack = prepared.packs[i];
        pack = signer.sign(pack);
        prepared.packJson.append(RecordJson::packToJson(pack));
        if (keepGoing && !keepGoing(i + 1, total))
            return std::nullopt;
    }
    return prepared;
}

namespace {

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
    library.addPreparedInBackground(
        std::move(prepared.packs), std::move(prepared.packJson), !bundle,
        [bundle, notes = prepared.notes, done = std::move(done)](const Outcome& added) {
            if (done)
                done(fileOutcome(added, bundle, notes));
        },
        std::move(folderID));
}

Outcome importThemeFile(PackLibrary& library, const QByteArray& data, const QString& fileName)
{
    const std::optional<PreparedImport> prepared = prepareThemeFile(data, library.signer(), {}, fileName);
    if (!prepared)
        return Outcome::refused(PackLibrary::invalidPackText());
    if (!prepared->refused.isEmpty())
        return Outcome::refused(prepared->refused);
    return fileOutcome(library.addPrepared(prepared->packs, prepared->packJson, !prepared->bundle),
                       prepared->bundle, prepared->notes);
}

#pragma once

#include "model/ThemePack.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the upload page POSTs: {"base64": file bytes, "name": file name, "packName": optional}.
// Read off the server's thread, once; only the import itself runs on the main thread.
struct UploadRequest {
    enum class Kind { Invalid, Theme, Bundle, TooMany };

    // One upload adds at most this many themes, so that a peer cannot bloat the library.
    static constexpr int maxThemes = 1000;

    Kind kind = Kind::Invalid;
    QString name;           // for the outcome text; "局域网导入" when not given
    QList<ThemePack> packs; // one theme, renamed when asked, or a bundle's themes as sent

    static UploadRequest parse(const QByteArray& body);
};

// How one upload ended, and what the server says of it.
enum class UploadOutcome { Imported, Invalid, TooMany, NotSaved };

namespace UploadText {
QString outcome(UploadOutcome outcome, const QString& name); // "已导入：" + name, "导入失败：格式不符", …
QByteArray reply(UploadOutcome outcome);                     // {"ok":true}, {"ok":false}, …
} // namespace UploadText

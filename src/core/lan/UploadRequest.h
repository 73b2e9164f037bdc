#pragma once

#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the upload page POSTs: {"base64": file bytes, "name": file name, "packName": optional}.
// Read off the server's thread, once; only the import itself runs on the main thread.
struct UploadRequest {
    enum class Kind { Invalid, Theme, Bundle, TooMany, OverLimit };

    // One upload adds at most this many themes, so that a peer cannot bloat the library.
    static constexpr int maxThemes = 1000;

    Kind kind = Kind::Invalid;
    QString name;           // for the outcome text; "局域网导入" when not given
    QList<ThemePack> packs; // one theme, renamed when asked, or a bundle's themes as sent
    QString refusal;        // OverLimit: the limit a theme passes (see ThemeLimits)
    QString device;         // the device that sent it (see DeviceShares), set by the server

    static UploadRequest parse(const QByteArray& body);
};

// How one upload ended, and what the server says of it.
enum class UploadOutcome {
    Imported,
    Invalid,
    TooMany,
    TooLarge,    // the request was larger than the server reads
    OverLimit,   // a theme passes a limit, named by the reason
    LibraryFull, // the library would pass its budget
    NotSaved,
    ShareUsed, // the device has sent what it may while the server runs, named by the reason
};

namespace UploadText {
// "已导入：" + name, "导入失败：格式不符", …; `reason` is an OverLimit's.
QString outcome(UploadOutcome outcome, const QString& name, const QString& reason = {});
// {"ok":true}, {"ok":false}, {"ok":false,"error":…}
QByteArray reply(UploadOutcome outcome, const QString& reason = {});
// The largest request the server reads, in MiB, as the page and the replies name it.
QString requestLimitText();
} // namespace UploadText

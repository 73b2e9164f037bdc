#pragma once

#include <QByteArray>
#include <QString>

// What the upload page POSTs: {"base64": file bytes, "name": file name, "packName": optional}.
// Read off the server's thread; only the import itself runs on the main thread.
struct UploadRequest {
    enum class Kind { Invalid, Theme, Bundle };

    Kind kind = Kind::Invalid;
    QString name;     // for the outcome text; "局域网导入" when not given
    QByteArray bytes; // what to import: one theme file, renamed and rewritten, or a bundle file as sent

    static UploadRequest parse(const QByteArray& body);

    static QString successText(const QString& name); // "已导入：" + name
    static QString failureText();                    // "导入失败：格式不符"
};

#pragma once

#include "core/base/Outcome.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

// Token files read the way a file that names others reads them (a resolver, Tokens Studio's
// $themes.json): from its own folder and below it only, since a set is shipped as one folder;
// each file once, and at most a number of bytes in all.
class TokenFolder {
public:
    // `namer` begins the refusals: "解析文件引用了文件夹以外的 …".
    TokenFolder(const QString& folder, qint64 byteLimit, QString namer);

    // Whether the folder is there at all.
    bool found() const { return !m_folder.isEmpty(); }
    // The canonical path of a file named relative to the folder, when it is a file inside it;
    // empty for one outside (absolute, "..", another scheme, a link out) or missing.
    QString pathOf(const QString& ref) const;
    // The file's JSON object; refused, saying which file and why, when it is outside the
    // folder, missing, unreadable, past the bytes left or no JSON object.
    Result<QJsonObject> read(const QString& ref);
    qsizetype filesRead() const { return m_read.size(); }

private:
    static bool staysInside(const QString& ref);

    QString m_folder; // canonical
    qint64 m_left = 0;
    QString m_namer;
    QHash<QString, QJsonObject> m_read; // by canonical path
};

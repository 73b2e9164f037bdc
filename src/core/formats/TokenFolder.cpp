/*
 * Checks each reference twice, first as text and then as a canonical path, before its JSON is
 * read. The cache and the bytes left are shared by all read() calls on one object, so their order
 * decides which file meets the limit.
 */
#include "TokenFolder.h"

#include "DesignTokens.h"
#include "core/platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TokenFolder::TokenFolder(const QString& folder, qint64 byteLimit, QString namer)
    : m_folder(QFileInfo(folder).canonicalFilePath())
    , m_left(byteLimit)
    , m_namer(std::move(namer))
{
}

bool TokenFolder::staysInside(const QString& ref)
{
    return !ref.isEmpty() && !QDir::isAbsolutePath(ref) && !ref.contains(u"://"_s) && !ref.contains(u'\\') &&
           !ref.split(u'/').contains(u".."_s);
}

QString TokenFolder::pathOf(const QString& ref) const
{
    if (!found() || !staysInside(ref))
        return {};
    const QString path = QFileInfo(m_folder + u'/' + ref).canonicalFilePath();
    return path.startsWith(m_folder + u'/') ? path : QString();
}

Result<QJsonObject> TokenFolder::read(const QString& ref)
{
    if (!staysInside(ref))
        return Outcome::refused(u"%1引用了文件夹以外的 %2"_s.arg(m_namer, ref));
    const QString path = QFileInfo(m_folder + u'/' + ref).canonicalFilePath();
    if (path.isEmpty())
        return Outcome::refused(u"%1引用的 %2 不存在"_s.arg(m_namer, ref));
    if (!path.startsWith(m_folder + u'/'))
        return Outcome::refused(u"%1引用了文件夹以外的 %2"_s.arg(m_namer, ref)); // through a link
    // A file named again, even by another spelling of its path, costs no bytes and adds nothing to
    // filesRead().
    if (const auto known = m_read.constFind(path); known != m_read.cend())
        return known.value();
    const Result<QByteArray> bytes = WholeFile::read(path, m_left);
    if (!bytes)
        return Outcome::refused(u"无法读取 %1：%2"_s.arg(ref, bytes.text));
    // Charged before parsing, so a file that turns out to be no JSON object still uses up its
    // bytes.
    m_left -= bytes->size();
    const Result<QJsonObject> json = DesignTokens::objectOf(*bytes);
    if (!json)
        return Outcome::refused(u"%1：%2"_s.arg(ref, json.text));
    m_read.insert(path, *json);
    return *json;
}

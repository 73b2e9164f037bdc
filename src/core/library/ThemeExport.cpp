/*
 * Signs themes through the caller's signer, encodes them and writes the bytes to disk. The signer
 * is called without a test, so it must not be empty.
 */
#include "ThemeExport.h"

#include "core/model/ThemePackCodec.h"
#include "core/platform/WholeFile.h"

using namespace Qt::StringLiterals;

namespace ThemeExport {

QByteArray themeFile(const ThemePack& pack, const Signer& sign)
{
    return ThemePackCodec::encode(sign(pack));
}

QByteArray bundleFile(const QList<ThemePack>& packs, const Signer& sign)
{
    QList<ThemePack> signedPacks;
    signedPacks.reserve(packs.size());
    for (const ThemePack& pack : packs)
        signedPacks.append(sign(pack));
    return ThemePackCodec::encodeBundle(signedPacks);
}

// Replaces before stripping leading dots, which would hide the file on Unix: "..a/b" becomes "a_b"
// plus the suffix. A name of dots alone ends up empty and takes the fallback.
QString fileName(const QString& name, QStringView suffix)
{
    QString base = name.trimmed();
    for (QChar& c : base) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    if (base.isEmpty())
        base = u"主题"_s;
    return base + suffix.toString();
}

Outcome write(const QString& path, const QByteArray& content)
{
    return WholeFile::write(path, content);
}

} // namespace ThemeExport

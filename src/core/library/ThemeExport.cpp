/*
 * Turns themes into file contents and puts these on disk. Theme and bundle contents pass through
 * the caller's `Signer` first, while schemes are written from the theme as it is. `schemeFiles`
 * decides how many schemes a theme gives and what their paths are; `schemeStream` joins the same
 * contents and drops the paths. Several files go through `writeAll`, which undoes what it can when
 * one fails.
 */
#include "ThemeExport.h"

#include "core/formats/Base16Scheme.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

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

QString fileName(const QString& name, QStringView suffix)
{
    QString base = name.trimmed();
    // One for one: "a/b:c" becomes "a_b_c".
    for (QChar& c : base) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    // A leading dot would hide the file on Unix systems. "..." loses everything here and takes the
    // fallback name below.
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

namespace {

QList<Appearance> modesOf(const ThemePack& pack)
{
    QList<Appearance> modes;
    // A theme with both palettes empty still counts as light, so the list is never empty.
    if (!pack.light.isEmpty() || pack.dark.isEmpty())
        modes.append(Appearance::Light);
    if (!pack.dark.isEmpty())
        modes.append(Appearance::Dark);
    return modes;
}

} // namespace

QList<File> schemeFiles(const QString& path, const ThemePack& pack, bool base24)
{
    const Base16Scheme::System system = base24 ? Base16Scheme::System::Base24 : Base16Scheme::System::Base16;
    const QList<Appearance> modes = modesOf(pack);
    if (modes.size() == 1)
        return {{path, Base16Scheme::write(pack, modes.first(), system)}};
    const QFileInfo info(path);
    // Only the part after the last dot counts: "my.theme.yaml" gives "my.theme-light.yaml" and
    // "my.theme-dark.yaml".
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString stem = path.chopped(suffix.size());
    return {{stem + u"-light"_s + suffix, Base16Scheme::write(pack, Appearance::Light, system)},
            {stem + u"-dark"_s + suffix, Base16Scheme::write(pack, Appearance::Dark, system)}};
}

QByteArray schemeStream(const ThemePack& pack, bool base24)
{
    QByteArray out;
    // The empty path is harmless, as only the contents are used. The separator goes before the
    // second scheme, not the first.
    for (const File& file : schemeFiles(QString(), pack, base24))
        out += (out.isEmpty() ? QByteArray() : QByteArray("---\n")) + file.content;
    return out;
}

Outcome writeAll(const QList<File>& files)
{
    QStringList made;
    QStringList replaced;
    for (const File& file : files) {
        // Asked before writing, since afterwards the file exists either way and a new one could
        // not be told from a replaced one.
        const bool there = QFileInfo::exists(file.path);
        if (const Outcome written = write(file.path, file.content); !written) {
            for (const QString& path : std::as_const(made))
                QFile::remove(path);
            QString why = u"%1：%2"_s.arg(QFileInfo(file.path).fileName(), written.text);
            if (!replaced.isEmpty())
                why += u"；已替换 %1"_s.arg(replaced.join(u"、"_s));
            return Outcome::notSaved(why);
        }
        (there ? replaced : made).append(file.path);
    }
    return Outcome::done();
}

} // namespace ThemeExport

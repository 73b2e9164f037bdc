#include "SchemeHandler.h"

#include "core/platform/WholeFile.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace SchemeHandler {

Result<QByteArray> entry(const QString& program)
{
    // Quoting in Exec has rules of its own; a path that would need it is refused, not guessed at.
    static const QRegularExpression plain(u"^/[^\"`$\\\\\\s%'=;]*$"_s);
    if (!plain.match(program).hasMatch())
        return Outcome::refused(u"路径 %1 含有桌面文件无法原样写下的字符"_s.arg(program));
    // arg replaces only `%1`; `%u` has no digit, so it stays for the desktop to replace with the
    // link.
    return u"[Desktop Entry]\n"
           u"Type=Application\n"
           u"Name=Orvella receiver\n"
           u"Name[zh_CN]=Orvella 接收器\n"
           u"Comment=Receives themes pushed from Lumora\n"
           u"Comment[zh_CN]=接收绘匣推送的主题\n"
           u"Exec=%1 %u\n"
           u"Terminal=false\n"
           u"NoDisplay=true\n"
           u"MimeType=x-scheme-handler/orvella;\n"_s.arg(program)
               .toUtf8();
}

Result<QString> install(const QString& program, const QString& applications)
{
    const Result<QByteArray> text = entry(program);
    if (!text)
        return Outcome(text);
    if (!QDir().mkpath(applications))
        return Outcome::notSaved(u"无法创建 %1"_s.arg(applications));
    const QString path = QDir(applications).filePath(QString::fromLatin1(entryName));
    if (const Outcome written = WholeFile::write(path, *text); !written)
        return written;
    QProcess xdgMime;
    xdgMime.start(u"xdg-mime"_s,
                  {u"default"_s, QString::fromLatin1(entryName), u"x-scheme-handler/orvella"_s});
    // waitForFinished is also false when the program never started, so this covers a failed start,
    // a run over 30 seconds, a crash and a non-zero exit code.
    if (!xdgMime.waitForFinished(30000) || xdgMime.exitStatus() != QProcess::NormalExit ||
        xdgMime.exitCode() != 0)
        return Outcome::notSaved(u"xdg-mime 没能把 %1 设为 orvella:// 的处理程序：%2"_s.arg(
            QString::fromLatin1(entryName),
            xdgMime.error() == QProcess::FailedToStart
                ? u"没有找到 xdg-mime"_s
                : QString::fromUtf8(xdgMime.readAllStandardError()).trimmed()));
    return path;
}

} // namespace SchemeHandler

#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QProcess>

using namespace Qt::StringLiterals;

bool DesktopUrlOpener::canOpen(const QUrl& url)
{
    if (url.scheme().isEmpty())
        return false;
    QProcess query;
    // An argument list, never a shell: the scheme is part of the URL and comes from us only,
    // but nothing here should be able to run a command built from text.
    query.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, u"x-scheme-handler/"_s + url.scheme()});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

void DesktopUrlOpener::open(const QUrl& url, std::function<void(bool)> completion)
{
    const bool opened = QDesktopServices::openUrl(url);
    if (completion)
        completion(opened);
}

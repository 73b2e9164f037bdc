#pragma once

#include <QUrl>

#include <functional>

// Opening a URL in whichever program handles its scheme.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when some installed program handles the URL's scheme.
    virtual bool canOpen(const QUrl& url) = 0;

    // Starts opening; `completion` receives whether that worked and may run on any thread.
    virtual void open(const QUrl& url, std::function<void(bool)> completion) = 0;
};

#pragma once

#include "core/platform/UrlOpener.h"

// Asks xdg-mime for the scheme's handler and opens through QDesktopServices (xdg-open).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl& url) override;
    void open(const QUrl& url, std::function<void(bool)> completion) override;
};

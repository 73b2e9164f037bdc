#pragma once

#include "core/model/ThemePack.h"

#include <QWebEngineView>

class QWebEngineProfile;

// The preview of a theme in a web view. A theme's CSS comes from files and uploads that anyone
// may have written and goes into the page as written, so the view is made harmless instead:
// no script runs, and nothing but the page itself is loaded.
class MiniBoardWebView : public QWebEngineView {
    Q_OBJECT

public:
    // Starts with the full board page.
    MiniBoardWebView(const ThemePack& pack, Appearance appearance, QWidget* parent = nullptr);

    // Loads the one-card page for the theme afresh.
    void showTheme(const ThemePack& pack, Appearance appearance);
    // Loads the full board page for the theme afresh.
    void showBoard(const ThemePack& pack, Appearance appearance);

    // The profile every preview shares: in memory only, with the request guard installed.
    static QWebEngineProfile& previewProfile();
    // Requests the guard has refused so far in this process.
    static QStringList blockedRequests();

protected:
    // Rounded like the frame around it, so that the page's corners do not stand out of it: the
    // corners are drawn over, smoothly, rather than cut by a mask, whose steps show.
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void describe(const ThemePack& pack, Appearance appearance);
    void tellTheSurface();
    QList<QWidget*> m_corners;
};

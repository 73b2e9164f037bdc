#include "MiniBoardWebView.h"

#include "palette/PreviewPage.h"

#include <QMutex>
#include <QPainterPath>
#include <QResizeEvent>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

using namespace Qt::StringLiterals;

namespace {

// Lets the page given as text through and refuses everything else: images, fonts, style
// sheets, frames and navigations to any other place.
class PreviewRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (info.requestUrl().scheme() == u"data"_s)
            return;
        info.block(true);
        const QMutexLocker lock(&m_mutex);
        m_blocked.append(info.requestUrl().toString());
    }

    QStringList blocked() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_blocked;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_blocked;
};

PreviewRequestGuard& guard()
{
    static auto* instance = new PreviewRequestGuard;
    return *instance;
}

} // namespace

QWebEngineProfile& MiniBoardWebView::previewProfile()
{
    static QWebEngineProfile* const profile = [] {
        auto* p = new QWebEngineProfile; // off the record: no disk cache, no cookies kept
        p->setUrlRequestInterceptor(&guard());
        QWebEngineSettings* settings = p->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        // The page asks for the phone's fonts, which a desktop does not have; what it falls back
        // to is a sans-serif CJK face, as on the phone, not the engine's default serif.
        for (const auto family : {QWebEngineSettings::StandardFont, QWebEngineSettings::SansSerifFont})
            settings->setFontFamily(family, u"Noto Sans CJK SC"_s);
        return p;
    }();
    return *profile;
}

QStringList MiniBoardWebView::blockedRequests()
{
    return guard().blocked();
}

MiniBoardWebView::MiniBoardWebView(const ThemePack& pack, Appearance appearance, QWidget* parent)
    : QWebEngineView(parent)
{
    setPage(new QWebEnginePage(&previewProfile(), this));
    setContextMenuPolicy(Qt::NoContextMenu);
    showBoard(pack, appearance);
}

void MiniBoardWebView::showBoard(const ThemePack& pack, Appearance appearance)
{
    setHtml(PreviewPage::previewPage(pack, appearance, PreviewPage::boardTail()), QUrl());
}

void MiniBoardWebView::showTheme(const ThemePack& pack, Appearance appearance)
{
    setHtml(PreviewPage::previewPage(pack, appearance, PreviewPage::cardTail()), QUrl());
}

void MiniBoardWebView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 15, 15); // inside the frame's one-point border of radius 16
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

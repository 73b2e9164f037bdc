#include "MiniBoardWebView.h"

#include "core/palette/ContrastCheck.h"

#include "gui/kit/Look.h"
#include "gui/kit/UiColours.h"

#include "core/palette/PreviewPage.h"

#include <QMutex>
#include <QPainter>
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
    describe(pack, appearance);
    setHtml(PreviewPage::previewPage(pack, appearance, PreviewPage::boardTail()), QUrl());
}

void MiniBoardWebView::showTheme(const ThemePack& pack, Appearance appearance)
{
    describe(pack, appearance);
    setHtml(PreviewPage::previewPage(pack, appearance, PreviewPage::cardTail()), QUrl());
}

// A page drawn is nothing to a screen reader: it hears what the page shows of the theme, the
// pairs of colours and how far apart they stand.
void MiniBoardWebView::describe(const ThemePack& pack, Appearance appearance)
{
    const bool light = appearance == Appearance::Light;
    setAccessibleName(light ? u"浅色预览"_s : u"深色预览"_s);
    QStringList pairs;
    for (const ContrastCheck::Pair& pair : ContrastCheck::previewPairs(light ? pack.light : pack.dark))
        pairs.append(u"%1 %2"_s.arg(pair.label, ContrastCheck::ratioText(pair)));
    setAccessibleDescription(u"%1：%2"_s.arg(pack.name, pairs.join(u"；"_s)));
    tellTheSurface();
}

// The page is a picture of the theme with nothing to do in it: no stop of Tab, and the surface
// it is drawn on, a widget of the engine's own, says what the view says.
void MiniBoardWebView::tellTheSurface()
{
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* surface : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        surface->setFocusPolicy(Qt::NoFocus);
        surface->setAccessibleName(accessibleName());
        surface->setAccessibleDescription(accessibleDescription());
    }
}

void MiniBoardWebView::childEvent(QChildEvent* event)
{
    QWebEngineView::childEvent(event);
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        tellTheSurface();
}

namespace {

constexpr int cornerRadius = 15; // inside the frame's one-point border of radius 16

// One corner of the page: what lies outside the rounded edge in the ground's colour, and the
// frame's border along the arc.
class PageCorner final : public QWidget {
public:
    PageCorner(Qt::Corner corner, QWidget* parent)
        : QWidget(parent)
        , m_corner(corner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(cornerRadius, cornerRadius);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The circle's centre is the corner diagonally across this square.
        const bool right = m_corner == Qt::TopRightCorner || m_corner == Qt::BottomRightCorner;
        const bool bottom = m_corner == Qt::BottomLeftCorner || m_corner == Qt::BottomRightCorner;
        const QPointF centre(right ? 0 : cornerRadius, bottom ? 0 : cornerRadius);
        QPainterPath outside;
        outside.addRect(rect());
        QPainterPath circle;
        circle.addEllipse(centre, cornerRadius, cornerRadius);
        painter.fillPath(outside.subtracted(circle), Look::shown(UiColours::groupedGround));
        // As the stylesheet draws the frame's border in each look.
        painter.setPen(currentScheme() == Scheme::Dark ? QColor(235, 235, 245, 41) : QColor(60, 60, 67, 46));
        painter.drawEllipse(centre, cornerRadius - 0.5, cornerRadius - 0.5);
    }

private:
    Qt::Corner m_corner;
};

} // namespace

void MiniBoardWebView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    if (m_corners.isEmpty()) {
        for (const Qt::Corner corner :
             {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner})
            m_corners.append(new PageCorner(corner, this));
    }
    const int far = width() - cornerRadius;
    const int low = height() - cornerRadius;
    m_corners[0]->move(0, 0);
    m_corners[1]->move(far, 0);
    m_corners[2]->move(0, low);
    m_corners[3]->move(far, low);
    // Above the page, which the engine may have put in a widget of its own since.
    for (QWidget* corner : std::as_const(m_corners)) {
        corner->show();
        corner->raise();
    }
}

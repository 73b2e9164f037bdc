#include "Look.h"

#include "UiColours.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

using namespace Qt::StringLiterals;

// The stylesheet is compiled into a static library, whose resources register on request.
static void registerResources()
{
    Q_INIT_RESOURCE(lumora);
}

namespace {

Scheme shownScheme = Scheme::Light;

struct Counterpart {
    QStringView light;
    QStringView dark;
};

// Each colour of the light look beside its dark counterpart, as the stylesheet writes them. No
// dark value is also a light one, so the exchange happens once.
constexpr Counterpart counterparts[] = {
    {u"#FFFFFF", u"#1C1C1E"}, // cards, fields
    {u"#F2F2F7", u"#111113"}, // grouped ground
    {u"#F9F9F9", u"#19191B"}, // tab bar
    {u"#C6C6C8", u"#3D3D41"}, // separator
    {u"#8E8E93", u"#98989F"}, // secondary text
    {u"#AF52DE", u"#BF5AF2"}, // purple
    {u"#ECE3F5", u"#3B2A4A"}, // a faint purple: focus, chosen tab
    {u"#DFD0F0", u"#4A3360"}, // a chosen row
    {u"#7B2FA6", u"#DDB0F8"}, // the edge of a focused prominent button
    {u"#FF3B30", u"#FF453A"}, // red
    {u"#34C759", u"#30D158"}, // green
    {u"#FF9500", u"#FF9F0A"}, // orange
    {u"#9F5D00", u"#FFB340"}, // text in orange
    {u"#289944", u"#4CD964"}, // text in green
    {u"#D1D1D6", u"#3A3A3C"}, // a disabled button
    {u"#C7C7CC", u"#5A5A5F"}, // disabled text
    {u"#E5E5EA", u"#38383A"}, // the code editor's edge
    {u"#E3E3E8", u"#2C2C2E"}, // segmented control
    {u"rgba(175, 82, 222, 0.15)", u"rgba(191, 90, 242, 0.26)"},
    {u"rgba(175, 82, 222, 0.5)", u"rgba(191, 90, 242, 0.6)"}, // a focused swatch
    {u"rgba(60, 60, 67, 0.18)", u"rgba(235, 235, 245, 0.16)"},
    {u"rgba(28, 28, 30, 0.86)", u"rgba(58, 58, 60, 0.94)"},
    {u"rgba(0, 0, 0, 0.28)", u"rgba(0, 0, 0, 0.5)"}, // under a sheet: a dark page dims further
    {u"rgba(255, 255, 255, 0.7)", u"rgba(44, 44, 46, 0.8)"},
    {u"rgba(255, 255, 255, 0.5)", u"rgba(255, 255, 255, 0.1)"},
    {u"rgba(118, 118, 128, 0.12)", u"rgba(118, 118, 128, 0.26)"},
};

QPalette darkPalette(QPalette palette)
{
    const auto set = [&palette](QPalette::ColorRole role, const char* colour) {
        palette.setColor(role, QColor(QLatin1StringView(colour)));
    };
    set(QPalette::WindowText, "#FFFFFF");
    set(QPalette::Base, "#1C1C1E");
    set(QPalette::AlternateBase, "#242426");
    set(QPalette::Text, "#FFFFFF");
    set(QPalette::PlaceholderText, "#7C7C82");
    set(QPalette::Button, "#2C2C2E");
    set(QPalette::ButtonText, "#FFFFFF");
    set(QPalette::BrightText, "#FF453A");
    set(QPalette::ToolTipBase, "#2C2C2E");
    set(QPalette::ToolTipText, "#FFFFFF");
    set(QPalette::Light, "#48484A");
    set(QPalette::Midlight, "#3A3A3C");
    set(QPalette::Mid, "#2C2C2E");
    set(QPalette::Dark, "#0A0A0B");
    set(QPalette::Shadow, "#000000");
    set(QPalette::HighlightedText, "#FFFFFF");
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x6C, 0x6C, 0x70));
    return palette;
}

} // namespace

void applyLook(QApplication& app, Scheme scheme)
{
    // The palette the desktop gave, before ours changed it: the light look starts from it.
    static const QPalette desktopPalette = app.palette();
    static const bool prepared = [&app] {
        // The interface is Chinese: a CJK face first, so that every line is as tall as its glyphs
        // (a Latin face's box is shorter and cuts them), and the desktop's face for what it lacks.
        QFont font = app.font();
        font.setFamilies({u"Noto Sans CJK SC"_s, font.family()});
        app.setFont(font);

        // The interface is Chinese whatever the system's language, Qt's own dialogs included.
        auto* translator = new QTranslator(&app);
        if (translator->load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(translator);
        return true;
    }();
    Q_UNUSED(prepared);

    shownScheme = scheme;
    QPalette palette = scheme == Scheme::Dark ? darkPalette(desktopPalette) : desktopPalette;
    // Pages without a rule of their own stand on the grouped ground too.
    palette.setColor(QPalette::Window, Look::shown(UiColours::groupedGround));
    palette.setColor(QPalette::Highlight, Look::shown(UiColours::purple));
    palette.setColor(QPalette::Link, Look::shown(UiColours::purple));
    app.setPalette(palette);
    app.setStyleSheet(Look::styleSheet(scheme));
}

Scheme currentScheme()
{
    return shownScheme;
}

namespace Look {

QColor shown(const QColor& named)
{
    return shown(named, shownScheme);
}

QColor shown(const QColor& named, Scheme scheme)
{
    if (scheme == Scheme::Light)
        return named;
    const QString name = named.name().toUpper();
    for (const Counterpart& pair : counterparts) {
        if (QStringView(name) == pair.light) {
            QColor dark(pair.dark);
            dark.setAlpha(named.alpha());
            return dark;
        }
    }
    return named;
}

QString styleSheet(Scheme scheme)
{
    registerResources();
    QFile file(u":/lumora/lumora.qss"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sheet = QString::fromUtf8(file.readAll());
    if (scheme == Scheme::Dark) {
        for (const Counterpart& pair : counterparts)
            sheet.replace(pair.light.toString(), pair.dark.toString(), Qt::CaseInsensitive);
    }
    return sheet;
}

} // namespace Look

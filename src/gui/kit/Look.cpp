#include "Look.h"

#include "UiColors.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>

using namespace Qt::StringLiterals;

void applyLook(QApplication& app)
{
    // The stylesheet is compiled into a static library, whose resources register on request.
    Q_INIT_RESOURCE(lumora);

    // The interface is Chinese: a CJK face first, so that every line is as tall as its glyphs
    // (a Latin face's box is shorter and cuts them), and the desktop's face for what it lacks.
    QFont font = app.font();
    font.setFamilies({u"Noto Sans CJK SC"_s, font.family()});
    app.setFont(font);

    QPalette palette = app.palette();
    palette.setColor(QPalette::Highlight, UiColors::purple);
    palette.setColor(QPalette::Link, UiColors::purple);
    app.setPalette(palette);

    // The interface is Chinese whatever the system's language, Qt's own dialogs included.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QFile sheet(u":/lumora/lumora.qss"_s);
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

#include "Look.h"

#include "UiColors.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>

using namespace Qt::StringLiterals;

void applyLook(QApplication& app)
{
    // The stylesheet is compiled into a static library, whose resources register on request.
    Q_INIT_RESOURCE(lumora);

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

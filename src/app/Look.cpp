#include "Look.h"

#include "platform/UiColors.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

using namespace Qt::StringLiterals;

void applyLook(QApplication& app)
{
    // The stylesheet is compiled into a static library, whose resources register on request.
    Q_INIT_RESOURCE(lumora);

    QPalette palette = app.palette();
    palette.setColor(QPalette::Highlight, UiColors::purple);
    palette.setColor(QPalette::Link, UiColors::purple);
    app.setPalette(palette);

    QFile sheet(u":/lumora/lumora.qss"_s);
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

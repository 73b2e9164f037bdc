/*
 * Puts text on the system clipboard under two types at once and reads either one back.
 */
#include "ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void ClipboardPasteboard::write(const QString& type, const QString& text)
{
    auto* mime = new QMimeData;
    mime->setData(type, text.toUtf8());
    mime->setText(text);
    // The clipboard takes ownership of mime, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

QByteArray ClipboardPasteboard::data(const QString& type) const
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? mime->data(type) : QByteArray();
}

QString ClipboardPasteboard::plainText() const
{
    return QGuiApplication::clipboard()->text();
}

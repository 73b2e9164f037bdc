#pragma once

#include "core/platform/Pasteboard.h"
#include "core/platform/UrlOpener.h"

#include <QHash>
#include <QList>

// A clipboard in memory that counts its writes.
class MemoryPasteboard final : public Pasteboard {
public:
    void write(const QString& type, const QString& text) override
    {
        m_data = {{type, text.toUtf8()}};
        m_text = text;
        ++writes;
    }
    QByteArray data(const QString& type) const override { return m_data.value(type); }
    QString plainText() const override { return m_text; }

    int writes = 0;

private:
    QHash<QString, QByteArray> m_data;
    QString m_text;
};

// Says whether the scheme is handled as told, and keeps each open's completion for the test to
// answer when it likes.
class ScriptedUrlOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl& url) override
    {
        asked.append(url);
        return handled;
    }
    void open(const QUrl& url, std::function<void(bool)> completion) override
    {
        opened.append(url);
        completions.append(std::move(completion));
    }

    bool handled = true;
    QList<QUrl> asked;
    QList<QUrl> opened;
    QList<std::function<void(bool)>> completions;
};

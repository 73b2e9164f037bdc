#pragma once

#include <QByteArray>
#include <QString>

// The system clipboard, as far as the bridge uses it.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Replaces the contents with `text` under the custom `type` and as plain text, in one change.
    virtual void write(const QString& type, const QString& text) = 0;

    // The bytes held under `type`; empty when there are none.
    virtual QByteArray data(const QString& type) const = 0;
    virtual QString plainText() const = 0;
};

#pragma once

#include "core/platform/Pasteboard.h"

// The desktop clipboard: one QMimeData with the custom type and text/plain.
class ClipboardPasteboard final : public Pasteboard {
public:
    void write(const QString& type, const QString& text) override;
    QByteArray data(const QString& type) const override;
    QString plainText() const override;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The signing key shared with the companion app: exactly 28 visible ASCII characters. It has no
// text or debug output on purpose, so that it cannot end up in a log or a message.
class BridgeKey {
public:
    static constexpr qsizetype length = 28;

    // Empty when the text is not exactly 28 ASCII characters, or holds a space or a control character.
    static std::optional<BridgeKey> fromText(const QString& text);

    // The HMAC key: the UTF-8 (here ASCII) bytes of the text.
    const QByteArray& bytes() const { return m_bytes; }

private:
    explicit BridgeKey(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    QByteArray m_bytes;
};

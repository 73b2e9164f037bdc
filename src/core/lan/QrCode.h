#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The QR code of a short text such as the upload address, for a phone's camera to open: which
// modules are dark. libqrencode makes it, error correction M, so that a photo of a screen reads.
class QrCode {
public:
    // The light border a reader needs around the code, in modules.
    static constexpr int quietZone = 4;

    // None for text too long for any QR code.
    static std::optional<QrCode> encode(const QString& text);

    int size() const { return m_size; } // modules per side, without the quiet zone
    // False outside the code, so the quiet zone is light.
    bool dark(int x, int y) const;

    // The code with its quiet zone for a terminal, two rows of modules per line: the light
    // modules are drawn with "█", "▀" and "▄" and the dark ones left as spaces, as for the
    // light text on a dark ground of most terminals (the caller may set those colours).
    QStringList terminalLines() const;

private:
    int m_size = 0;
    QList<bool> m_dark;
};

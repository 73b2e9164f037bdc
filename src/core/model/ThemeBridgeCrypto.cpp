/*
 * Signs a theme and checks its signature: the fields become one canonical text, hmacHex computes
 * its keyed SHA-256 code, and sign stores that while verify computes it again and compares. The
 * signature itself is not in the text, so a theme can be signed again.
 */
#include "ThemeBridgeCrypto.h"

#include "PaletteOrder.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

using namespace Qt::StringLiterals;

namespace {

// Two entries give "a:1,b:2"; an empty palette gives an empty string.
QString paletteEntries(const Palette& palette)
{
    QString text;
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette)) {
        if (!text.isEmpty())
            text += u',';
        text += entry.key() + u':' + entry.value();
    }
    return text;
}

} // namespace

namespace ThemeBridgeCrypto {

// The labels and their order are part of what is signed: any change makes existing signatures
// fail.
QString canonicalText(const ThemePack& pack)
{
    const QStringList lines = {
        u"id="_s + pack.id,
        u"name="_s + pack.name,
        u"author="_s + pack.author,
        u"description="_s + pack.packDescription,
        u"version="_s + QString::number(pack.version),
        u"createdAt="_s + pack.createdAt,
        u"extraCSS="_s + pack.extraCSS,
        u"light="_s + paletteEntries(pack.light),
        u"dark="_s + paletteEntries(pack.dark),
    };
    return lines.join(u'\n');
}

QString hmacHex(const QString& text, const BridgeKey& key)
{
    const QByteArray mac =
        QMessageAuthenticationCode::hash(text.toUtf8(), key.bytes(), QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex());
}

ThemePack sign(const ThemePack& pack, const BridgeKey& key, const QDateTime& now)
{
    ThemePack signedPack = pack;
    // The date must be filled in before the text is built, since it is one of the signed lines.
    if (signedPack.createdAt.isEmpty())
        signedPack.createdAt = now.toUTC().toString(Qt::ISODate);
    signedPack.signature = hmacHex(canonicalText(signedPack), key);
    return signedPack;
}

bool verify(const ThemePack& pack, const BridgeKey& key)
{
    return constantTimeEquals(hmacHex(canonicalText(pack), key).toLower(), pack.signature.toLower());
}

bool constantTimeEquals(const QString& a, const QString& b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    if (left.size() != right.size())
        return false;
    // Differences are gathered over all bytes with no early exit, so the time does not show where
    // the first one is.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < left.size(); ++i)
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    return difference == 0;
}

} // namespace ThemeBridgeCrypto

/*
 * Cleans the text of a copied theme, then signs that copy, leaving the caller's theme untouched.
 * Themes signed by one signer are all given the same key and moment.
 */
#include "LibrarySigner.h"

#include "core/model/OutsideText.h"
#include "core/model/ThemeBridgeCrypto.h"

LibrarySigner::LibrarySigner(BridgeKey key, QDateTime now)
    : m_key(std::move(key))
    , m_now(std::move(now))
{
}

ThemePack LibrarySigner::sign(const ThemePack& pack) const
{
    // What is kept must read back the same after a restart: a lone surrogate would not.
    ThemePack kept = pack;
    for (QString* text :
         {&kept.id, &kept.name, &kept.author, &kept.packDescription, &kept.createdAt, &kept.extraCSS})
        *text = OutsideText::wellFormed(*text);
    // Keys are cleaned as well as values, so each palette is rebuilt from its entries.
    for (Palette* palette : {&kept.light, &kept.dark}) {
        QList<Palette::Entry> clean;
        for (auto it = palette->cbegin(); it != palette->cend(); ++it)
            clean.append({OutsideText::wellFormed(it.key()), OutsideText::wellFormed(it.value())});
        *palette = Palette::fromEntries(std::move(clean));
    }
    // Signing comes last so that it works on the cleaned text that is kept.
    return ThemeBridgeCrypto::sign(kept, m_key, m_now);
}

#include "PaletteOrder.h"

#include <algorithm>
#include <vector>

namespace {

struct SortKey {
    QByteArray normalized; // UTF-8 bytes sort in code-point order
    QByteArray original;   // ties between keys with the same NFC form, kept stable
    QString key;
};

bool allKeysAscii(const Palette& palette)
{
    for (auto it = palette.cbegin(); it != palette.cend(); ++it) {
        const QString& key = it.key();
        if (!std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            return false;
    }
    return true;
}

} // namespace

QList<Palette::const_iterator> orderedPaletteEntries(const Palette& palette)
{
    QList<Palette::const_iterator> entries;
    entries.reserve(palette.size());
    if (allKeysAscii(palette)) {
        for (auto it = palette.cbegin(); it != palette.cend(); ++it)
            entries.append(it);
    } else {
        for (const QString& key : orderedPaletteKeys(palette))
            entries.append(palette.constFind(key));
    }
    return entries;
}

QStringList orderedPaletteKeys(const Palette& palette)
{
    // For ASCII keys, the usual case, NFC changes nothing and the map's own UTF-16 order is
    // already code-point order.
    if (allKeysAscii(palette))
        return palette.keys();

    std::vector<SortKey> keys;
    keys.reserve(palette.size());
    for (const QString& key : palette.keys())
        keys.push_back({key.normalized(QString::NormalizationForm_C).toUtf8(), key.toUtf8(), key});

    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.normalized != b.normalized)
            return a.normalized < b.normalized;
        if (a.original != b.original)
            return a.original < b.original;
        return a.key < b.key;
    });

    QStringList ordered;
    ordered.reserve(qsizetype(keys.size()));
    for (const SortKey& k : keys)
        ordered.append(k.key);
    return ordered;
}

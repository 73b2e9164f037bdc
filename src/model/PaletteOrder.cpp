/*
 * Sorts palette keys by the UTF-8 bytes of their NFC form, which is computed once for each key
 * before the sort instead of in every comparison.
 */
#include "PaletteOrder.h"

#include <algorithm>
#include <vector>

namespace {

struct SortKey {
    QByteArray normalized; // UTF-8 bytes sort in code-point order
    QByteArray original;   // ties between keys with the same NFC form, kept stable
    QString key;
};

} // namespace

QStringList orderedPaletteKeys(const Palette& palette)
{
    std::vector<SortKey> keys;
    keys.reserve(palette.size());
    for (auto it = palette.keyBegin(); it != palette.keyEnd(); ++it)
        keys.push_back({it->normalized(QString::NormalizationForm_C).toUtf8(), it->toUtf8(), *it});

    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.normalized != b.normalized)
            return a.normalized < b.normalized;
        // "é" as one code point and as "e" with U+0301 have the same NFC form; their own bytes, C3
        // A9 and 65 CC 81, put the second first.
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

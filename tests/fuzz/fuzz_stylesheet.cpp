// A stylesheet or token file of another tool, read as an import reads it: each theme it gives
// comes back the same through our stylesheet and through our tokens.
#include "FuzzInput.h"
#include "core/formats/CssTheme.h"
#include "core/formats/DesignTokens.h"
#include "core/formats/ThemeFile.h"

namespace {

bool comesBack(const QByteArray& written, const QString& name, const ThemePack& pack)
{
    const Result<ThemeFile::Contents> back = ThemeFile::read(written, name);
    return back && back->themes.size() == 1 && back->themes.first().light == pack.light &&
           back->themes.first().dark == pack.dark;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    for (const QString& name : {QStringLiteral("x.css"), QStringLiteral("x.tokens.json")}) {
        const Result<ThemeFile::Contents> read = ThemeFile::read(bytes, name);
        if (!read)
            continue;
        for (const ThemePack& pack : read->themes) {
            FUZZ_CHECK(comesBack(CssTheme::write(pack), QStringLiteral("y.css"), pack));
            FUZZ_CHECK(comesBack(DesignTokens::write(pack), QStringLiteral("y.tokens.json"), pack));
        }
    }
    return 0;
}

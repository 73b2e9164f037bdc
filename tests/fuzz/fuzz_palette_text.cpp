// Palette text: what parses must write out and parse back the same; the editor's line checks
// agree with the parser, and every value goes through the colour reader and the contrast check.
#include "FuzzInput.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/PaletteLines.h"
#include "core/palette/PaletteText.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const Palette palette = PaletteText::parsePalette(text);
    FUZZ_CHECK(PaletteText::parsePalette(PaletteText::paletteText(palette)) == palette);
    PaletteText::cssDeclarations(palette);

    qsizetype entries = 0;
    for (const PaletteLines::Line& line : PaletteLines::check(text))
        entries += line.kind == PaletteLines::Kind::Entry ? 1 : 0;
    FUZZ_CHECK(entries == palette.size());

    for (const QString& value : palette) {
        if (const std::optional<CssColour> colour = CssColour::parse(value)) {
            for (double channel : {colour->red, colour->green, colour->blue})
                FUZZ_CHECK(channel >= 0 && channel <= 255);
            FUZZ_CHECK(colour->alpha >= 0 && colour->alpha <= 1);
        }
    }
    for (const ContrastCheck::Pair& pair : ContrastCheck::previewPairs(palette))
        FUZZ_CHECK(!pair.ratio || (*pair.ratio >= 1 && *pair.ratio <= 21 + 1e-9));
    // The colour reader on the raw bytes too, which reach it unsplit.
    CssColour::parse(text);
    return 0;
}

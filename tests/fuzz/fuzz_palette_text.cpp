// Palette text: what parses must write out and parse back the same.
#include "FuzzInput.h"
#include "editor/PaletteText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Palette palette = PaletteText::parsePalette(QString::fromUtf8(fuzzBytes(data, size)));
    FUZZ_CHECK(PaletteText::parsePalette(PaletteText::paletteText(palette)) == palette);
    PaletteText::cssDeclarations(palette);
    return 0;
}

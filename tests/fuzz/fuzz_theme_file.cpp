// One theme file: whatever reads must write out and read back the same, and sign and verify.
#include "FuzzInput.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<ThemePack> pack = ThemePackCodec::decode(fuzzBytes(data, size));
    if (!pack)
        return 0;
    for (bool pretty : {true, false})
        FUZZ_CHECK(ThemePackCodec::decode(ThemePackCodec::encode(*pack, pretty)) == pack);
    static const BridgeKey key = *BridgeKey::fromText(QStringLiteral("Fuzz-Key-0123456789abcdefghi"));
    FUZZ_CHECK(ThemeBridgeCrypto::verify(ThemeBridgeCrypto::sign(*pack, key), key));
    return 0;
}

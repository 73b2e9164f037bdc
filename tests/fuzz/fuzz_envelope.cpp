// What the desktop receiver takes from the clipboard and the link.
#include "FuzzInput.h"
#include "receiver/BridgeReceiver.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const BridgeKey key = *BridgeKey::fromText(QStringLiteral("Fuzz-Key-0123456789abcdefghi"));
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype split = bytes.indexOf('\n');
    BridgeReceiver receiver(dir.path(), key);
    const QUrl url(QString::fromUtf8(split < 0 ? QByteArray() : bytes.mid(split + 1)));
    const Result<QString> outcome = receiver.receive(split < 0 ? bytes : bytes.left(split), url);
    FUZZ_CHECK(!outcome.ok()); // nothing without the key's signature gets in
    return 0;
}

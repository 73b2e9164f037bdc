/*
 * Builds the process-wide sender from the configured key on first use; without a key, qFatal ends
 * the process.
 */
#include "BridgeSender.h"

#include "app/Configuration.h"
#include "platform/ClipboardPasteboard.h"
#include "platform/DesktopUrlOpener.h"

BridgeSender& BridgeSender::shared()
{
    static BridgeSender* const instance = [] {
        const BridgeKeyLookup lookup = Configuration::loadBridgeKey();
        if (!lookup.key)
            qFatal("Lumora: %s", qUtf8Printable(lookup.error));
        // Static because the sender keeps references to both.
        static ClipboardPasteboard pasteboard;
        static DesktopUrlOpener opener;
        return new BridgeSender(*lookup.key, pasteboard, opener);
    }();
    return *instance;
}

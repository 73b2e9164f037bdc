#pragma once

#include "support/FakePlatform.h"
#include "support/MemorySettings.h"
#include "support/TestLibrary.h"

#include "app/AppRoot.h"
#include "app/MainWindow.h"
#include "core/bridge/BridgeSender.h"
#include "core/cloud/CloudClient.h"
#include "core/cloud/ForgeChannel.h"
#include "core/lan/LANServer.h"
#include "core/platform/AppearanceChoice.h"

// The main window with everything it needs, nothing of it reaching beyond the process.
struct TestWindow {
    TestLibrary t;
    std::unique_ptr<PackLibrary> library = t.open();
    MemoryPasteboard pasteboard;
    ScriptedUrlOpener opener;
    BridgeSender sender{TestLibrary::key(), pasteboard, opener};
    LANServer lan{0, QHostAddress::LocalHost};
    MemorySettingsStore settings;
    ForgeChannel channel{settings};
    CloudClient cloud{QString()};
    AppearanceChoice appearance{settings};
    std::unique_ptr<MainWindow> window =
        buildMainWindow({*library, sender, lan, channel, cloud, appearance, settings});
};

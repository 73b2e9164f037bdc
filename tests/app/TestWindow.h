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

// The main window with everything it needs, nothing of it reaching beyond the process. Its
// library saves in the background, as the program's does, in `dir` when one is given.
struct TestWindow {
    explicit TestWindow(const QString& dir = {})
        : given(dir)
    {
    }

    QString given;
    TestLibrary t;
    std::unique_ptr<PackLibrary> library = openLibrary();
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

    std::unique_ptr<PackLibrary> openLibrary()
    {
        if (!given.isEmpty())
            t.dir = given;
        return t.open(PackLibrary::Saving::InBackground);
    }
};

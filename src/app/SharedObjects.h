#pragma once

#include "AppRoot.h"
#include "core/model/BridgeKey.h"

#include <QString>

#include <memory>

class ClipboardPasteboard;
class DesktopAppearance;
class DesktopUrlOpener;
class LibraryUploadSink;
class QSettingsStore;

// The program's one library, sender, channel, cloud client and LAN server, built here and
// nowhere else, on one key, and wired to each other: the sender's lines become the library's
// status, uploads go into the library. The library loads in the background while the window
// appears. Needs the application object; main thread.
class SharedObjects {
public:
    SharedObjects(const BridgeKey& key, const QString& libraryDir, const QString& cloudBaseURL);
    ~SharedObjects();

    AppServices services() const;
    PackLibrary& library() const { return *m_library; }

private:
    std::shared_ptr<QSettingsStore> m_settings;
    std::unique_ptr<PackLibrary> m_library;
    std::unique_ptr<ClipboardPasteboard> m_pasteboard;
    std::unique_ptr<DesktopUrlOpener> m_opener;
    std::unique_ptr<BridgeSender> m_sender;
    std::unique_ptr<ForgeChannel> m_channel;
    std::unique_ptr<CloudClient> m_cloud;
    std::unique_ptr<AppearanceChoice> m_appearance;
    std::unique_ptr<DesktopAppearance> m_desktopAppearance;
    std::unique_ptr<LibraryUploadSink> m_uploads;
    // Last, so that it goes first: a connection may still be handing an upload to the library.
    std::unique_ptr<LANServer> m_lan;
};

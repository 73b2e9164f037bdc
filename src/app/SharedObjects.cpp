/*
 * Builds the program's long-lived objects in one constructor and joins them by references and
 * signals. The sender's reports become the library's message, uploads pass from the LAN server
 * through the sink into the library, and the desktop's dark preference feeds the appearance
 * choice.
 */
#include "SharedObjects.h"

#include "core/bridge/BridgeSender.h"
#include "core/cloud/CloudClient.h"
#include "core/cloud/ForgeChannel.h"
#include "core/lan/LANServer.h"
#include "core/lan/LibraryUploadSink.h"
#include "core/library/PackLibrary.h"
#include "core/platform/AppearanceChoice.h"
#include "core/platform/SettingsStore.h"
#include "gui/desktop/ClipboardPasteboard.h"
#include "gui/desktop/DesktopAppearance.h"
#include "gui/desktop/DesktopUrlOpener.h"

// Members are initialised in the order the header declares them, so the settings, library,
// pasteboard and opener exist before the objects here that dereference them.
SharedObjects::SharedObjects(const BridgeKey& key, const QString& libraryDir, const QString& cloudBaseURL)
    : m_settings(std::make_shared<QSettingsStore>())
    , m_library(std::make_unique<PackLibrary>(libraryDir, m_settings, key, systemNow, nullptr,
                                              PackLibrary::Opening::InBackground, LibraryIds{},
                                              PackLibrary::Saving::InBackground))
    , m_pasteboard(std::make_unique<ClipboardPasteboard>())
    , m_opener(std::make_unique<DesktopUrlOpener>())
    , m_sender(std::make_unique<BridgeSender>(key, *m_pasteboard, *m_opener))
    , m_channel(std::make_unique<ForgeChannel>(*m_settings))
    , m_cloud(std::make_unique<CloudClient>(cloudBaseURL))
    , m_appearance(std::make_unique<AppearanceChoice>(*m_settings))
    , m_desktopAppearance(std::make_unique<DesktopAppearance>(QDBusConnection::sessionBus()))
    , m_uploads(std::make_unique<LibraryUploadSink>(*m_library))
    , m_lan(std::make_unique<LANServer>())
{
    QObject::connect(m_sender.get(), &BridgeSender::reported, m_library.get(), &PackLibrary::setMessage);
    m_lan->setSink(m_uploads.get());
    QObject::connect(m_desktopAppearance.get(), &DesktopAppearance::prefersDarkChanged, m_appearance.get(),
                     &AppearanceChoice::setSystemPrefersDark);
}

// Defined here, where the member types are complete: unique_ptr cannot delete a type that the
// header only forward-declares.
SharedObjects::~SharedObjects() = default;

AppServices SharedObjects::services() const
{
    return {*m_library, *m_sender, *m_lan, *m_channel, *m_cloud, *m_appearance, *m_settings};
}

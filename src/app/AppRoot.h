#pragma once

#include <memory>

class AppearanceChoice;
class BridgeSender;
class CloudClient;
class ForgeChannel;
class LANServer;
class MainWindow;
class PackLibrary;
class SettingsStore;

// The shared objects every screen works on; one of each per process.
struct AppServices {
    PackLibrary& library;
    BridgeSender& sender;
    LANServer& lan;
    ForgeChannel& channel;
    CloudClient& cloud;
    AppearanceChoice& appearance;
    SettingsStore& settings; // the window's own small preferences
};

// The one window: the four tabs, their screens on the shared objects, and the status line.
std::unique_ptr<MainWindow> buildMainWindow(const AppServices& services);

// The program shows the chosen look now and whenever the choice or the desktop changes it.
void followAppearance(const AppearanceChoice& appearance);

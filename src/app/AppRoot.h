#pragma once

#include <memory>

class BridgeSender;
class CloudClient;
class ForgeChannel;
class LANServer;
class MainWindow;
class PackLibrary;

// The shared objects every screen works on; one of each per process.
struct AppServices {
    PackLibrary& library;
    BridgeSender& sender;
    LANServer& lan;
    ForgeChannel& channel;
    CloudClient& cloud;
};

// The one window: the four tabs, their screens on the shared objects, and the status line.
std::unique_ptr<MainWindow> buildMainWindow(const AppServices& services);

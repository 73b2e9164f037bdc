#pragma once

#include <QHostAddress>

// Runs the LAN upload server without a window until SIGINT or SIGTERM.
namespace ServeCommand {

int run(quint16 port, const QHostAddress& address);

} // namespace ServeCommand

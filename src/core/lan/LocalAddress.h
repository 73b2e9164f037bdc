#pragma once

#include <QList>
#include <QString>

// One entry of the interface list, as far as choosing the address goes.
struct InterfaceAddress {
    QString name;
    bool up = false;
    QString ipv4; // numeric text; empty when the entry is not IPv4 or could not be converted
};

// The first entry that is up, IPv4 and on a network interface (Linux names them en*, eth* and
// wl*); "127.0.0.1" when there is none.
QString chooseLocalIPv4(const QList<InterfaceAddress>& interfaces);

// The address a computer on the same network would use to reach this one.
QString localIPv4();

/*
 * Picks the IPv4 address to show to other devices: localIPv4 flattens the system's interfaces into
 * plain entries, and chooseLocalIPv4 decides from those without touching the system.
 */
#include "LocalAddress.h"

#include <QNetworkInterface>

using namespace Qt::StringLiterals;

QString chooseLocalIPv4(const QList<InterfaceAddress>& interfaces)
{
    // List order decides between matches. Given lo, a downed eth0 and a running wlan0, the result
    // is wlan0's address.
    for (const InterfaceAddress& entry : interfaces) {
        const bool network = entry.name.startsWith(u"en"_s) || entry.name.startsWith(u"eth"_s) ||
                             entry.name.startsWith(u"wl"_s);
        if (entry.up && network && !entry.ipv4.isEmpty())
            return entry.ipv4;
    }
    return u"127.0.0.1"_s;
}

QString localIPv4()
{
    QList<InterfaceAddress> interfaces;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const bool up = interface.flags().testFlag(QNetworkInterface::IsUp);
        // An interface yields one entry per address, so an IPv6 address listed first does not hide
        // an IPv4 one.
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress& ip = entry.ip();
            interfaces.append({interface.name(), up,
                               ip.protocol() == QAbstractSocket::IPv4Protocol ? ip.toString() : QString()});
        }
    }
    return chooseLocalIPv4(interfaces);
}

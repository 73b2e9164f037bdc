#include "LocalAddress.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

using namespace Qt::StringLiterals;

QString chooseLocalIPv4(const QList<InterfaceAddress>& interfaces)
{
    for (const InterfaceAddress& entry : interfaces) {
        const bool network = entry.name.startsWith(u"en"_s) || entry.name.startsWith(u"eth"_s)
            || entry.name.startsWith(u"wl"_s);
        if (entry.up && network && !entry.ipv4.isEmpty())
            return entry.ipv4;
    }
    return u"127.0.0.1"_s;
}

QString localIPv4()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return chooseLocalIPv4({});

    QList<InterfaceAddress> interfaces;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        InterfaceAddress address{QString::fromLocal8Bit(entry->ifa_name), (entry->ifa_flags & IFF_UP) != 0, {}};
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            char host[NI_MAXHOST] = {};
            if (getnameinfo(entry->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
                address.ipv4 = QString::fromLatin1(host);
        }
        interfaces.append(address);
    }
    freeifaddrs(list);
    return chooseLocalIPv4(interfaces);
}

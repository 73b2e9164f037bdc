#pragma once

// Bounds that keep idle, slow or numerous clients from holding the server.
struct LANLimits {
    int maxConnections = 64;
    int maxPerPeer = 8;     // connections from one address, so that one peer leaves room for others
    int maxPerNetwork = 16; // from one IPv6 /64, where one device may take many addresses
    int headMs = 10'000;    // no first chunk within this: closed
    int requestMs =
        60'000; // request not complete within this: closed; also bounds the reply and what follows
};

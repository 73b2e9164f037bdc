#pragma once

// Bounds that keep idle, slow or numerous clients from holding the server.
struct LanLimits {
    int maxConnections = 64;
    int idleMs = 30'000;    // no first byte within this: closed
    int requestMs = 60'000; // request not complete within this: closed; also bounds sending the reply
};

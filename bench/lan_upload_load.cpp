// Uploads distinct themes to the LAN server from several clients at once while idle connections
// are held open, and says how many were accepted. Loopback only.
// Usage: lan_upload_load PORT CLIENTS UPLOADS_PER_CLIENT IDLE_CONNECTIONS
#include "LoopbackClient.h"
#include "SampleThemes.h"
#include "core/model/ThemePackCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

// Works in three stages: it opens the idle connections, builds every request in memory, then
// starts one thread per client to post its own list in order. The threads only read the port and
// the requests; the two atomic counters are what they write in common. The idle descriptors stay
// open until all threads have joined, so the whole timed stretch runs beside them. The exit code
// is 0 when no upload was refused, 1 otherwise and 2 for a wrong argument count.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: lan_upload_load PORT CLIENTS UPLOADS_PER_CLIENT IDLE_CONNECTIONS\n");
        return 2;
    }
    const quint16 port = quint16(std::atoi(argv[1]));
    const int clients = std::atoi(argv[2]);
    const int perClient = std::atoi(argv[3]);
    const int idle = std::atoi(argv[4]);

    std::vector<int> idleConnections;
    for (int i = 0; i < idle; ++i) {
        // With 20 idle connections, i from 0 to 7 uses source 100, 8 to 15 uses 101 and 16 to 19
        // uses 102.
        LoopbackClient::source = 100 + i / 8; // eight to a peer, the most that one peer may hold
        idleConnections.push_back(LoopbackClient::connectTo(port, 30));
    }
    LoopbackClient::source = 1;

    // Built before the timer starts, so encoding the themes does not count as upload time.
    std::vector<std::vector<QByteArray>> requests(static_cast<size_t>(clients));
    SampleThemes generator(7);
    for (int c = 0; c < clients; ++c) {
        for (int i = 0; i < perClient; ++i) {
            ThemePack pack = generator.next();
            // Client and position together make the id unique, such as load-2-5, so no two uploads
            // share one.
            pack.id = QStringLiteral("load-%1-%2").arg(c).arg(i);
            const QByteArray body =
                "{\"base64\":\"" + ThemePackCodec::encode(pack).toBase64() + "\",\"name\":\"load\"}";
            requests[size_t(c)].push_back(
                "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                "Content-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
    }

    std::atomic<int> accepted = 0;
    std::atomic<int> refused = 0;
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // c is captured by value because the loop goes on changing it; what is captured by
        // reference outlives the threads, which are joined below.
        threads.emplace_back([&, c] {
            // Client c uses source 2 + c, so up to 98 clients stay below the idle range that
            // starts at 100.
            LoopbackClient::source = 2 + c;
            for (const QByteArray& request : requests[size_t(c)]) {
                // Any reply without this exact ending counts as refused, an empty one included.
                if (LoopbackClient::exchange(port, request, 30).endsWith("{\"ok\":true}"))
                    ++accepted;
                else
                    ++refused;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    int idleStillOpen = 0;
    for (int fd : idleConnections) {
        idleStillOpen += fd >= 0 ? 1 : 0;
        if (fd >= 0)
            ::close(fd);
    }
    std::printf("uploads %d, accepted %d, refused %d, %.1f uploads/s, idle connections held %d\n",
                clients * perClient, accepted.load(), refused.load(), double(clients * perClient) / seconds,
                idleStillOpen);
    return refused == 0 ? 0 : 1;
}

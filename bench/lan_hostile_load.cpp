// The LAN server under hostile load, loopback only: valid uploads from several clients at once,
// while idle connections are held open, slow senders trickle their requests, oversized and
// malformed requests arrive and connections are cut halfway. Every request carries its own theme
// id; the ids whose reply said {"ok":true} are written to OK_IDS_FILE, so that the caller can
// check that exactly those themes landed in the library, each once.
// Usage: lan_hostile_load PORT OK_IDS_FILE [ROUNDS]
#include "LoopbackClient.h"
#include "SampleThemes.h"
#include "core/model/ThemePackCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int validClients = 8;
constexpr int hostileClients = 8;
constexpr int idleHeld = 32; // with the clients above, stays under the server's 64 connections

QByteArray uploadRequest(const QString& id, quint32 seed)
{
    SampleThemes generator(seed);
    ThemePack pack = generator.next();
    pack.id = id;
    const QByteArray body =
        "{\"base64\":\"" + ThemePackCodec::encode(pack).toBase64() + "\",\"name\":\"load\"}";
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

struct Outcomes {
    QMutex mutex;
    QStringList okIds;
    std::atomic<int> validAccepted = 0;
    std::atomic<int> validRefused = 0;
    std::atomic<int> hostileSent = 0;

    void recordOk(const QString& id)
    {
        QMutexLocker lock(&mutex);
        okIds.append(id);
    }
};

// One exchange; the id is counted as accepted when the reply says so.
bool exchange(quint16 port, const QByteArray& request, const QString& id, Outcomes& outcomes)
{
    const bool ok = LoopbackClient::exchange(port, request, 70).endsWith("{\"ok\":true}");
    if (ok)
        outcomes.recordOk(id);
    return ok;
}

// The hostile requests, one kind per call, each with its own id so that a wrong acceptance shows.
void hostile(quint16 port, int kind, const QString& id, quint32 seed, Outcomes& outcomes)
{
    const QByteArray valid = uploadRequest(id, seed);
    ++outcomes.hostileSent;
    switch (kind % 8) {
    case 0: { // slow sender: the whole upload, a few bytes at a time
        const int fd = LoopbackClient::connectTo(port, 70);
        if (fd < 0)
            return;
        for (qsizetype i = 0; i < valid.size(); i += 97) {
            if (!LoopbackClient::sendAll(fd, valid.constData() + i, qMin<qsizetype>(97, valid.size() - i)))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (LoopbackClient::readAll(fd).endsWith("{\"ok\":true}"))
            outcomes.recordOk(id);
        ::close(fd);
        return;
    }
    case 1: { // cut halfway through the body
        const int fd = LoopbackClient::connectTo(port, 70);
        if (fd < 0)
            return;
        LoopbackClient::sendAll(fd, valid.constData(), valid.size() / 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(fd);
        return;
    }
    case 2: { // cut halfway through the head
        const int fd = LoopbackClient::connectTo(port, 70);
        if (fd < 0)
            return;
        LoopbackClient::sendAll(fd, valid.constData(), 30);
        ::close(fd);
        return;
    }
    case 3: // declares more than the server takes
        exchange(port, "POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n{\"base64\":\"", id, outcomes);
        return;
    case 4: { // really sends more than the first chunk, as junk
        QByteArray big = "POST / HTTP/1.1\r\nContent-Length: 3145728\r\n\r\n";
        big += QByteArray(3 << 20, 'A');
        exchange(port, big, id, outcomes);
        return;
    }
    case 5: // a body that is not JSON
        exchange(port, "POST / HTTP/1.1\r\nContent-Length: 12\r\n\r\nnot json !!!", id, outcomes);
        return;
    case 6: { // JSON whose base64 holds a theme with a wrong member type
        QByteArray theme = ThemePackCodec::encode(SampleThemes(seed).next());
        theme.replace("\"version\":", "\"version\":\"x\",\"_\":");
        const QByteArray body = "{\"base64\":\"" + theme.toBase64() + "\",\"name\":\"" + id.toUtf8() + "\"}";
        exchange(port,
                 "POST / HTTP/1.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body,
                 id, outcomes);
        return;
    }
    case 7: { // binary junk, then a hang-up without reading
        const int fd = LoopbackClient::connectTo(port, 70);
        if (fd < 0)
            return;
        QByteArray junk(4096, '\0');
        for (qsizetype i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 131 + seed) & 0xFF);
        LoopbackClient::sendAll(fd, junk.constData(), junk.size());
        ::close(fd);
        return;
    }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: lan_hostile_load PORT OK_IDS_FILE [ROUNDS]\n");
        return 2;
    }
    const quint16 port = quint16(std::atoi(argv[1]));
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 40;

    std::vector<int> idleConnections;
    for (int i = 0; i < idleHeld; ++i) {
        LoopbackClient::source = 100 + i / 8; // eight to a peer, the most that one peer may hold
        idleConnections.push_back(LoopbackClient::connectTo(port, 70));
    }
    LoopbackClient::source = 1;

    std::vector<std::vector<QByteArray>> requests(static_cast<size_t>(validClients));
    for (int c = 0; c < validClients; ++c)
        for (int i = 0; i < rounds; ++i)
            requests[size_t(c)].push_back(
                uploadRequest(QStringLiteral("valid-%1-%2").arg(c).arg(i), quint32(c * 1000 + i)));

    Outcomes outcomes;
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int c = 0; c < validClients; ++c) {
        threads.emplace_back([&, c] {
            LoopbackClient::source = 2 + c;
            for (int i = 0; i < rounds; ++i) {
                const QString id = QStringLiteral("valid-%1-%2").arg(c).arg(i);
                if (exchange(port, requests[size_t(c)][size_t(i)], id, outcomes))
                    ++outcomes.validAccepted;
                else
                    ++outcomes.validRefused;
            }
        });
    }
    std::atomic<double> validSeconds = 0;
    std::thread stopwatch([&] {
        for (std::thread& thread : threads)
            thread.join();
        validSeconds = double(timer.nsecsElapsed()) / 1e9;
    });
    std::vector<std::thread> attackers;
    for (int h = 0; h < hostileClients; ++h) {
        attackers.emplace_back([&, h] {
            LoopbackClient::source = 50 + h;
            for (int i = 0; i < rounds / 2; ++i)
                hostile(port, h + i, QStringLiteral("hostile-%1-%2").arg(h).arg(i),
                        quint32(90000 + h * 1000 + i), outcomes);
        });
    }
    stopwatch.join();
    for (std::thread& thread : attackers)
        thread.join();

    int idleStillOpen = 0;
    for (int fd : idleConnections) {
        if (fd < 0)
            continue;
        char byte;
        // Open and silent: nothing to read yet, and no end of stream.
        if (::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN)
            ++idleStillOpen;
        ::close(fd);
    }

    QFile okFile(QString::fromLocal8Bit(argv[2]));
    if (!okFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    for (const QString& id : std::as_const(outcomes.okIds))
        okFile.write(id.toUtf8() + '\n');

    const int valid = validClients * rounds;
    std::printf("valid uploads %d: accepted %d, refused %d, %.1f uploads/s while under attack\n", valid,
                outcomes.validAccepted.load(), outcomes.validRefused.load(),
                double(valid) / validSeconds.load());
    std::printf("hostile requests %d (slow, cut, oversized, malformed, junk); idle connections held %d\n",
                outcomes.hostileSent.load(), idleStillOpen);
    return outcomes.validRefused == 0 ? 0 : 1;
}

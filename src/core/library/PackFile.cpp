#include "PackFile.h"

#include "model/JsonElements.h"
#include "model/RecordJson.h"

#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Below this a second thread costs more than it saves.
constexpr qsizetype bytesPerThread = 512 * 1024;
constexpr int maxThreads = 8;

} // namespace

namespace PackFile {

std::optional<Contents> read(QByteArrayView bytes, Json json)
{
    const std::optional<QList<QByteArrayView>> elements = jsonArrayElements(bytes);
    if (!elements)
        return std::nullopt;
    const qsizetype count = elements->size();
    Contents contents;
    contents.packs.resize(count);
    if (json == Json::Make)
        contents.packJson.resize(count);
    ThemePack* packs = contents.packs.data();
    QByteArray* packJson = json == Json::Make ? contents.packJson.data() : nullptr;
    std::atomic<bool> failed = false;
    const auto readRange = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && !failed; ++i) {
            std::optional<ThemePack> pack = RecordJson::packFromJson(elements->at(i));
            if (!pack) {
                failed = true;
                return;
            }
            packs[i] = std::move(*pack);
            if (packJson)
                packJson[i] = RecordJson::packToJson(packs[i]);
        }
    };

    // Parts of about equal size in bytes, each a run of whole elements.
    const int threads = int(std::clamp<qsizetype>(bytes.size() / bytesPerThread, 1,
                                                  std::min(QThread::idealThreadCount(), maxThreads)));
    std::vector<std::thread> helpers;
    qsizetype from = 0;
    for (int part = 1; part < threads; ++part) {
        const char* until = bytes.data() + bytes.size() * part / threads;
        qsizetype to = from;
        while (to < count && elements->at(to).data() < until)
            ++to;
        helpers.emplace_back(readRange, from, to);
        from = to;
    }
    readRange(from, count);
    for (std::thread& helper : helpers)
        helper.join();
    if (failed)
        return std::nullopt;
    return contents;
}

} // namespace PackFile

#include "PackFile.h"

#include "core/model/JsonElements.h"
#include "core/model/RecordJson.h"

#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Below this a second thread costs more than it saves.
constexpr qsizetype bytesPerThread = 512 * 1024;
constexpr int maxThreads = 8;

int threadsFor(qsizetype bytes)
{
    return int(
        std::clamp<qsizetype>(bytes / bytesPerThread, 1, std::min(QThread::idealThreadCount(), maxThreads)));
}

// Runs `part(from, to)` over [0, count) cut at `cuts`, the calling thread taking the last part.
template <typename Part> void inParts(const std::vector<qsizetype>& cuts, qsizetype count, const Part& part)
{
    std::vector<std::thread> helpers;
    qsizetype from = 0;
    for (const qsizetype to : cuts) {
        helpers.emplace_back(part, from, to);
        from = to;
    }
    part(from, count);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

namespace PackFile {

std::optional<ThemeList> read(const QByteArray& file)
{
    const std::optional<QList<QByteArrayView>> elements = jsonArrayElements(file);
    if (!elements)
        return std::nullopt;
    const qsizetype count = elements->size();
    std::vector<ThemeList::Held> held(static_cast<size_t>(count));
    std::atomic<bool> failed = false;
    const auto readRange = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && !failed; ++i) {
            held[size_t(i)] = StoredPack::read(file, elements->at(i));
            if (!held[size_t(i)]) {
                failed = true;
                return;
            }
        }
    };

    // Parts of about equal size in bytes, each a run of whole elements.
    const int threads = threadsFor(file.size());
    std::vector<qsizetype> cuts;
    qsizetype to = 0;
    for (int part = 1; part < threads; ++part) {
        const char* until = file.data() + file.size() * part / threads;
        while (to < count && elements->at(to).data() < until)
            ++to;
        cuts.push_back(to);
    }
    inParts(cuts, count, readRange);
    if (failed)
        return std::nullopt;
    ThemeList packs;
    packs.reserve(count);
    for (ThemeList::Held& pack : held)
        packs.append(std::move(pack));
    return packs;
}

std::optional<QList<QByteArray>> inWrittenForm(const ThemeList& packs)
{
    const qsizetype count = packs.size();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < count; ++i)
        bytes += packs.stored(i).json().size();
    QList<QByteArray> written(count);
    QByteArray* out = written.data(); // detached here, on this thread, before the parts write
    std::atomic<bool> differs = false;
    const auto writeRange = [&](qsizetype from, qsizetype to) {
        // One buffer per part: most themes match, and need no text of their own.
        QByteArray json;
        for (qsizetype i = from; i < to; ++i) {
            const StoredPack& stored = packs.stored(i);
            RecordJson::packToJson(stored.readAgain(), json);
            if (json != stored.json()) {
                out[i] = QByteArray(json.constData(), json.size());
                differs = true;
            }
        }
    };
    const int threads = threadsFor(bytes);
    std::vector<qsizetype> cuts;
    for (int part = 1; part < threads; ++part)
        cuts.push_back(count * part / threads);
    inParts(cuts, count, writeRange);
    if (!differs)
        return std::nullopt;
    return written;
}

} // namespace PackFile

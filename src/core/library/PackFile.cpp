#include "PackFile.h"

#include "core/json/JsonElements.h"
#include "core/json/JsonReader.h"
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
    const auto readParts = [&file](int wanted) -> std::optional<ThemeList> {
        const std::optional<QList<QByteArrayView>> parts = jsonArrayParts(file, wanted);
        if (!parts)
            return std::nullopt;
        std::vector<std::vector<ThemeList::Held>> read(size_t(parts->size()));
        std::atomic<bool> failed = false;
        const auto readPart = [&](qsizetype from, qsizetype to) {
            for (qsizetype part = from; part < to && !failed; ++part) {
                std::vector<ThemeList::Held>& held = read[size_t(part)];
                const bool whole = readJsonArrayPart(parts->at(part), [&](JsonReader& reader) {
                    held.push_back(StoredPack::read(file, reader));
                    return held.back() != nullptr && !failed;
                });
                if (!whole)
                    failed = true;
            }
        };
        std::vector<qsizetype> cuts;
        for (qsizetype part = 1; part < parts->size(); ++part)
            cuts.push_back(part);
        inParts(cuts, parts->size(), readPart);
        if (failed)
            return std::nullopt;
        ThemeList packs;
        qsizetype count = 0;
        for (const auto& held : read)
            count += qsizetype(held.size());
        packs.reserve(count);
        for (auto& held : read) {
            for (ThemeList::Held& pack : held)
                packs.append(std::move(pack));
        }
        return packs;
    };
    // Read on every core, cut where elements seem to meet; if a cut was a wrong guess, or the
    // file is not a library, read as one part, which says which.
    const int threads = threadsFor(file.size());
    std::optional<ThemeList> packs = readParts(threads);
    if (!packs && threads > 1)
        packs = readParts(1);
    return packs;
}

std::optional<QList<ThemeList::Held>> inWrittenForm(const ThemeList& packs)
{
    const qsizetype count = packs.size();
    const qsizetype bytes = packs.jsonBytes();
    QList<ThemeList::Held> written(count);
    ThemeList::Held* out = written.data(); // detached here, on this thread, before the parts write
    std::atomic<bool> differs = false;
    const auto writeRange = [&](qsizetype from, qsizetype to) {
        // One buffer per part: most themes match, and need no text of their own.
        QByteArray json;
        for (qsizetype i = from; i < to; ++i) {
            const StoredPack& stored = packs.stored(i);
            // Most themes were found in that form when they were read.
            if (stored.isWrittenForm())
                continue;
            if (!stored.writtenFormInto(json))
                continue; // kept as it stands: the library tells of it instead
            if (json == stored.json())
                continue;
            const QByteArray own(json.constData(), json.size());
            // Checked as the start checks a theme; one that would not be stays as it was.
            if ((out[i] = StoredPack::read(own, own)))
                differs = true;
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

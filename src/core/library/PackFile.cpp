#include "PackFile.h"

#include "core/model/JsonElements.h"
#include "core/model/RecordJson.h"

#include <QSet>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Below this a second thread costs more than it saves.
constexpr qsizetype bytesPerThread = 512 * 1024;
constexpr int maxThreads = 8;

// Themes of one bundle or one author repeat the same author, date, description and extra CSS;
// each distinct text is then kept once, shared, however many themes hold it.
class SharedTexts {
public:
    void share(ThemePack& pack)
    {
        for (QString* text : {&pack.author, &pack.packDescription, &pack.createdAt, &pack.extraCSS}) {
            if (text->isEmpty())
                continue;
            if (const auto found = m_texts.constFind(*text); found != m_texts.cend())
                *text = *found;
            else
                m_texts.insert(*text);
        }
    }

private:
    QSet<QString> m_texts;
};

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

std::optional<Contents> read(QByteArrayView bytes, Json json)
{
    const std::optional<QList<QByteArrayView>> elements = jsonArrayElements(bytes);
    if (!elements)
        return std::nullopt;
    const qsizetype count = elements->size();
    Contents contents;
    contents.packs.resize(count);
    if (json == Json::Keep)
        contents.packJson.resize(count);
    ThemePack* packs = contents.packs.data();
    QByteArray* packJson = json == Json::Keep ? contents.packJson.data() : nullptr;
    std::atomic<bool> failed = false;
    const auto readRange = [&](qsizetype from, qsizetype to) {
        SharedTexts texts;
        for (qsizetype i = from; i < to && !failed; ++i) {
            std::optional<ThemePack> pack = RecordJson::packFromJson(elements->at(i));
            if (!pack) {
                failed = true;
                return;
            }
            texts.share(*pack);
            packs[i] = std::move(*pack);
            if (packJson)
                packJson[i] = elements->at(i).toByteArray();
        }
    };

    // Parts of about equal size in bytes, each a run of whole elements.
    const int threads = threadsFor(bytes.size());
    std::vector<qsizetype> cuts;
    qsizetype to = 0;
    for (int part = 1; part < threads; ++part) {
        const char* until = bytes.data() + bytes.size() * part / threads;
        while (to < count && elements->at(to).data() < until)
            ++to;
        cuts.push_back(to);
    }
    inParts(cuts, count, readRange);
    if (failed)
        return std::nullopt;
    return contents;
}

std::optional<QList<QByteArray>> inWrittenForm(const ThemeList& packs, const QList<QByteArray>& packJson)
{
    const qsizetype count = packs.size();
    qsizetype bytes = 0;
    for (const QByteArray& json : packJson)
        bytes += json.size();
    QList<QByteArray> written = packJson;
    QByteArray* out = written.data(); // detached here, on this thread, before the parts write
    std::atomic<bool> differs = false;
    const auto writeRange = [&](qsizetype from, qsizetype to) {
        // One buffer per part: most themes match, and need no text of their own.
        QByteArray json;
        for (qsizetype i = from; i < to; ++i) {
            RecordJson::packToJson(packs.at(i), json);
            if (json != out[i]) {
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

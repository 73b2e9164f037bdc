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

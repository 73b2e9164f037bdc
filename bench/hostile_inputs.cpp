// Peak memory and time of each reader of outside bytes on the inputs an attacker would send,
// one input per process so that each peak is its own:
//   hostile_inputs list           the names of the cases
//   hostile_inputs CASE           "CASE <input bytes> <peak RSS over the start, bytes> <ms> <outcome>"
// The input is made in memory before the baseline is taken, so the peak is what reading adds.
#include "core/lan/UploadRequest.h"
#include "core/library/FileImport.h"
#include "core/model/BridgeKey.h"
#include "core/model/ThemePackCodec.h"
#include "core/palette/PreviewPage.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

qint64 statusKiB(const char* field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets the peak to the current resident set (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray repeated(const QByteArray& piece, qint64 bytes)
{
    return piece.repeated(qsizetype(bytes / piece.size()));
}

QByteArray uploadOf(const QByteArray& file)
{
    return R"({"base64":")" + file.toBase64() + R"(","name":"x"})";
}

QByteArray manyEntries()
{
    // One theme whose palette passes the entry limit many times over, inside an upload's bound.
    QByteArray json =
        R"({"id":"x","name":"x","author":"","version":2,"createdAt":"","dark":{},"extraCSS":"",)"
        R"("description":"","sig":"","light":{)";
    for (int i = 0; json.size() < (11 << 20); ++i)
        json += (i ? "," : "") + ("\"--v" + QByteArray::number(i) + "\":\"#fff\"");
    return json + "}}";
}

struct Case {
    std::function<QByteArray()> input;
    std::function<QString(const QByteArray&)> read;
};

// Read as the window reads a file of that name: the extension says its kind.
QString importedAs(const QByteArray& bytes, const QString& fileName)
{
    const LibraryIntake intake{LibrarySigner(*BridgeKey::fromText(u"Lumora-Bench-Key-0123456789a"_s),
                                             QDateTime::currentDateTimeUtc()),
                               {},
                               lowerUuid};
    const Result<PreparedImport> prepared = prepareThemeFile(bytes, intake, {}, fileName);
    if (!prepared)
        return prepared.text == ThemeFile::invalidText() ? u"refused"_s : u"refused: "_s + prepared.text;
    return u"taken, %1 notes of %2 chars"_s.arg(prepared->notes.size())
        .arg(prepared->notes.join(QString()).size());
}

std::function<QString(const QByteArray&)> imported(const char* fileName)
{
    return
        [name = QString::fromLatin1(fileName)](const QByteArray& bytes) { return importedAs(bytes, name); };
}

// Past a palette's limit: a custom property each, every name its own.
QByteArray manyProperties(int count)
{
    QByteArray css = ":root{";
    for (int i = 0; i < count; ++i)
        css += "--v" + QByteArray::number(i) + ":#" + QByteArray::number(0x100000 + i % 0xEFFFFF, 16) + ";";
    return css + "}";
}

QByteArray manyTokens(int count)
{
    QByteArray json = "{\"color\":{";
    for (int i = 0; i < count; ++i)
        json += (i ? ",\"t" : "\"t") + QByteArray::number(i) + "\":{\"$type\":\"color\",\"$value\":\"#" +
                QByteArray::number(0x100000 + i % 0xEFFFFF, 16) + "\"}";
    return json + "}}";
}

QString uploaded(const QByteArray& bytes)
{
    const UploadRequest request = UploadRequest::parse(bytes);
    return request.kind == UploadRequest::Kind::Invalid     ? u"refused"_s
           : request.kind == UploadRequest::Kind::OverLimit ? u"refused: "_s + request.refusal
                                                            : u"taken"_s;
}

QString previewed(const QByteArray& bytes)
{
    ThemePack pack;
    pack.extraCSS = QString::fromLatin1(bytes);
    return u"page of %1 chars"_s.arg(
        PreviewPage::previewPage(pack, Appearance::Light, PreviewPage::boardTail()).size());
}

const std::map<std::string, Case>& cases()
{
    static const std::map<std::string, Case> all = {
        {"yaml-flow-8MiB", {[] { return "[" + repeated("a,", 8 << 20) + "a]"; }, imported("x.yaml")}},
        {"yaml-flow-62MiB", {[] { return "[" + repeated("a,", 62 << 20) + "a]"; }, imported("x.yaml")}},
        {"yaml-keys-60MiB",
         {[] { return "scheme: x\n" + repeated("k: v\n", 60 << 20); }, imported("x.yaml")}},
        {"css-statements-60MB",
         {[] { return ":root{--bg:#fff}\n" + repeated("a;", 60'000'000); }, imported("x.css")}},
        {"css-one-rule-50MB",
         {[] { return ":root{--bg:#fff}\nb{" + repeated("c", 50'000'000) + "}"; }, imported("x.css")}},
        {"css-statements-6MB",
         {[] { return ":root{--bg:#fff}\n" + repeated("a;", 6'000'000); }, imported("x.css")}},
        {"css-3M-properties-55MB", {[] { return manyProperties(3'000'000); }, imported("x.css")}},
        {"tokens-1M-47MB", {[] { return manyTokens(1'000'000); }, imported("x.tokens.json")}},
        {"json-deep-16MiB", {[] { return repeated("[", 16 << 20); }, imported("x.json")}},
        // The largest extra CSS a theme may hold, all colour functions that never close.
        {"preview-unclosed-oklch-1MiB", {[] { return repeated("oklch(", 1 << 20); }, previewed}},
        {"upload-palette-16MiB", {[] { return uploadOf(manyEntries()); }, uploaded}},
        {"upload-description-16MiB",
         {[] {
              ThemePack pack;
              pack.packDescription = QString(11 << 20, u'a');
              return uploadOf(ThemePackCodec::encode(pack));
          },
          uploaded}},
    };
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_inputs list | CASE\n");
        return 2;
    }
    const std::string name = argv[1];
    if (name == "list") {
        for (const auto& [caseName, c] : cases())
            std::printf("%s\n", caseName.c_str());
        return 0;
    }
    const auto found = cases().find(name);
    if (found == cases().end())
        return 2;
    const QByteArray input = found->second.input();
    resetPeak();
    const qint64 baseKiB = statusKiB("VmHWM:");
    QElapsedTimer timer;
    timer.start();
    const QString outcome = found->second.read(input);
    const qint64 ms = timer.elapsed();
    const qint64 peakKiB = statusKiB("VmHWM:");
    std::printf("%s %lld %lld %lld %s\n", name.c_str(), static_cast<long long>(input.size()),
                static_cast<long long>((peakKiB - baseKiB) * 1024), static_cast<long long>(ms),
                qPrintable(outcome.left(120)));
    return 0;
}

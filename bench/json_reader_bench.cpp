// The readers of outside bytes on the worst inputs we could build, at 1 and 16 MiB: each input
// is read by the reader that meets it in Lumora and written to a directory, so that the script
// beside this program can time Python's json.loads on the very same bytes.
#include "core/json/JsonReader.h"
#include "core/lan/UploadRequest.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemePackCodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>

namespace {

// Repeats `unit` inside `open` … `close` until the text is about `bytes` long.
QByteArray filled(const QByteArray& open, const QByteArray& unit, const QByteArray& separator,
                  const QByteArray& close, qsizetype bytes)
{
    QByteArray text = open;
    text.reserve(bytes + unit.size() + close.size());
    bool first = true;
    while (text.size() + unit.size() + close.size() < bytes) {
        if (!first)
            text += separator;
        text += unit;
        first = false;
    }
    return text + close;
}

QByteArray themeWithPalette(qsizetype bytes)
{
    QByteArray palette = "{";
    for (int i = 0; palette.size() < bytes - 300; ++i)
        palette += (i ? "," : "") + QByteArray("\"--v") + QByteArray::number(i) + "\":\"#F2F3F5\"";
    palette += "}";
    return R"({"id":"a","name":"n","author":"","version":1,"createdAt":"","light":)" + palette +
           R"(,"dark":{},"extraCSS":"","description":"","sig":""})";
}

struct Case {
    const char* name;
    QByteArray bytes;
    std::function<bool(const QByteArray&)> read; // true when the reader accepted the input
};

bool wholeValue(const QByteArray& bytes)
{
    JsonReader reader(bytes);
    return reader.skipValue() && reader.finish();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: json_reader_bench OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    std::printf("%-34s %8s %10s %9s\n", "input", "MiB", "Lumora ms", "accepted");
    for (const qsizetype size : {qsizetype(1) << 20, qsizetype(16) << 20}) {
        const QByteArray bulkTheme = ThemePackCodec::encode(ThemePack());
        const QList<Case> cases = {
            {"fractions [1.5,1.5,...]", filled("[", "1.5", ",", "]", size), wholeValue},
            {"fractions in an unknown member", filled(R"({"id":"a","x":[)", "-2.5e-3", ",", "]}", size),
             [](const QByteArray& b) { return wholeValue(b); }},
            {"escapes \\u00e9 in one string", filled("[\"", "\\u00e9\\ud83d\\ude00", "", "\"]", size),
             wholeValue},
            {"nesting 500 deep, repeated",
             filled("[", QByteArray(500, '[') + QByteArray(500, ']'), ",", "]", size), wholeValue},
            {"one object, many members", filled("{", "\"k\":0", ",", "}", size), wholeValue},
            {"palette of many entries", themeWithPalette(size),
             [](const QByteArray& b) { return ThemePackCodec::decode(b).has_value(); }},
            {"bundle of small themes", filled("[", bulkTheme, ",", "]", size),
             [](const QByteArray& b) { return RecordJson::packsFromJson(b).has_value(); }},
            // Thousands of themes: read whole, then refused for their number.
            {"upload body of a Base64 bundle",
             "{\"base64\":\"" + filled("[", bulkTheme, ",", "]", size * 3 / 4).toBase64() +
                 "\",\"name\":\"x\"}",
             [](const QByteArray& b) {
                 return UploadRequest::parse(b).kind != UploadRequest::Kind::Invalid;
             }},
        };
        for (const Case& c : cases) {
            QElapsedTimer timer;
            timer.start();
            const bool accepted = c.read(c.bytes);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            std::printf("%-34s %8.1f %10.1f %9s\n", c.name, double(c.bytes.size()) / (1 << 20), ms,
                        accepted ? "yes" : "no");
            QFile file(out.filePath(QStringLiteral("%1-%2.json").arg(size >> 20).arg(&c - cases.data())));
            if (!file.open(QIODevice::WriteOnly) || file.write(c.bytes) != c.bytes.size())
                return 1;
        }
    }
    return 0;
}

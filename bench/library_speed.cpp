// The pieces of the speed benchmark that need the library's own code; bench/run-speed-bench
// runs them as whole processes beside their references.
// Usage: library_speed make THEMES DIR         a library of THEMES themes in DIR, and one.themepack
//        library_speed start DIR                open the library (load and save back) and write it
//                                               whole once, as a change does, then exit
//        library_speed change DIR ROUNDS        one change vs. an atomic replace of the same bytes
//        library_speed other DIR                the library in DIR written again as another tool
//                                               writes it: the same themes, members in another
//                                               order, two-space indents, each palette's names in
//                                               an order of their own, non-ASCII unescaped
#include "BenchTiming.h"
#include "SampleThemes.h"
#include "core/library/PackLibrary.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/WholeFile.h"
#include "support/MemorySettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using BenchTiming::key;
using BenchTiming::median;
using BenchTiming::millis;

std::unique_ptr<PackLibrary> open(const QString& dir)
{
    return std::make_unique<PackLibrary>(dir, std::make_shared<MemorySettingsStore>(), key);
}

int make(int themes, const QString& dir)
{
    SampleThemes generator(20261216);
    QList<ThemePack> packs = generator.make(themes);
    for (ThemePack& pack : packs)
        pack = ThemeBridgeCrypto::sign(pack, key);
    QDir().mkpath(dir);
    if (!WholeFile::write(dir + u"/index.json"_s, RecordJson::packsToJson(packs)) ||
        !WholeFile::write(dir + u"/../one.themepack"_s, ThemePackCodec::encode(generator.next())))
        qFatal("cannot write the library");
    // The first start writes folders.json and puts index.json in the library's own form.
    return open(dir)->packs().size() == themes ? 0 : 1;
}

// Start-up beside a process that loads, dumps and syncs: an unchanged file is not written back
// at start, so a change makes this side write and sync the whole file too.
int start(const QString& dir)
{
    const std::unique_ptr<PackLibrary> library = open(dir);
    if (library->packs().isEmpty())
        return 1;
    ThemePack first = library->packs().constFirst();
    first.version += 1;
    return library->update(first) ? 0 : 1;
}

int change(const QString& dir, int rounds)
{
    const std::unique_ptr<PackLibrary> library = open(dir);
    SampleThemes generator(7);
    QList<double> changed, replaced;
    const QString index = dir + u"/index.json"_s;
    for (int round = 0; round < rounds; ++round) {
        const ThemePack pack = generator.next();
        changed.append(millis([&] {
            if (!library->add(pack))
                qFatal("add failed");
        }));
        const QByteArray bytes = WholeFile::read(index, qint64(1) << 30).value();
        replaced.append(millis([&] {
            if (!WholeFile::write(index + u".copy"_s, bytes))
                qFatal("write failed");
        }));
    }
    std::printf("%.1f %.1f\n", median(changed), median(replaced));
    return 0;
}

// A JSON string as JavaScript's JSON.stringify writes it: only quotes, backslashes and controls
// escaped.
void appendString(QByteArray& out, const QString& text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (uchar(c) < 0x20)
                out += "\\u00" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

void appendPalette(QByteArray& out, const Palette& palette, QRandomGenerator& random)
{
    QList<Palette::Entry> entries;
    for (auto it = palette.cbegin(); it != palette.cend(); ++it)
        entries.append({it.key(), it.value()});
    // The author's order, not ours.
    for (qsizetype i = entries.size() - 1; i > 0; --i)
        entries.swapItemsAt(i, random.bounded(int(i + 1)));
    if (entries.isEmpty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        out += "      ";
        appendString(out, entries.at(i).first);
        out += ": ";
        appendString(out, entries.at(i).second);
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += "    }";
}

int other(const QString& dir)
{
    const QString index = dir + u"/index.json"_s;
    const Result<QByteArray> bytes = WholeFile::read(index, qint64(1) << 30);
    const std::optional<QList<ThemePack>> packs = bytes ? RecordJson::packsFromJson(*bytes) : std::nullopt;
    if (!packs)
        qFatal("cannot read the library");
    QRandomGenerator random(47);
    QByteArray out = "[\n";
    for (qsizetype at = 0; at < packs->size(); ++at) {
        const ThemePack& pack = packs->at(at);
        const auto text = [&out](const char* name, const QString& value) {
            out += "    \"" + QByteArray(name) + "\": ";
            appendString(out, value);
            out += ",\n";
        };
        out += "  {\n";
        text("name", pack.name);
        text("id", pack.id);
        out += "    \"version\": " + QByteArray::number(pack.version) + ",\n";
        text("author", pack.author);
        text("description", pack.packDescription);
        text("createdAt", pack.createdAt);
        out += "    \"light\": ";
        appendPalette(out, pack.light, random);
        out += ",\n    \"dark\": ";
        appendPalette(out, pack.dark, random);
        out += ",\n";
        text("extraCSS", pack.extraCSS);
        out += "    \"sig\": ";
        appendString(out, pack.signature);
        out += at + 1 < packs->size() ? "\n  },\n" : "\n  }\n";
    }
    out += "]\n";
    // The same themes, read back as they were written in our form.
    const std::optional<QList<ThemePack>> back = RecordJson::packsFromJson(out);
    if (!back || *back != *packs)
        qFatal("the other form does not read back as the same themes");
    return WholeFile::write(index, out) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == u"make"_s && args.size() == 4)
        return make(args[2].toInt(), args[3]);
    if (mode == u"start"_s && args.size() == 3)
        return start(args[2]);
    if (mode == u"change"_s && args.size() == 4)
        return change(args[2], args[3].toInt());
    if (mode == u"other"_s && args.size() == 3)
        return other(args[2]);
    std::fprintf(stderr,
                 "usage: library_speed make THEMES DIR | start DIR | change DIR ROUNDS | other DIR\n");
    return 2;
}

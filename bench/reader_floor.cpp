// The library file's reader beside simdjson, the floor of reading JSON on this machine.
//   reader_floor process FILE            a whole process: reads FILE, parses it and touches
//                                        every string, as `lumora-cli list` must; prints the
//                                        number of themes
//   reader_floor inprocess FILE [ROUNDS] the file read into memory once, then, warm, the
//                                        library's reader as at start (each theme checked as
//                                        strictly as it is read, its JSON kept in place) and
//                                        simdjson's DOM touching every string, each the median
//                                        of ROUNDS; prints both in ms and their ratio
// Where it could flatter us: the start reads no theme in whole, only its id; the DOM makes every
// value, and the palettes and texts are read here only when a theme is opened. Where it could
// flatter simdjson: it checks only that the text is JSON, while ours also checks every theme's
// members and their types. Ours reads on every core, simdjson on one.
#include "BenchTiming.h"
#include "core/library/PackFile.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Every string's bytes read once, keys included, so that nothing is left undone.
size_t touch(simdjson::dom::element element)
{
    switch (element.type()) {
    case simdjson::dom::element_type::ARRAY: {
        size_t sum = 0;
        for (simdjson::dom::element child : element.get_array())
            sum += touch(child);
        return sum;
    }
    case simdjson::dom::element_type::OBJECT: {
        size_t sum = 0;
        for (simdjson::dom::key_value_pair field : element.get_object()) {
            for (char c : field.key)
                sum += static_cast<unsigned char>(c);
            sum += touch(field.value);
        }
        return sum;
    }
    case simdjson::dom::element_type::STRING: {
        size_t sum = 0;
        for (char c : std::string_view(element.get_string()))
            sum += static_cast<unsigned char>(c);
        return sum;
    }
    default:
        return 1;
    }
}

simdjson::padded_string readFile(const char* path)
{
    simdjson::padded_string text;
    if (simdjson::padded_string::load(path).get(text) != simdjson::SUCCESS) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: reader_floor process|inprocess FILE [ROUNDS]\n");
        return 2;
    }
    simdjson::dom::parser parser;
    if (std::strcmp(argv[1], "process") == 0) {
        const simdjson::padded_string text = readFile(argv[2]);
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS)
            return 1;
        const size_t sum = touch(root);
        std::printf("%zu themes (%zu)\n", size_t(root.get_array().size()), sum % 10);
        return 0;
    }

    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const simdjson::padded_string text = readFile(argv[2]);
    const QByteArray bytes = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    QList<double> ours;
    QList<double> floor;
    qsizetype themes = 0;
    size_t sum = 0;
    // Once each before timing: the first round pays for the page faults of a new heap.
    for (int round = 0; round <= rounds; ++round) {
        const double o = BenchTiming::millis([&] {
            const std::optional<ThemeList> read = PackFile::read(bytes);
            themes = read ? read->size() : -1;
        });
        const double f = BenchTiming::millis([&] {
            simdjson::dom::element root;
            if (parser.parse(text).get(root) == simdjson::SUCCESS)
                sum += touch(root);
        });
        if (round > 0) {
            ours.append(o);
            floor.append(f);
        }
    }
    if (themes < 0) {
        std::fprintf(stderr, "the library's reader refused the file\n");
        return 1;
    }
    const double o = BenchTiming::median(ours);
    const double f = BenchTiming::median(floor);
    std::printf("%.1f %.1f %.2f\n", o, f, o / f);
    std::fprintf(stderr, "%lld themes (%zu)\n", qlonglong(themes), sum % 10);
    return 0;
}

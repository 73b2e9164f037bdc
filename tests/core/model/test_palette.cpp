/*
 * Checks that a Palette behaves like a QMap from name to value, whichever way it is filled: from a
 * list, by single inserts, or by reading JSON. The table tests and the random test build a Palette
 * and a Reference map from the same input and compare them entry by entry in iteration order.
 * Other tests follow PaletteNames, the store of names that palettes share, as palettes come and go
 * and while several threads fill it at once.
 */
#include "core/model/Palette.h"
#include "core/model/PaletteNames.h"
#include "core/model/RecordJson.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

using Entries = QList<Palette::Entry>;
Q_DECLARE_METATYPE(Entries)

namespace {

// What a palette must behave as: a map from name to value in QString order.
using Reference = QMap<QString, QString>;

// The entries as a JSON object, in their order, names twice included: what a reader meets.
QByteArray jsonObject(const Entries& entries)
{
    // Writes one string as JSON text, escaping just what must be escaped; all other characters go
    // out as UTF-8, so the reader meets both spellings.
    const auto quoted = [](const QString& text) {
        QByteArray json = "\"";
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A surrogate pair has to be converted as a whole, since neither half has a UTF-8 form
            // of its own. The length check keeps a high surrogate at the very end from looking
            // past the text.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                json += text.mid(i, 2).toUtf8();
                ++i;
            } else if (c == u'"' || c == u'\\') {
                json += '\\' + QByteArray(1, char(c.unicode()));
            } else if (c.unicode() < 0x20 || c.isSurrogate()) {
                json += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
            } else {
                json += QString(c).toUtf8();
            }
        }
        return json + "\"";
    };
    QByteArray json = "{";
    for (const Palette::Entry& entry : entries)
        json += (json.size() > 1 ? "," : "") + quoted(entry.first) + ":" + quoted(entry.second);
    return json + "}";
}

Entries entriesOf(const Palette& palette)
{
    Entries entries;
    for (auto it = palette.cbegin(); it != palette.cend(); ++it)
        entries.append({it.key(), it.value()});
    return entries;
}

Entries entriesOf(const Reference& map)
{
    Entries entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append({it.key(), it.value()});
    return entries;
}

// Inserting replaces an earlier value, so the last of several equal names wins, which is the rule
// the palette has to match.
Reference referenceOf(const Entries& entries)
{
    Reference map;
    for (const Palette::Entry& entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

// A high surrogate followed by a plain letter: a QString can hold it, but it has no UTF-8 form.
QString loneSurrogate()
{
    return u"a"_s + QChar(0xD800) + u"b"_s;
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A name is kept while some palette holds it, copies included, and goes with the last one.
    void namesGoWithTheLastPaletteThatHoldsThem()
    {
        // The names are counted across all palettes, so the test compares with the count at its
        // start instead of expecting fixed numbers.
        const qsizetype before = PaletteNames::count();
        {
            // The inner scope ends the life of every palette made here before the last count is
            // taken.
            Palette a{{u"--only-here"_s, u"#fff"_s}, {u"--also"_s, u"#000"_s}};
            Palette b = a;
            a = Palette{{u"--also"_s, u"#111"_s}};
            // The copy b still holds both names after a has dropped --only-here, and --also counts
            // once though both palettes have it.
            QCOMPARE(PaletteNames::count(), before + 2);
            QCOMPARE(b.keys(), (QStringList{u"--also"_s, u"--only-here"_s}));
            b.clear();
            QCOMPARE(PaletteNames::count(), before + 1);
            // A freed number taken by another name does not change what live palettes say.
            const Palette c{{u"--new"_s, u"#222"_s}};
            QCOMPARE(a.keys(), QStringList{u"--also"_s});
            QCOMPARE(c.keys(), QStringList{u"--new"_s});
        }
        QCOMPARE(PaletteNames::count(), before);
    }

    void holdsWhatAMapHolds_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::newRow("none") << Entries{};
        QTest::newRow("Latin-1 values") << Entries{{u"--ink"_s, u"#000"_s}, {u"--bg"_s, u"#F2F3F5"_s}};
        QTest::newRow("a later name wins")
            << Entries{{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#000"_s}, {u"--bg"_s, u"#111"_s}};
        QTest::newRow("empty value") << Entries{{u"--a"_s, QString()}, {u"--b"_s, u"x"_s}};
        QTest::newRow("CJK and Latin-1 values")
            << Entries{{u"--font"_s, u"\"霞鹜文楷\", serif"_s}, {u"--bg"_s, u"caf\u00e9"_s}};
        QTest::newRow("lone surrogate, NUL")
            << Entries{{u"--x"_s, loneSurrogate()}, {u"--nul"_s, u"a"_s + QChar(0) + u"b"_s}};
        // UTF-16 order puts a character beyond U+FFFF before U+E000, as QMap does.
        QTest::newRow("UTF-16 order of names")
            << Entries{{u"--\uE000"_s, u"1"_s}, {u"--😀"_s, u"2"_s}, {u"--Z"_s, u"3"_s}, {u"--a"_s, u"4"_s}};
        // 70000 characters go past 65535, the most a 16-bit offset can express, and 40000
        // characters of U+4E2D take 80000 bytes even in UTF-16.
        QTest::newRow("values past 16-bit offsets") << Entries{{u"--long"_s, QString(70000, u'x')},
                                                               {u"--after"_s, u"#abc"_s},
                                                               {u"--wide"_s, QString(40000, QChar(0x4E2D))}};
        QTest::newRow("plain, then an escape")
            << Entries{{u"--a"_s, u"#fff"_s}, {u"--b"_s, u"\"x\""_s}, {u"--c"_s, u"#000"_s}};
        QTest::newRow("plain, out of order")
            << Entries{{u"--z"_s, u"1"_s}, {u"--a"_s, u"2"_s}, {u"--m"_s, u"3"_s}};
        // With the last value of each name kept, the order is --A 6, --a 5, --a-b 7, --m 4, --z 3:
        // capitals sort before small letters, and a name before its own extensions.
        QTest::newRow("plain, out of order, a name twice")
            << Entries{{u"--z"_s, u"1"_s}, {u"--a"_s, u"2"_s}, {u"--z"_s, u"3"_s},  {u"--m"_s, u"4"_s},
                       {u"--a"_s, u"5"_s}, {u"--A"_s, u"6"_s}, {u"--a-b"_s, u"7"_s}};
        QTest::newRow("escaped and Latin-1 values among plain ones") << Entries{
            {u"--a"_s, u"#fff"_s}, {u"--font"_s, u"\"Noto Serif SC\", serif"_s}, {u"--z"_s, u"caf\u00e9"_s}};
        QTest::newRow("an escaped value, then CJK")
            << Entries{{u"--a"_s, u"\"x\""_s}, {u"--b"_s, u"宋体"_s}, {u"--c"_s, u"#000"_s}};
        QTest::newRow("control character") << Entries{{u"--a"_s, u"#fff"_s}, {u"--tab"_s, u"a\tb"_s}};
    }

    void holdsWhatAMapHolds()
    {
        QFETCH(Entries, entries);
        const Reference expected = referenceOf(entries);
        const Palette palette = Palette::fromEntries(entries);
        // Comparing the listed entries checks their order as well as their content, which the
        // lookups below would not notice.
        QCOMPARE(entriesOf(palette), entriesOf(expected));
        QCOMPARE(palette.size(), expected.size());
        QCOMPARE(palette.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVERIFY(palette.contains(it.key()));
            QCOMPARE(palette.value(it.key()), it.value());
            QCOMPARE(palette.constFind(it.key()).value(), it.value());
        }
        QVERIFY(!palette.contains(u"--missing"_s));
        QCOMPARE(palette.value(u"--missing"_s, u"fallback"_s), u"fallback"_s);
        QVERIFY(palette.constFind(u"--missing"_s) == palette.cend());

        // Inserting one at a time must end in the same palette as handing over the whole list,
        // repeated and unsorted names included.
        Palette oneByOne;
        for (const Palette::Entry& entry : entries)
            oneByOne.insert(entry.first, entry.second);
        QCOMPARE(oneByOne, palette);

        // Read from a library file, however much of it can be read in place. A lone surrogate
        // is made in memory only: the reader refuses it.
        if (std::any_of(entries.cbegin(), entries.cend(),
                        [](const Palette::Entry& entry) { return entry.second == loneSurrogate(); }))
            return;
        // The reader demands every member, so the others are filled with the least it accepts.
        // Repeated names are still in the text, which leaves it to the reader to let the last one
        // win.
        const QByteArray theme = R"({"id":"a","name":"n","author":"","version":1,"createdAt":"","light":)" +
                                 jsonObject(entries) +
                                 R"(,"dark":{},"extraCSS":"","description":"","sig":""})";
        const std::optional<ThemePack> read = RecordJson::packFromJson(theme);
        QVERIFY(read);
        QCOMPARE(entriesOf(read->light), entriesOf(expected));
        QCOMPARE(read->light, palette);
    }

    // Random inserts and takes, each checked against a map doing the same.
    void changesAsAMapChanges()
    {
        // The fixed seed repeats the same steps on each run, so a failure can be reproduced.
        QRandomGenerator random(7);
        const QStringList names = {u"--bg"_s, u"--ink"_s, u"--card"_s, u"--中"_s, u"--😀"_s, u"--a"_s};
        const QStringList values = {u"#fff"_s, u"rgba(0, 0, 0, .1)"_s, u"宋体"_s, loneSurrogate(), QString()};
        Palette palette;
        Reference map;
        for (int step = 0; step < 2000; ++step) {
            const QString& name = names[random.bounded(int(names.size()))];
            // About one step in three takes a name. It may be absent, and then both sides must
            // return an empty string.
            if (random.bounded(3) == 0) {
                QCOMPARE(palette.take(name), map.take(name));
            } else {
                const QString& value = values[random.bounded(int(values.size()))];
                palette.insert(name, value);
                map.insert(name, value);
            }
            QCOMPARE(entriesOf(palette), entriesOf(map));
        }
        palette.clear();
        QVERIFY(palette.isEmpty());
        QCOMPARE(palette, Palette());
    }

    void equalWhateverOrderItWasMadeIn()
    {
        const Palette a{{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#000"_s}};
        Palette b{{u"--ink"_s, u"#000"_s}};
        b.insert(u"--card"_s, u"#eee"_s);
        b.insert(u"--bg"_s, u"#fff"_s);
        QVERIFY(b != a);
        QCOMPARE(b.take(u"--card"_s), u"#eee"_s);
        QCOMPARE(b, a);
        // Names and sizes still match here; a value that differs in letter case alone is enough to
        // make the palettes unequal.
        b.insert(u"--bg"_s, u"#FFF"_s);
        QVERIFY(b != a);
    }

    // Names beyond what 16 bits can number, some shared, made on several threads at once.
    void manyNamesOnManyThreads()
    {
        constexpr int threads = 4;
        constexpr int ownNames = 20000;
        constexpr int sharedNames = 500;
        // Odd numbers give a name of the thread's own, even ones a shared name: 1002 gives 501 %
        // 500, so --shared-1. Each thread makes 20000 own names and meets each shared one 40
        // times; together that is 4 * 20000 + 500 = 80500 names, past 65536.
        const auto nameOf = [](int thread, int i) {
            return i % 2 ? u"--t%1-%2"_s.arg(thread).arg(i) : u"--shared-%1"_s.arg(i / 2 % sharedNames);
        };
        // Sized before the threads start, so the vector never moves its elements while each thread
        // assigns to its own.
        std::vector<Palette> made(threads);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // The loop variable is copied because it changes while the thread runs; the captured
            // references stay valid because the threads are joined below.
            workers.emplace_back([t, &made, &nameOf] {
                Entries entries;
                for (int i = 0; i < 2 * ownNames; ++i)
                    entries.append({nameOf(t, i), u"v%1"_s.arg(t)});
                made[size_t(t)] = Palette::fromEntries(entries);
            });
        }
        // Joining comes before any result is read, and a std::thread destroyed while still
        // joinable would end the program.
        for (std::thread& worker : workers)
            worker.join();
        for (int t = 0; t < threads; ++t) {
            const Palette& palette = made[size_t(t)];
            QCOMPARE(palette.size(), ownNames + sharedNames);
            // The odd stride alternates between own and shared names, covering both kinds with 413
            // lookups in place of 40000.
            for (int i = 0; i < 2 * ownNames; i += 97)
                QCOMPARE(palette.value(nameOf(t, i)), u"v%1"_s.arg(t));
        }
    }
};

QTEST_GUILESS_MAIN(TestPalette)
#include "test_palette.moc"

/*
 * Checks that themes and folders survive the way into JSON and back, and that text which is not
 * quite a theme is refused whole. Most tests start from one valid text, alter a single spot and
 * look at what the reader makes of it. RecordJson::packFromJson is the yardstick: StoredPack,
 * which checks a text first and reads it when pack() is called, must accept the same input and
 * report the same values. The written form is pinned down by comparing rewritten bytes with what
 * RecordJson writes for the theme that was read.
 */
#include "core/base/IdSource.h"
#include "core/json/JsonWriter.h"
#include "core/model/RecordJson.h"
#include "core/model/StoredPack.h"
#include "core/model/ThemeList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(ThemePack)

using namespace Qt::StringLiterals;

namespace {

// Holds all ten members the reader demands. Several tests replace exact pieces of this text, such
// as "version":1 or "sig":""}, so a change of spacing or values here would make those replacements
// find nothing and leave the text unaltered.
const char* const validPack = R"({"id":"a1","name":"Mist","author":"","version":1,
    "createdAt":"2024-05-01T08:30:00Z","light":{"--bg":"#F2F3F5"},"dark":{},"extraCSS":"",
    "description":"","sig":""})";

// Text that does not parse gives an empty object here, not an error.
QJsonObject object(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

QByteArray written(const ThemePack& pack, JsonWriter::Style style, RecordJson::MemberOrder order)
{
    JsonWriter writer(style);
    RecordJson::writePack(writer, pack, order);
    return writer.finish();
}

// A theme whose texts strain the writer: quotes, backslashes, control characters, a NUL inside a
// string, an emoji and U+2028.
ThemePack awkwardPack()
{
    ThemePack pack;
    pack.id = u"id with \"quotes\" and \\backslash\\"_s;
    pack.name = u"晨雾 😀"_s;
    pack.author = u"tab\there, bell\u0007, nul"_s + QChar(0) + u"."_s;
    pack.packDescription = u"line\nbreak\r\nand a tab\tand \u2028"_s;
    // The smallest signed 64-bit number. It is built by subtraction because 9223372036854775808
    // without its sign does not fit in a long long.
    pack.version = -9223372036854775807LL - 1;
    pack.createdAt = u"2024-05-01T08:30:00Z"_s;
    pack.light = {
        {u"--bg"_s, u"#F2F3F5"_s}, {u"--shadow"_s, u"rgba(0, 0, 0, .1)"_s}, {u"--😀"_s, u"</style>"_s}};
    pack.dark = {{u"--bg"_s, u"#000"_s}};
    pack.extraCSS = u"/* a/b */ body { color: red; }"_s;
    pack.signature = u"ab"_s.repeated(32);
    return pack;
}

} // namespace

class TestThemeRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void madeThemesAndBundlesGetTheirDefaults()
    {
        const ThemePack pack;
        QCOMPARE(pack.name, u"未命名主题"_s);
        QCOMPARE(pack.author, u"绘匣"_s);
        QCOMPARE(pack.version, 2);
        QVERIFY(pack.packDescription.isEmpty() && pack.createdAt.isEmpty() && pack.extraCSS.isEmpty());
        QVERIFY(pack.light.isEmpty() && pack.dark.isEmpty() && pack.signature.isEmpty());
        // Ids are given by whatever makes the theme or bundle (the library, from its id source).
        QVERIFY(pack.id.isEmpty());
        QVERIFY(Folder().id.isEmpty());
        // Theme ids use small hex letters and bundle ids capitals, in the same 8-4-4-4-12
        // grouping. The patterns are anchored and case-sensitive, so extra characters or letters
        // of the wrong case fail.
        QVERIFY(QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"_s)
                    .match(LibraryIds().theme())
                    .hasMatch());
        QVERIFY(QRegularExpression(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s)
                    .match(LibraryIds().bundle())
                    .hasMatch());
    }

    void equalityComparesEveryField()
    {
        ThemePack a = awkwardPack();
        ThemePack b = a;
        QCOMPARE(a, b);
        // Equality includes the signature, although ThemeDuplicates::sameContent passes over it
        // when looking for duplicates.
        b.signature = u"cd"_s.repeated(32);
        QVERIFY(a != b);

        // Maps compare by content, not by the order in which entries were made.
        ThemePack c = a;
        c.light.clear();
        c.light.insert(u"--😀"_s, u"</style>"_s);
        c.light.insert(u"--shadow"_s, u"rgba(0, 0, 0, .1)"_s);
        c.light.insert(u"--bg"_s, u"#F2F3F5"_s);
        QCOMPARE(a, c);

        QCOMPARE((Folder{u"F"_s, u"默认"_s}), (Folder{u"F"_s, u"默认"_s}));
        // The second name ends in a space: names are compared as they stand, without trimming.
        QVERIFY((Folder{u"F"_s, u"默认"_s}) != (Folder{u"F"_s, u"默认 "_s}));
    }

    void darkPaletteFallsBackToLight()
    {
        ThemePack pack;
        pack.light = {{u"--bg"_s, u"#fff"_s}};
        // An empty dark palette means the theme has none of its own, so a request for dark gets
        // the light one. One entry in dark, as added below, is enough to end that.
        QCOMPARE(pack.palette(Appearance::Dark), pack.light);
        QCOMPARE(pack.palette(Appearance::Light), pack.light);
        pack.dark = {{u"--bg"_s, u"#000"_s}};
        QCOMPARE(pack.palette(Appearance::Dark), pack.dark);
        QCOMPARE(pack.palette(Appearance::Light), pack.light);
    }

    void writtenThemeReadsBackEqual_data()
    {
        QTest::addColumn<ThemePack>("pack");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("order");
        // A new ThemePack already has a name, an author and version 2. Clearing them makes a theme
        // that differs from the defaults, so a reader that left a default in place of an empty
        // value would be caught.
        const ThemePack blank = [] {
            ThemePack p;
            p.id.clear();
            p.name.clear();
            p.author.clear();
            p.version = 0;
            return p;
        }();
        // Each theme gives two rows, compact in record order and pretty in sorted order, so the
        // reader is shown not to depend on layout or member order.
        for (const auto& [name, pack] : {std::pair{"made here", ThemePack()}, std::pair{"all empty", blank},
                                         std::pair{"awkward text", awkwardPack()}}) {
            QTest::addRow("%s, compact", name)
                << pack << int(JsonWriter::Style::Compact) << int(RecordJson::MemberOrder::Record);
            QTest::addRow("%s, pretty", name)
                << pack << int(JsonWriter::Style::Pretty) << int(RecordJson::MemberOrder::Sorted);
        }
    }

    void writtenThemeReadsBackEqual()
    {
        QFETCH(ThemePack, pack);
        QFETCH(int, style);
        QFETCH(int, order);
        const QByteArray json = written(pack, JsonWriter::Style(style), RecordJson::MemberOrder(order));
        QJsonParseError error;
        // Qt's parser judges the text first, so a mistake shared by this library's writer and
        // reader cannot pass as valid JSON.
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(RecordJson::packFromJson(json), std::optional(pack));
    }

    void compactFormListsEveryMemberInRecordOrder()
    {
        ThemePack pack;
        pack.id = u"a1"_s;
        // The entries are given with --fg first, yet --bg leads in the expected text because a
        // palette runs in name order.
        pack.light = {{u"--fg"_s, u"#111"_s}, {u"--bg"_s, u"#F2F3F5"_s}};
        QCOMPARE(written(pack, JsonWriter::Style::Compact, RecordJson::MemberOrder::Record),
                 QByteArray(R"({"id":"a1","name":"未命名主题","author":"绘匣","version":2,"createdAt":"",)"
                            R"("light":{"--bg":"#F2F3F5","--fg":"#111"},"dark":{},"extraCSS":"",)"
                            R"("description":"","sig":""})"));
    }

    void malformedThemeFailsWhole_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QJsonObject valid = object(validPack);
        // Takes away one member at a time: none is optional, not even those whose value in the
        // valid text is empty.
        for (const QString& member : valid.keys()) {
            QJsonObject missing = valid;
            missing.remove(member);
            QTest::addRow("without %s", qPrintable(member)) << QJsonDocument(missing).toJson();
        }
        // The value goes in as text: Qt would already have rounded "-9223372036854775809".
        const auto with = [&valid](const char* member, const QByteArray& valueJson) {
            // A placeholder string is put in and serialised, then replaced together with its
            // quotes. For version and 2.5 the text "@value@" becomes the bare number 2.5.
            QJsonObject changed = valid;
            changed.insert(QString::fromLatin1(member), u"@value@"_s);
            return QJsonDocument(changed).toJson().replace("\"@value@\"", valueJson);
        };
        // In JSON the signature is called sig. Under the field's own name it is an unknown member,
        // and the theme then lacks sig.
        QJsonObject renamed = valid;
        renamed.insert(u"signature"_s, renamed.take(u"sig"_s));
        QTest::newRow("signature under the field's name") << QJsonDocument(renamed).toJson();
        QJsonObject described = valid;
        described.insert(u"packDescription"_s, described.take(u"description"_s));
        QTest::newRow("description under the field's name") << QJsonDocument(described).toJson();
        QTest::newRow("version as text") << with("version", R"("2")");
        QTest::newRow("version with a fraction") << with("version", "2.5");
        QTest::newRow("version null") << with("version", "null");
        // One more than the largest signed 64-bit number; it must fail, not wrap round or be
        // clamped.
        QTest::newRow("version past the largest") << with("version", "9223372036854775808");
        QTest::newRow("version below the smallest") << with("version", "-9223372036854775809");
        QTest::newRow("version as a huge exponent") << with("version", "1e19");
        // 1e3 and the 2.0 below are whole in value but still refused: a version has to be written
        // without an exponent or a point.
        QTest::newRow("version with an exponent") << with("version", "1e3");
        QTest::newRow("version with a point") << with("version", "2.0");
        // As a double this rounds to exactly 2, so a check made after conversion would let it
        // through.
        QTest::newRow("version with a tiny fraction") << with("version", "2.0000000000000001");
        // The nearest double is 9007199254740994, a whole number, so here too the fraction can be
        // seen only in the text.
        QTest::newRow("version with a fraction past 2^53") << with("version", "9007199254740993.5");
        QTest::newRow("name as a number") << with("name", "7");
        // Null does not stand for empty text; a member that holds text must hold a string.
        QTest::newRow("createdAt null") << with("createdAt", "null");
        QTest::newRow("sig as an array") << with("sig", "[]");
        QTest::newRow("light as an array") << with("light", R"(["--bg"])");
        QTest::newRow("light value as a number") << with("light", R"({"--bg":1})");
        QTest::newRow("dark value null") << with("dark", R"({"--bg":null})");
        QTest::newRow("dark value as an object") << with("dark", R"({"--bg":{}})");
        // A list around a valid theme is not a theme, and the reader does not look inside for one.
        QTest::newRow("an array") << QByteArray("[") + validPack + "]";
        QTest::newRow("a string") << QByteArray(R"("theme")");
        QTest::newRow("null") << QByteArray("null");
    }

    void malformedThemeFailsWhole()
    {
        QFETCH(QByteArray, json);
        QCOMPARE(RecordJson::packFromJson(json), std::nullopt);
        QCOMPARE(StoredPack::read(json, json), nullptr);
    }

    // A library's themes are checked at start and read when first asked for: the check takes
    // exactly what the reader reads, and finds the members the reader would.
    void aThemeCheckedReadsAsTheReaderReadsIt_data()
    {
        // There is no column for the expected outcome: the test asks whether the check and the
        // reader agree, whether they accept the text or refuse it.
        QTest::addColumn<QByteArray>("json");
        const QByteArray valid = validPack;
        // Inserts right after the opening brace, so the added member comes before the original of
        // the same name and the original is the later of the two.
        const auto with = [&valid](const char* member, const char* json) {
            return QByteArray(valid).insert(1, QByteArray(member) + ":" + json + ",");
        };
        QTest::newRow("as written") << valid;
        QTest::newRow("a member twice, the last kept") << with("\"name\"", "\"Earlier\"");
        QTest::newRow("a wrong type, then the right one") << with("\"name\"", "7");
        // Here the second name comes last and holds an array, the reverse of the row above.
        QTest::newRow("the right type, then a wrong one")
            << QByteArray(valid).replace("\"sig\":\"\"}", "\"sig\":\"\",\"name\":[]}");
        QTest::newRow("a member's name escaped") << QByteArray(valid).replace("\"name\"", "\"n\\u0061me\"");
        QTest::newRow("an escaped name, then the plain one") << with("\"n\\u0061me\"", "\"Earlier\"");
        QTest::newRow("text with escapes and CJK")
            << QByteArray(valid).replace("\"name\":\"Mist\"", "\"name\":\"\\\"晨雾\\\" \\ud83d\\ude00 \\n\"");
        QTest::newRow("a lone surrogate in the description")
            << QByteArray(valid).replace("\"description\":\"\"", "\"description\":\"\\ud800\"");
        // The bytes C0 AF are not valid UTF-8, and they sit in a member that a theme does not
        // keep.
        QTest::newRow("invalid UTF-8 in an unknown member") << with("\"x\"", "\"\xC0\xAF\"");
        // JSON allows a tab inside a string only as an escape, and this one is a raw byte.
        QTest::newRow("a raw control character in extra CSS")
            << QByteArray(valid).replace("\"extraCSS\":\"\"", "\"extraCSS\":\"a\tb\"");
        QTest::newRow("a palette name twice") << QByteArray(valid).replace(
            "{\"--bg\":\"#F2F3F5\"}", "{\"--bg\":\"#F2F3F5\",\"--fg\":\"#111\",\"--bg\":\"#000\"}");
        QTest::newRow("a palette out of order")
            << QByteArray(valid).replace("{\"--bg\":\"#F2F3F5\"}", "{\"--fg\":\"#111\",\"--bg\":\"#000\"}");
        QTest::newRow("a palette out of order, a name twice") << QByteArray(valid).replace(
            "{\"--bg\":\"#F2F3F5\"}", "{\"--fg\":\"#111\",\"--bg\":\"#000\",\"--b\":\"#1\",\"--fg\":\"#2\"}");
        QTest::newRow("a palette name escaped twice") << QByteArray(valid).replace(
            "{\"--bg\":\"#F2F3F5\"}", "{\"--bg\":\"#F2F3F5\",\"--b\\u0067\":\"#000\"}");
        QTest::newRow("a palette value not text")
            << QByteArray(valid).replace("{\"--bg\":\"#F2F3F5\"}", "{\"--bg\":\"#F2F3F5\",\"--fg\":1}");
        QTest::newRow("space everywhere") << QByteArray(valid).replace(":", " :\n ").replace(",", " ,\t");
        QTest::newRow("text after the theme") << valid + " x";
        QTest::newRow("cut short") << valid.left(valid.size() - 1);
    }

    void aThemeCheckedReadsAsTheReaderReadsIt()
    {
        QFETCH(QByteArray, json);
        const std::optional<ThemePack> read = RecordJson::packFromJson(json);
        const std::shared_ptr<const StoredPack> stored = StoredPack::read(json, json);
        // Compared before anything else, since a refused text leaves a null pointer that the lines
        // after the early return must not touch.
        QCOMPARE(bool(stored), bool(read));
        // Bringing it into this library's form takes what the reader takes, and writes what
        // the writer would write of it.
        QByteArray rewritten;
        QCOMPARE(RecordJson::packInWrittenForm(json, rewritten), bool(read));
        if (!read)
            return;
        QCOMPARE(rewritten, RecordJson::packToJson(*read));
        QCOMPARE(stored->id(), read->id);
        QCOMPARE(stored->name(), read->name);
        QCOMPARE(stored->author(), read->author);
        QCOMPARE(stored->description(), read->packDescription);
        QCOMPARE(stored->version(), read->version);
        QCOMPARE(stored->lightSize(), read->light.size());
        QCOMPARE(stored->darkSize(), read->dark.size());
        // All the values above must come from the check alone. This has to stand before the call
        // to pack(), which reads the theme and turns isRead() true.
        QVERIFY(!stored->isRead());
        QCOMPARE(stored->pack(), *read);
        QVERIFY(stored->isRead());
    }

    // The start writes back each theme whose JSON is not in the form this library writes, and
    // only those: the check says which are surely in it.
    void aThemeInTheWrittenFormIsKnownAsOne_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("written");
        // The texts hold characters that the writer escapes in different ways, so that the rows
        // below can respell them one at a time.
        ThemePack pack;
        pack.id = u"a1"_s;
        pack.name = u"晨雾 \"引号\" \\ 😀 \u2028"_s;
        pack.author = u"bell\u0007, nul"_s + QChar(0) + u", del\u007F, next line\u0085."_s;
        pack.packDescription = u"line\nbreak\r\tand \b\f"_s;
        pack.light = {{u"--bg"_s, u"\"Noto Serif SC\", serif"_s}, {u"--fg"_s, u"#111"_s}};
        pack.dark = {{u"--bg"_s, u"#000"_s}};
        pack.version = -3;
        const QByteArray ours = RecordJson::packToJson(pack);
        QTest::newRow("as written here") << ours << true;
        QTest::newRow("as written here, made here") << RecordJson::packToJson(ThemePack()) << true;
        // The assertion stops a row whose text to replace is not in the output; without it the row
        // would test the unchanged theme.
        const auto changed = [&ours](const QByteArray& from, const QByteArray& to) {
            Q_ASSERT(ours.contains(from));
            return QByteArray(ours).replace(from, to);
        };
        // The reader takes \/ as a plain slash, and the writer puts a slash out unescaped, so
        // these bytes are not the ones it would write.
        QTest::newRow("an escaped slash") << changed("#111", "#1\\/1") << false;
        QTest::newRow("a letter escaped") << changed("#111", "#\\u0031") << false;
        // The writer uses small hex letters, so an escape with the same meaning in capitals
        // already counts as another form.
        QTest::newRow("hex in capitals") << changed("\\u007f", "\\u007F") << false;
        QTest::newRow("a raw DEL") << changed("\\u007f", "\x7F") << false;
        // C2 85 is U+0085 in UTF-8. It is valid inside a JSON string, but the writer escapes it,
        // as it does DEL.
        QTest::newRow("a raw C1 control") << changed("\\u0085", "\xC2\x85") << false;
        QTest::newRow("an emoji as escapes") << changed("😀", "\\ud83d\\ude00") << false;
        QTest::newRow("a tab as an escape") << changed("\\t", "\\u0009") << false;
        QTest::newRow("white space") << changed("\"name\":", "\"name\": ") << false;
        // Reads as 0, which is written back without the sign.
        QTest::newRow("version as -0") << changed("\"version\":-3", "\"version\":-0") << false;
        // The id is cut from the front and put back after sig, so the theme reads the same but its
        // bytes do not match record order.
        QTest::newRow("members in another order")
            << changed("\"id\":\"a1\",", "").replace("\"sig\":\"\"}", "\"sig\":\"\",\"id\":\"a1\"}") << false;
        QTest::newRow("a member of another tool") << changed("\"sig\":\"\"", "\"sig\":\"\",\"x\":1") << false;
        QTest::newRow("a member twice") << changed("\"sig\":\"\"", "\"sig\":\"\",\"sig\":\"\"") << false;
        QTest::newRow("a palette out of order")
            << changed("\"--bg\":\"\\\"Noto Serif SC\\\", serif\",\"--fg\":\"#111\"",
                       "\"--fg\":\"#111\",\"--bg\":\"\\\"Noto Serif SC\\\", serif\"")
            << false;
        // Both entries say the same, so the palette is unaffected; the text still differs because
        // a name is written once.
        QTest::newRow("a palette name twice")
            << changed("\"--fg\":\"#111\"", "\"--fg\":\"#111\",\"--fg\":\"#111\"") << false;
    }

    void aThemeInTheWrittenFormIsKnownAsOne()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, written);
        const std::shared_ptr<const StoredPack> stored = StoredPack::read(json, json);
        QVERIFY(stored);
        QCOMPARE(stored->isWrittenForm(), written);
        QByteArray rewritten;
        // Must work for every row, whether or not the text is already in the written form.
        QVERIFY(stored->writtenFormInto(rewritten));
        QCOMPARE(rewritten, RecordJson::packToJson(*RecordJson::packFromJson(json)));
        // Ties the flag to its meaning: it is true for just those rows where writing the theme
        // that was read gives back the same bytes. This also checks the table's own expectations.
        QCOMPARE(RecordJson::packToJson(stored->pack()) == json, written);
    }

    void versionAcceptsEverySigned64BitWholeNumber_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("version");
        QTest::newRow("largest") << QByteArray("9223372036854775807") << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << QByteArray("-9223372036854775808") << std::numeric_limits<qint64>::min();
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        // This is 2^53 + 1, the first whole number a double cannot hold; read through a double it
        // would come out as 9007199254740992.
        QTest::newRow("beyond a double's precision")
            << QByteArray("9007199254740993") << qint64(9007199254740993);
        // Accepted when reading, although a text with -0 does not count as being in the written
        // form.
        QTest::newRow("negative zero") << QByteArray("-0") << qint64(0);
    }

    void versionAcceptsEverySigned64BitWholeNumber()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, version);
        QByteArray json = validPack;
        json.replace("\"version\":1", "\"version\":" + text);
        const std::optional<ThemePack> pack = RecordJson::packFromJson(json);
        QVERIFY(pack);
        QCOMPARE(pack->version, version);
    }

    void unknownMembersAreIgnoredAndDropped()
    {
        QByteArray json = validPack;
        // The strays resemble real members: signature must not be taken for sig, and the fraction
        // in the nested version must not make the theme fail.
        json.insert(1, R"("signature":"stray","rating":4.5,"folder":{"version":2.5},)");
        const std::optional<ThemePack> pack = RecordJson::packFromJson(json);
        QVERIFY(pack);
        QCOMPARE(pack, RecordJson::packFromJson(validPack));
        const QJsonObject rewritten =
            object(written(*pack, JsonWriter::Style::Compact, RecordJson::MemberOrder::Record));
        // keys() lists names in sorted order, so this compares which members were written and not
        // their sequence.
        QCOMPARE(rewritten.keys(), object(validPack).keys());
    }

    void folderNeedsBothMembers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("complete") << QByteArray(R"({"id":"X","name":"默认"})") << true;
        // Members may come in either order, and one that a folder does not know is ignored.
        QTest::newRow("extra member") << QByteArray(R"({"name":"默认","id":"X","color":1})") << true;
        QTest::newRow("without name") << QByteArray(R"({"id":"X"})") << false;
        QTest::newRow("without id") << QByteArray(R"({"name":"默认"})") << false;
        QTest::newRow("name null") << QByteArray(R"({"id":"X","name":null})") << false;
        QTest::newRow("id as a number") << QByteArray(R"({"id":1,"name":"默认"})") << false;
        QTest::newRow("an array") << QByteArray(R"([{"id":"X","name":"默认"}])") << false;
    }

    void folderNeedsBothMembers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        const std::optional<Folder> folder = RecordJson::folderFromJson(json);
        QCOMPARE(folder.has_value(), reads);
        if (reads)
            QCOMPARE(*folder, (Folder{u"X"_s, u"默认"_s}));
    }

    void oneBadElementFailsTheWholeList()
    {
        // The second folder has an empty name, which is allowed: a member must be present and be
        // text, but the text may be empty.
        const QList<Folder> folders = {{u"A"_s, u"一"_s}, {u"B"_s, u""_s}};
        const QByteArray json = RecordJson::foldersToJson(folders);
        QCOMPARE(RecordJson::foldersFromJson(json), std::optional(folders));
        // An empty list is a successful result and must stay distinct from std::nullopt, which
        // means failure.
        QCOMPARE(RecordJson::foldersFromJson("[]"), std::optional(QList<Folder>()));
        // The first folder is complete, but it is not returned on its own when the second lacks
        // its name.
        QCOMPARE(RecordJson::foldersFromJson(R"([{"id":"A","name":"一"},{"id":"B"}])"), std::nullopt);
        QCOMPARE(RecordJson::foldersFromJson(R"({"id":"A","name":"一"})"), std::nullopt);

        const QList<ThemePack> packs = {awkwardPack(), ThemePack()};
        QCOMPARE(RecordJson::packsFromJson(RecordJson::packsToJson(packs)), std::optional(packs));
        // The empty object lacks every member, so the valid theme before it is given up as well.
        QCOMPARE(RecordJson::packsFromJson(QByteArray("[") + validPack + ",{}]"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestThemeRecord)
#include "test_theme_record.moc"

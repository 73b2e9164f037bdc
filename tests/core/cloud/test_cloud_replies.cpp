/*
 * Feeds raw reply bytes to the two cloud decoders and checks what comes out. decodeDocs is all or
 * nothing: a single wrong type or a missing entry field refuses the whole reply. readVersionFile
 * needs only a JSON object at the top and replaces or drops whatever inside it doesn't fit. Both
 * return an empty optional on refusal, so an empty list and a refused reply stay distinct.
 */
#include "core/cloud/CloudReplies.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// In a raw string the \n stays two characters, so it reaches the decoder as a JSON escape and must
// come out as a real line break.
const QByteArray entry =
    R"({"id":"a","title":"入门","updated":"2026-12-01","body":"第一行\n<b>不是标记</b>"})";

} // namespace

class TestCloudReplies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documentsAreDecodedStrictly_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("docs"); // -1: refused
        QTest::newRow("two entries") << R"({"version":"3","docs":[)" + entry + "," + entry + "]}" << 2;
        QTest::newRow("without version") << R"({"docs":[)" + entry + "]}" << 1;
        // A null version counts as absent, while a number, as in the row below, is refused.
        QTest::newRow("version null") << R"({"version":null,"docs":[)" + entry + "]}" << 1;
        QTest::newRow("version a number") << R"({"version":3,"docs":[)" + entry + "]}" << -1;
        QTest::newRow("empty list") << QByteArray(R"({"docs":[]})") << 0;
        // The entry has one opening brace, so the replace adds a single unknown key at its start.
        QTest::newRow("extra keys") << R"({"docs":[)" + QByteArray(entry).replace("{", R"({"extra":1,)") +
                                           R"(],"more":{}})"
                                    << 1;
        // The first entry is good; the second alone makes the reply fail.
        QTest::newRow("entry without body")
            << R"({"docs":[)" + entry + R"(,{"id":"b","title":"t","updated":"u"}]})" << -1;
        QTest::newRow("title a number")
            << QByteArray(R"({"docs":[{"id":"b","title":1,"updated":"u","body":""}]})") << -1;
        QTest::newRow("key in another case") << QByteArray(R"({"Docs":[]})") << -1;
        QTest::newRow("docs not a list") << QByteArray(R"({"docs":{}})") << -1;
        QTest::newRow("top level a list") << QByteArray("[]") << -1;
        QTest::newRow("HTML error page") << QByteArray("<html>502</html>") << -1;
        QTest::newRow("cut short") << R"({"docs":[)" + entry << -1;
        QTest::newRow("nothing") << QByteArray() << -1;
    }

    void documentsAreDecodedStrictly()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, docs);
        const std::optional<DocsResponse> response = decodeDocs(reply);
        // Refusal is folded into -1, which no list size can equal, so 0 still means an accepted
        // empty list.
        QCOMPARE(response ? int(response->docs.size()) : -1, docs);
        // Each row with documents starts with the shared entry, so the first one can be compared
        // in full, tags kept as plain text.
        if (docs > 0)
            QCOMPARE(response->docs.at(0),
                     (DocEntry{u"a"_s, u"入门"_s, u"2026-12-01"_s, u"第一行\n<b>不是标记</b>"_s}));
    }

    void versionFileIsReadLeniently_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QStringList>("notes"); // "version|notes"
        QTest::newRow("version and notes")
            << QByteArray(
                   R"({"version":"1.2.0","notesList":[{"version":"1.2.0","notes":"新"},{"version":"1.1.0"}]})")
            << true << u"1.2.0"_s << QStringList{u"1.2.0|新"_s, u"1.1.0|"_s};
        QTest::newRow("empty notes") << QByteArray(R"({"version":"v2","notesList":[]})") << true << u"v2"_s
                                     << QStringList();
        // A missing or non-string version is announced as "-", but the notes are still read.
        QTest::newRow("no version") << QByteArray(R"({"notesList":[{"version":"1","notes":"a"}]})") << true
                                    << u"-"_s << QStringList{u"1|a"_s};
        QTest::newRow("version a number")
            << QByteArray(R"({"version":2,"notesList":[]})") << true << u"-"_s << QStringList();
        // An element that isn't an object empties the whole list, even the good note before it; an
        // object with a bad version, as in the next row, only loses itself.
        QTest::newRow("one element not an object")
            << QByteArray(R"({"version":"3","notesList":[{"version":"1","notes":"a"},"2"]})") << true
            << u"3"_s << QStringList();
        QTest::newRow("note without a string version skipped")
            << QByteArray(
                   R"({"version":"3","notesList":[{"version":1,"notes":"x"},{"version":"2","notes":5}]})")
            << true << u"3"_s << QStringList{u"2|"_s};
        QTest::newRow("notesList not a list")
            << QByteArray(R"({"version":"3","notesList":"none"})") << true << u"3"_s << QStringList();
        QTest::newRow("empty object") << QByteArray("{}") << true << u"-"_s << QStringList();
        // An empty string is still a string: the status reads "云端版本 v" and nothing after it.
        QTest::newRow("empty version")
            << QByteArray(R"({"version":""})") << true << QString() << QStringList();
        QTest::newRow("top level a list")
            << QByteArray(R"([{"version":"1"}])") << false << QString() << QStringList();
        QTest::newRow("not JSON") << QByteArray("oops") << false << QString() << QStringList();
    }

    void versionFileIsReadLeniently()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, applied);
        QFETCH(QString, announced);
        QFETCH(QStringList, notes);
        const std::optional<VersionInfo> info = readVersionFile(reply);
        QCOMPARE(info.has_value(), applied);
        // A refused file has no fields to compare.
        if (!info)
            return;
        QCOMPARE(info->announced, announced);
        QStringList got;
        // Missing or non-string notes become an empty text, so version 1.1.0 without notes appears
        // as "1.1.0|".
        for (const ReleaseNote& note : info->notes)
            got.append(note.version + u'|' + note.notes);
        QCOMPARE(got, notes);
    }
};

QTEST_GUILESS_MAIN(TestCloudReplies)
#include "test_cloud_replies.moc"

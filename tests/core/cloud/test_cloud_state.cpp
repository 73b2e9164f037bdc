/*
 * Replays sequences of events on the cloud state objects, with no network, and compares what they
 * hold at the end. The slots ending in _data supply rows of event words, and the slot of the same
 * name turns them into calls, taking reply bytes from one shared table. The last test instead runs
 * a reader on the global thread pool and holds it with a semaphore, so that replies finish in
 * another order than they arrived.
 */
#include "core/cloud/DocsFeed.h"
#include "core/cloud/UpdateCheck.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

// Replies by name; "none" is a transfer that brought no bytes.
QByteArray reply(const QString& name)
{
    static const QHash<QString, QByteArray> replies = {
        {u"none"_s, {}},
        {u"twoDocs"_s, R"({"docs":[{"id":"a","title":"A","updated":"1","body":""},)"
                       R"({"id":"b","title":"B","updated":"1","body":""}]})"},
        {u"oneDoc"_s, R"({"docs":[{"id":"c","title":"C","updated":"1","body":""}]})"},
        {u"noDocs"_s, R"({"docs":[]})"},
        {u"broken"_s, R"({"docs":[{"id":1}]})"},
        {u"v2"_s, R"({"version":"2","notesList":[{"version":"2","notes":"新"}]})"},
        {u"v3"_s, R"({"version":"3","notesList":[{"version":"3"},{"version":"2"}]})"},
        {u"notAnObject"_s, "[]"},
    };
    // A name not in the table gives empty bytes, just as "none" does, so a misspelt event in a row
    // acts as a transfer that brought nothing.
    return replies.value(name);
}

// A reader of replies whose reply "slow" is read only once the test lets it go.
QSemaphore slowMayGo;
QByteArray readSlowly(const QByteArray& bytes)
{
    // The semaphore starts with no permits, so "slow" blocks its pool thread until the test
    // releases one; other bytes pass straight through.
    if (bytes == "slow")
        slowMayGo.acquire();
    return bytes;
}

} // namespace

class TestCloudState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Events in the order they happen: "load" starts a download, "unreachable" is a load
    // without a valid address, any other word is a reply arriving.
    void docsFollowTheRepliesInTheOrderTheyArrive_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QStringList>("ids");
        // The values are streamed in the order the columns were added; QTest matches them by
        // position and type.
        const auto row = [](const char* name, QStringList events, bool loading, bool failed,
                            QStringList ids) { QTest::newRow(name) << events << loading << failed << ids; };
        // With no event at all the state already counts as loading.
        row("before any load", {}, true, false, {});
        row("a good reply", {u"load"_s, u"twoDocs"_s}, false, false, {u"a"_s, u"b"_s});
        row("no bytes", {u"load"_s, u"none"_s}, false, true, {});
        row("an empty list is not a failure", {u"load"_s, u"noDocs"_s}, false, false, {});
        // The id in "broken" is a number, not a string, and the whole reply counts as failed: a
        // and b stay.
        row("a bad reply keeps the last documents", {u"load"_s, u"twoDocs"_s, u"load"_s, u"broken"_s}, false,
            true, {u"a"_s, u"b"_s});
        row("a new load keeps them while it runs", {u"load"_s, u"twoDocs"_s, u"load"_s}, true, false,
            {u"a"_s, u"b"_s});
        // Loading is not a count of downloads under way: two were started, and one reply sets it
        // to false.
        row("the first of two replies ends the loading", {u"load"_s, u"load"_s, u"oneDoc"_s}, false, false,
            {u"c"_s});
        row("the last to arrive wins", {u"load"_s, u"load"_s, u"twoDocs"_s, u"oneDoc"_s}, false, false,
            {u"c"_s});
        // The failure flag follows the last reply, while the documents stay those of the last good
        // one.
        row("a late failure after a good reply", {u"load"_s, u"load"_s, u"oneDoc"_s, u"none"_s}, false, true,
            {u"c"_s});
        row("no address", {u"unreachable"_s}, false, true, {});
    }

    void docsFollowTheRepliesInTheOrderTheyArrive()
    {
        QFETCH(QStringList, events);
        DocsState state;
        for (const QString& event : events) {
            if (event == u"load"_s)
                state.started();
            else if (event == u"unreachable"_s)
                state.unreachable();
            else
                state.arrived(reply(event));
        }
        QTEST(state.loading, "loading");
        QTEST(state.failed, "failed");
        QStringList ids;
        for (const DocEntry& doc : std::as_const(state.docs))
            ids.append(doc.id);
        QTEST(ids, "ids");
    }

    // "press" is the check button; any other word is a reply arriving.
    void updateNotesChangeOnlyOnAValidReply_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("versions");
        const auto row = [](const char* name, QStringList events, QString status, QStringList versions) {
            QTest::newRow(name) << events << status << versions;
        };
        row("as built", {}, u"点击检查更新"_s, {});
        row("pressed, no answer yet", {u"press"_s}, u"已检查"_s, {});
        row("pressed, then answered", {u"press"_s, u"v2"_s}, u"云端版本 v2"_s, {u"2"_s});
        // A press replaces the status text but leaves the notes already received.
        row("answered, then pressed", {u"v2"_s, u"press"_s}, u"已检查"_s, {u"2"_s});
        row("no bytes change nothing", {u"v2"_s, u"none"_s}, u"云端版本 v2"_s, {u"2"_s});
        row("not an object changes nothing", {u"press"_s, u"notAnObject"_s}, u"已检查"_s, {});
        row("the last to arrive wins", {u"v3"_s, u"v2"_s}, u"云端版本 v2"_s, {u"2"_s});
        // The entries of "v3" carry no notes text and are still taken.
        row("notes in reply order", {u"v3"_s}, u"云端版本 v3"_s, {u"3"_s, u"2"_s});
    }

    void updateNotesChangeOnlyOnAValidReply()
    {
        QFETCH(QStringList, events);
        // The status starts as the very text the row "as built" expects, so that row checks that
        // nothing else sets it.
        UpdateState state{{}, u"点击检查更新"_s};
        for (const QString& event : events) {
            if (event == u"press"_s)
                state.checkPressed();
            else
                state.arrived(reply(event));
        }
        QTEST(state.status, "status");
        QStringList versions;
        for (const ReleaseNote& note : std::as_const(state.entries))
            versions.append(note.version);
        QTEST(versions, "versions");
    }

    // Replies are read away from the window's thread, so a large one may be read after a small
    // one that arrived later: the later still wins, and nothing comes back to an owner gone.
    void repliesReadApartApplyInTheOrderTheyArrived()
    {
        for (const bool ownerStays : {true, false}) {
            auto* owner = new QObject;
            auto* reading = new ReplyReading<QByteArray>(owner, &readSlowly);
            QByteArrayList applied;
            reading->arrived("slow", [&](const QByteArray& bytes) { applied.append(bytes); });
            reading->arrived("quick", [&](const QByteArray& bytes) { applied.append(bytes); });
            // "quick" must be applied while "slow" is still blocked, so a later reply does not
            // wait for an earlier one. In the other round the owner goes while "slow" is still
            // held, and the exchange leaves a null pointer that the delete at the end ignores.
            if (ownerStays)
                QTRY_COMPARE(applied, QByteArrayList{"quick"});
            else
                delete std::exchange(owner, nullptr);
            // The order matters: waitForDone would not return while "slow" is blocked, and only
            // after the reading has finished can processEvents deliver a result it queued. The
            // comparison then shows that this late result was dropped.
            slowMayGo.release();
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            QCOMPARE(applied, ownerStays ? QByteArrayList{"quick"} : QByteArrayList{});
            // Deleted here in both rounds, in the second after its owner, so the owner must not
            // delete it as well.
            delete reading;
            delete owner;
        }
    }
};

QTEST_GUILESS_MAIN(TestCloudState)
#include "test_cloud_state.moc"

/*
 * Runs the cloud documents, update, settings and security screens against a local HTTP server and
 * checks what each shows after good, broken, slow and oversized replies. A test with a server sets
 * the reply for a route, builds a CloudClient on the server's base URL, and only then shows a
 * view, because the request goes out without any further call. Replies arrive through the event
 * loop, so results are polled with the QTRY macros, while a plain QCOMPARE or QVERIFY right after
 * a click or call demands that the change has already happened. Request counts per path prove
 * which channel was asked and how often.
 */
#include "support/MemorySettings.h"
#include "support/TestHttpServer.h"
#include "support/TestLibrary.h"
#include "support/Widgets.h"

#include "core/cloud/CloudClient.h"
#include "core/cloud/ForgeChannel.h"
#include "core/platform/AppearanceChoice.h"
#include "gui/kit/EntryListView.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/NavigationStack.h"
#include "gui/screens/DocDetailView.h"
#include "gui/screens/DocsView.h"
#include "gui/screens/ForgeSecurityView.h"
#include "gui/screens/ForgeSettingsView.h"
#include "gui/screens/ForgeUpdateView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The body holds markup and a JSON-escaped line break, so the detail screen can be checked for
// showing tags as plain characters and the break as a real one.
const QByteArray docA =
    R"({"id":"a","title":"入门","updated":"2026-12-01","body":"<b>不是标记</b>\n第二行"})";
const QByteArray docB = R"({"id":"b","title":"进阶","updated":"2026-12-02","body":"b"})";

// Joins the entries as raw text without checking them, so a test can put in a malformed one.
// `extra` lands before the "docs" key and must bring its own trailing comma: "version":7, gives
// {"version":7,"docs":[...]}.
QByteArray docsReply(const QList<QByteArray>& entries, const QByteArray& extra = {})
{
    QByteArray json = "{" + extra + "\"docs\":[";
    for (qsizetype i = 0; i < entries.size(); ++i)
        json += (i ? "," : "") + entries[i];
    return json + "]}";
}

// The titles of the rows a list shows; none while it is hidden.
QStringList rowTitles(QWidget* view, const QString& listName)
{
    QStringList titles;
    const auto* list = view->findChild<EntryListView*>(listName);
    // Visibility is asked relative to `view`, so a list on a stack page that is not current counts
    // as hidden. A missing list gives the same empty result as a hidden one.
    if (!list || !list->isVisibleTo(view))
        return titles;
    // Titles come from the model, not from what is painted, so rows scrolled out of sight are
    // included.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        titles.append(list->model()->index(row, 0).data().toString());
    return titles;
}

// A left click in the middle of a list's row, as a person makes it.
void clickRow(QAbstractItemView* list, int row)
{
    // An item view takes mouse events on its viewport, and visualRect() answers in viewport
    // coordinates, so the click must go there and not to the list itself. The row has to be
    // scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

// Matches a part of a label's text. Labels hidden somewhere below `root` are passed over, but
// whether `root` itself is on screen does not matter.
bool anyTextContains(QWidget* root, const QString& needle)
{
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root) && label->text().contains(needle))
            return true;
    }
    return false;
}

// Wants the exact title and ignores visibility. Callers use the result without a null check, so a
// renamed row crashes the test instead of failing a comparison.
ListRow* rowTitled(QWidget* root, const QString& title)
{
    for (ListRow* row : root->findChildren<ListRow*>()) {
        if (row->title() == title)
            return row;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot it is named after. Fixtures are created inside each slot; the default SSL
// configuration is process-wide, so the test that changes it has to put it back.
class TestCloudScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documentsOfTheChosenChannel()
    {
        TestHttpServer server;
        server.route(u"/hot/preview/docs.json"_s, {200, docsReply({docA, docB}), 0});
        // Locals are destroyed in reverse order: the view goes first, then the client it loads
        // through, then the server. Keep this order when adding fixtures.
        CloudClient cloud(server.baseUrl());
        DocsView view(u"preview"_s, cloud);
        view.show();
        // Loading must already be on when show() returns; otherwise the wait on the next line
        // could end before any reply had come.
        QVERIFY(view.loading());
        QTRY_VERIFY(!view.loading());
        QVERIFY(!view.failed());
        QCOMPARE(rowTitles(&view, u"docList"_s), (QStringList{u"入门"_s, u"进阶"_s}));
        QCOMPARE(server.requests(u"/hot/preview/docs.json"_s), 1);
        QCOMPARE(server.requests(u"/hot/stable/docs.json"_s), 0);
    }

    // Each row is the second reply to a view that already holds two documents. An expected count
    // of 2 therefore means the old list was kept, while 1 or 0 means the new reply replaced it.
    void repliesAreAppliedStrictly_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("docs");
        QTest::newRow("version null") << 200 << docsReply({docA}, R"("version":null,)") << false << 1;
        // A version of null is accepted, but one of the wrong type rejects the whole reply,
        // including its good document.
        QTest::newRow("version a number") << 200 << docsReply({docB}, R"("version":7,)") << true << 2;
        // One bad entry fails the whole reply: the good docB is not taken alone, which would have
        // given 1.
        QTest::newRow("one entry without body")
            << 200 << docsReply({docB, R"({"id":"c","title":"t","updated":"u"})"}) << true << 2;
        // docB has a single opening brace, so the replacement yields {"x":[],"id":"b",...}: an
        // unknown key inside the entry as well as one at the top level.
        QTest::newRow("extra keys") << 200
                                    << docsReply({QByteArray(docB).replace("{", R"({"x":[],)")},
                                                 R"("more":1,)")
                                    << false << 1;
        // The body decides, not the HTTP status: a 503 with valid JSON is applied, while the 404
        // below fails because its body is not JSON.
        QTest::newRow("error status with a valid body") << 503 << docsReply({docB}) << false << 1;
        QTest::newRow("error page") << 404 << QByteArray("<h1>not found</h1>") << true << 2;
        // An empty list is a success that clears the two old documents, unlike a failure, which
        // keeps them.
        QTest::newRow("empty list") << 200 << docsReply({}) << false << 0;
    }

    void repliesAreAppliedStrictly()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, failed);
        QFETCH(int, docs);
        TestHttpServer server;
        server.route(u"/hot/stable/docs.json"_s, {200, docsReply({docA, docB}), 0});
        CloudClient cloud(server.baseUrl());
        DocsView view(u"stable"_s, cloud);
        view.show();
        // Both documents must be in memory before the route changes, or a count of 2 later on
        // would not prove that the old list was kept.
        QTRY_COMPARE(view.docs().size(), 2);

        server.route(u"/hot/stable/docs.json"_s, {status, reply, 0});
        view.load();
        QTRY_VERIFY(!view.loading());
        QCOMPARE(view.failed(), failed);
        // A failed reply keeps the old list in memory, yet the screen shows the empty view.
        QCOMPARE(view.docs().size(), docs);
        // Both signs must agree: the list has visible rows and the stack's current page is the
        // grouped list. Otherwise the empty view counts as shown.
        const bool listShown = !rowTitles(&view, u"docList"_s).isEmpty() &&
                               view.findChild<QStackedWidget*>()->currentWidget()->inherits("GroupedList");
        // For the 503 row this expects true (not failed, 1 document), for the empty list false (0
        // documents), and for a failed reply false although 2 documents are still held.
        QCOMPARE(listShown, !failed && docs > 0);
    }

    // The silent row waits 5000 ms before a small reply; the other answers without delay with a
    // body of 5 << 20 = 5,242,880 bytes.
    void silentOrOversizedServerEndsInTheFailedState_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("bodyBytes");
        QTest::newRow("silent") << 5000 << 10;
        QTest::newRow("too large, though valid") << 0 << (5 << 20);
    }

    void silentOrOversizedServerEndsInTheFailedState()
    {
        QFETCH(int, delayMs);
        QFETCH(int, bodyBytes);
        TestHttpServer server;
        // The filler is plain x characters, which need no escaping, so the JSON stays valid and
        // cannot fail on its syntax.
        const QByteArray doc = "{\"id\":\"a\",\"title\":\"大\",\"updated\":\"今天\",\"body\":\"" +
                               QByteArray(bodyBytes, 'x') + "\"}";
        server.route(u"/hot/stable/docs.json"_s, {200, docsReply({doc}), delayMs});
        // Only the transfer timeout is shortened; the other limits keep their defaults, and the
        // oversized row relies on them.
        CloudClient cloud(server.baseUrl(), CloudClient::Limits{.transferTimeoutMs = 400});
        DocsView view(u"stable"_s, cloud);
        view.show();
        // The wait of 4000 ms is shorter than the server's 5000 ms delay, so the silent row can
        // pass only if the client gives up by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!view.loading(), 4000);
        QVERIFY(view.failed());
        QVERIFY(anyTextContains(&view, u"暂无文档"_s));
    }

    // Nothing is polled here: the failed state and its text must be in place when show() returns,
    // without a turn of the event loop.
    void withoutAServerTheScreenFailsAtOnce()
    {
        CloudClient cloud{QString()};
        DocsView view(u"stable"_s, cloud);
        view.show();
        QVERIFY(!view.loading());
        QVERIFY(view.failed());
        QVERIFY(anyTextContains(&view, u"暂无文档"_s));
    }

    // Replies are not matched to the latest request: whichever arrives last is applied, even when
    // it answers an older one. A list of two and a list of one tell the replies apart by size
    // alone.
    void lastReplyToArriveWins()
    {
        TestHttpServer server;
        server.route(u"/hot/stable/docs.json"_s, {200, docsReply({docA}), 600});
        CloudClient cloud(server.baseUrl());
        DocsView view(u"stable"_s, cloud);
        view.show(); // slow reply with A on its way
        // The first request must have reached the server before the route is replaced, so that it
        // is answered with the slow A and not with the fast reply.
        QTRY_COMPARE(server.requests(u"/hot/stable/docs.json"_s), 1);
        server.route(u"/hot/stable/docs.json"_s, {200, docsReply({docB, docB}), 0});
        view.load(); // fast reply with B
        QTRY_COMPARE(view.docs().size(), 2);
        // The size goes from 2 to 1 when the reply delayed by 600 ms comes in and overwrites the
        // newer list.
        QTRY_COMPARE(view.docs().size(), 1);
        QCOMPARE(view.docs().at(0).id, u"a"_s);
    }

    void comingBackFromADocumentLoadsAgain()
    {
        TestHttpServer server;
        server.route(u"/hot/stable/docs.json"_s, {200, docsReply({docA}), 0});
        CloudClient cloud(server.baseUrl());
        auto* docs = new DocsView(u"stable"_s, cloud);
        NavigationStack stack(docs, u"文档"_s);
        stack.show();
        QTRY_COMPARE(rowTitles(docs, u"docList"_s).size(), 1);

        clickRow(docs->findChild<EntryListView*>(u"docList"_s), 0);
        // Compared without waiting, so the click has to push the detail screen synchronously.
        QCOMPARE(stack.depth(), 2);
        // The cast gives null if the top screen is of another type, which the next check catches
        // before the pointer is used.
        auto* detail = qobject_cast<DocDetailView*>(stack.top());
        QVERIFY(detail);
        QVERIFY(detail->toPlainText().contains(u"<b>不是标记</b>\n第二行"_s));
        QVERIFY(detail->toPlainText().startsWith(u"入门"_s));

        stack.pop();
        // Uncovering the document list starts a new load by itself; no call to load() is made
        // here. The first load and this one make the 2 requests expected below.
        QVERIFY(docs->loading());
        QTRY_COMPARE(server.requests(u"/hot/stable/docs.json"_s), 2);
    }

    // Every row gives the status line and the note rows that one version.json should lead to.
    void updateNotesFromTheStableChannel_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("notes") << QByteArray(
                                      R"({"version":"1.2.0","notesList":[{"version":"1.2.0","notes":"新"}]})")
                               << u"云端版本 v1.2.0"_s << QStringList{u"v1.2.0"_s};
        // The prefix is added without looking at the text, so "v2" becomes "vv2". The entry also
        // lacks notes and is still listed.
        QTest::newRow("a v is always added")
            << QByteArray(R"({"version":"v2","notesList":[{"version":"v2"}]})") << u"云端版本 vv2"_s
            << QStringList{u"vv2"_s};
        // The string "x" among the entries drops all the notes, even the valid first one, yet the
        // version at the top level still reaches the status line.
        QTest::newRow("a non-object empties the notes")
            << QByteArray(R"({"version":"3","notesList":[{"version":"1"},"x"]})") << u"云端版本 v3"_s
            << QStringList();
        QTest::newRow("array top level changes nothing")
            << QByteArray("[]") << u"点击检查更新"_s << QStringList();
    }

    void updateNotesFromTheStableChannel()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, status);
        QFETCH(QStringList, rows);
        TestHttpServer server;
        server.route(u"/hot/stable/version.json"_s, {200, reply, 0});
        CloudClient cloud(server.baseUrl());
        ForgeUpdateView view(cloud);
        view.show();
        // The request is awaited first because the array row expects the status shown before any
        // reply, which the next comparison would accept at once.
        QTRY_COMPARE(server.requests(u"/hot/stable/version.json"_s), 1);
        QTRY_COMPARE(view.status(), status);
        QTest::qWait(50); // fixed: time for the status to change, which it must not
        QCOMPARE(view.status(), status);
        QCOMPARE(rowTitles(&view, u"noteList"_s), rows);
        QCOMPARE(anyTextContains(&view, u"暂无更新日志"_s), rows.isEmpty());
    }

    // However many entries a server sends, a screen shows the first 500 as rows of one list and
    // says how many more there are: no widget is made for each.
    void manyEntriesAreBoundAndCounted()
    {
        QJsonArray notesList;
        QList<QByteArray> docs;
        // With 1200 entries and 500 rows shown, 700 remain for the line that counts the hidden
        // ones. Numbering from 0 makes "v1.0" the first row if the server's order is kept.
        for (int i = 0; i < 1200; ++i) {
            notesList.append(QJsonObject{
                {u"version"_s, u"1.%1"_s.arg(i)},
                {u"notes"_s, u"修复了第 %1 个问题，并让长长的说明在窄窗口里换行显示。"_s.arg(i)}});
            docs.append(QJsonDocument(QJsonObject{{u"id"_s, u"d%1"_s.arg(i)},
                                                  {u"title"_s, u"文档 %1"_s.arg(i)},
                                                  {u"updated"_s, u"2026-12-01"_s},
                                                  {u"body"_s, u"b"_s}})
                            .toJson(QJsonDocument::Compact));
        }
        const QByteArray notes =
            QJsonDocument(QJsonObject{{u"version"_s, u"9"_s}, {u"notesList"_s, notesList}}).toJson();
        TestHttpServer server;
        server.route(u"/hot/stable/version.json"_s, {200, notes, 0});
        server.route(u"/hot/stable/docs.json"_s, {200, docsReply(docs), 0});
        CloudClient cloud(server.baseUrl());

        ForgeUpdateView update(cloud);
        update.resize(440, 700);
        update.show();
        QTRY_COMPARE(update.status(), u"云端版本 v9"_s);
        // The cap applies to the rows only; the view still holds every entry it received.
        QCOMPARE(update.entries().size(), 1200);
        const QStringList shown = rowTitles(&update, u"noteList"_s);
        QCOMPARE(shown.size(), 500);
        QCOMPARE(shown.constFirst(), u"v1.0"_s);
        QVERIFY(anyTextContains(&update, u"还有 700 条更新日志未显示"_s));
        // One widget per row would already make 500, so fewer than 100 shows that the rows are
        // drawn by the list.
        QVERIFY(update.findChildren<QWidget*>().size() < 100);

        DocsView list(u"stable"_s, cloud);
        list.show();
        QTRY_VERIFY(!list.loading());
        QCOMPARE(rowTitles(&list, u"docList"_s).size(), 500);
        QVERIFY(anyTextContains(&list, u"还有 700 篇文档未显示"_s));
        QVERIFY(list.findChildren<QWidget*>().size() < 100);
    }

    void failedCheckLeavesChecked()
    {
        TestHttpServer server;
        server.route(u"/hot/stable/version.json"_s,
                     {200, R"({"version":"1","notesList":[{"version":"1"}]})", 0});
        CloudClient cloud(server.baseUrl());
        ForgeUpdateView view(cloud);
        view.show();
        QTRY_COMPARE(view.status(), u"云端版本 v1"_s);
        // The note without text keeps its second line, empty.
        const auto* notes = view.findChild<EntryListView*>(u"noteList"_s);
        QVERIFY(notes->isVisible() &&
                notes->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString().isEmpty());
        // Comparing with two lines of the list's own font keeps the check independent of the
        // platform's font size.
        const QFontMetrics lines(notes->font());
        QVERIFY(notes->visualRect(notes->model()->index(0, 0)).height() >= 2 * lines.height());

        // The body is not JSON, so this check cannot bring notes, and the single entry from the
        // first reply has to survive it.
        server.route(u"/hot/stable/version.json"_s, {500, "oops", 0});
        clickMiddle(view.findChild<ListRow*>(u"checkButton"_s));
        // The status changes on the click itself, before the reply is in, which is why it is
        // compared without waiting.
        QCOMPARE(view.status(), u"已检查"_s);
        QTRY_COMPARE(server.requests(u"/hot/stable/version.json"_s), 2);
        QTest::qWait(100); // fixed: time for a failed reply to change the status, which it must not
        QCOMPARE(view.status(), u"已检查"_s);
        QCOMPARE(view.entries().size(), 1);
    }

    void httpsWithACertificateOnlyThisTestTrusts()
    {
        QTemporaryDir dir;
        QProcess openssl;
        // Makes a self-signed certificate valid for one day, so an openssl program must be on the
        // PATH. The subjectAltName entry is needed because the client connects to an IP address,
        // and -nodes leaves the key unencrypted so that QSslKey can read it without a passphrase.
        openssl.start(u"openssl"_s,
                      {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"1"_s,
                       u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s,
                       u"-keyout"_s, dir.filePath(u"key.pem"_s), u"-out"_s, dir.filePath(u"cert.pem"_s)});
        QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
        QFile certFile(dir.filePath(u"cert.pem"_s));
        QFile keyFile(dir.filePath(u"key.pem"_s));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);

        TestHttpServer server(certificate, key);
        server.route(u"/hot/stable/docs.json"_s, {200, docsReply({docA}), 0});
        QVERIFY(server.baseUrl().startsWith(u"https://"_s));
        {
            // This must run while the default configuration is unchanged: the same server and
            // route then fail on the certificate alone. The block destroys the view and its client
            // before the second attempt.
            CloudClient untrusting(server.baseUrl());
            DocsView view(u"stable"_s, untrusting);
            view.show();
            QTRY_VERIFY(!view.loading());
            QVERIFY(view.failed());
        }

        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = original;
        trusting.addCaCertificate(certificate);
        // The default configuration is process-wide, so it is set before the second client is
        // created and kept until its reply has been handled.
        QSslConfiguration::setDefaultConfiguration(trusting);
        CloudClient cloud(server.baseUrl());
        DocsView view(u"stable"_s, cloud);
        view.show();
        QTRY_VERIFY(!view.loading());
        QSslConfiguration::setDefaultConfiguration(original);
        QVERIFY(!view.failed());
        QCOMPARE(view.docs().size(), 1);
    }

    void settingsFollowTheLibraryAndTheChannel()
    {
        TestLibrary t;
        const auto library = t.open();
        MemorySettingsStore settings;
        ForgeChannel channel(settings);
        TestHttpServer server;
        server.route(u"/hot/preview/docs.json"_s, {200, docsReply({docA}), 0});
        CloudClient cloud(server.baseUrl());
        AppearanceChoice appearance(settings);
        auto* view = new ForgeSettingsView(*library, channel, cloud, appearance);
        NavigationStack stack(view, u"设置"_s);
        stack.show();

        // A fresh library counts no packs but already one folder, so creating one below makes it
        // 2.
        QCOMPARE(rowTitled(view, u"主题包总数"_s)->value(), u"0"_s);
        QCOMPARE(rowTitled(view, u"分包数"_s)->value(), u"1"_s);
        QCOMPARE(rowTitled(view, u"更新渠道"_s)->value(), u"Stable"_s);
        QVERIFY(library->add(ThemePack()));
        QVERIFY(library->createFolder(u"夜读"_s));
        // The rows must follow the library at once: nothing reloads or reopens the screen between
        // the change and this check.
        QCOMPARE(rowTitled(view, u"主题包总数"_s)->value(), u"1"_s);
        QCOMPARE(rowTitled(view, u"分包数"_s)->value(), u"2"_s);

        channel.switchTo(u"preview"_s);
        QCOMPARE(rowTitled(view, u"更新渠道"_s)->value(), u"Preview"_s);
        // The documents row must use the channel in force at the time of the click; only the
        // preview path has a route here.
        clickMiddle(rowTitled(view, u"文档"_s));
        QVERIFY(qobject_cast<DocsView*>(stack.top()));
        QTRY_COMPARE(server.requests(u"/hot/preview/docs.json"_s), 1);
        stack.pop();

        channel.switchTo(u"nightly"_s); // refused; a stored odd value would also read "Stable"
        QCOMPARE(rowTitled(view, u"更新渠道"_s)->value(), u"Preview"_s);
    }

    void securityExplanationIsRememberedAndShowsNoKey()
    {
        TestLibrary t;
        const auto library = t.open();
        MemorySettingsStore settings;
        ForgeChannel channel(settings);
        CloudClient cloud{QString()};
        AppearanceChoice appearance(settings);
        auto* view = new ForgeSettingsView(*library, channel, cloud, appearance);
        NavigationStack stack(view, u"设置"_s);
        stack.show();

        clickMiddle(rowTitled(view, u"安全桥与签名"_s));
        auto* security = qobject_cast<ForgeSecurityView*>(stack.top());
        QVERIFY(security);
        auto* toggle = security->findChild<ListRow*>(u"secretToggle"_s);
        QCOMPARE(toggle->title(), u"查看签名说明"_s);
        QVERIFY(!security->findChild<QLabel*>(u"captionSecondary"_s)->isVisible());
        clickMiddle(toggle);
        QCOMPARE(toggle->title(), u"隐藏签名说明"_s);
        QVERIFY(security->findChild<QLabel*>(u"captionSecondary"_s)->isVisible());

        stack.pop();
        clickMiddle(rowTitled(view, u"安全桥与签名"_s));
        // The screen is taken from the stack again after being reopened, since the earlier pointer
        // belongs to the one that was popped.
        security = qobject_cast<ForgeSecurityView*>(stack.top());
        QCOMPARE(security->findChild<ListRow*>(u"secretToggle"_s)->title(), u"隐藏签名说明"_s);

        const QString keyText = QString::fromLatin1(TestLibrary::key().bytes());
        // The settings screen lies under the security screen at this point. Its labels are still
        // searched, because visibility is judged relative to each root.
        for (QWidget* root : {static_cast<QWidget*>(view), static_cast<QWidget*>(security)})
            QVERIFY(!anyTextContains(root, keyText));
    }
};

// Supplies main() and runs the slots above. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCloudScreens)
#include "test_cloud_screens.moc"

/*
 * Fills a small disk and then tries the ways a theme or bundle reaches it: direct changes,
 * imports, export, the command line and an upload over the network. Most tests follow one pattern:
 * save something while there is room, take a Snapshot of the files, fill the disk, make the change
 * and expect a refusal that names the cause. Afterwards the files must equal the snapshot, and
 * where the test holds a library, its memory must agree with them. Some tests then clear the disk
 * to show that saving works again.
 */
#include "support/FullDisk.h"
#include "support/LibraryImports.h"
#include "support/MemorySettings.h"
#include "support/ProgramRun.h"
#include "support/RawHttpClient.h"
#include "support/TestKey.h"
#include "support/TestTheme.h"

#include "core/lan/LANServer.h"
#include "core/lan/LibraryUploadSink.h"
#include "core/library/FileImport.h"
#include "core/library/ImportJob.h"
#include "core/library/PackLibrary.h"
#include "core/library/ThemeExport.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/SettingsStore.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString keyText = TestKey::text;

// The length is in characters, and 述 takes three bytes in UTF-8, so 40 themes of 2000 carry 240000
// bytes of description where 2 themes of 10 carry 60.
ThemePack theme(const QString& name, qsizetype descriptionLength = 10)
{
    return testTheme(name, {.description = QString(descriptionLength, u'述'), .light = {}});
}

// A file that cannot be opened gives a marker instead of empty bytes, so a snapshot tells a
// missing file from an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Both library files as they are on disk.
struct Snapshot {
    QByteArray index;
    QByteArray folders;

    static Snapshot of(const QString& dir)
    {
        return {fileBytes(dir + u"/index.json"_s), fileBytes(dir + u"/folders.json"_s)};
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

} // namespace

// A disk that runs full: nothing on it is lost or changed, and every caller learns of it.
class TestFullDisk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Small files are where Qt's QSaveFile once lost the failure in its buffer.
    void changesAreTakenBackAndReported_data()
    {
        QTest::addColumn<int>("themes");
        QTest::addColumn<int>("descriptionLength");
        QTest::newRow("small files") << 2 << 10;
        QTest::newRow("large files") << 40 << 2000;
    }

    void changesAreTakenBackAndReported()
    {
        QFETCH(int, themes);
        QFETCH(int, descriptionLength);
        FullDisk disk;
        const QString dir = disk.path(u"Lumora/packs"_s);
        auto settings = std::make_shared<MemorySettingsStore>();
        PackLibrary library(dir, settings, *BridgeKey::fromText(keyText));
        for (int i = 0; i < themes; ++i)
            QVERIFY(library.add(theme(u"主题%1"_s.arg(i), descriptionLength)));
        QVERIFY(library.createFolder(u"收藏"_s));
        // Keeps the two rows on their own sides of 16 KiB: index.json must be larger with 40
        // themes and must not be with 2. Otherwise both rows could come to test the same case
        // unnoticed.
        QVERIFY((fileBytes(dir + u"/index.json"_s).size() > 16 * 1024) == (themes > 2));

        const Snapshot before = Snapshot::of(dir);
        const ThemeList packs = library.packs();
        const QList<Folder> folders = library.folders();
        disk.fill(before.folders.size());
        QSignalSpy packsChanged(&library, &PackLibrary::packsChanged);

        QVERIFY(!library.add(theme(u"新的"_s, descriptionLength)));
        QVERIFY2(library.message().startsWith(u"保存失败：无法写入 index.json"_s),
                 qPrintable(library.message()));
        // The theme is handed back as it was, and update() must still report that it could not be
        // saved.
        QVERIFY(!library.update(packs.first()));
        QVERIFY(!library.createFolder(u"又一个主题包"_s));
        // The new name is longer than 收藏, so folders.json would have to grow.
        QVERIFY(!library.renameFolder(folders.last().id, u"一个长得多的新名字"_s));
        const Outcome bundle = importPacks(library, {theme(u"甲"_s), theme(u"乙"_s)});
        QVERIFY(bundle.failure == Outcome::Failure::NotSaved && bundle.count == 0);
        const Outcome file = importThemeFile(library, ThemePackCodec::encode(theme(u"丙"_s)));
        QVERIFY(!file);
        QVERIFY(file.text.startsWith(u"保存失败"_s));
        ImportJob job(library, ThemePackCodec::encode(theme(u"丁"_s)));
        // The spy is attached before start(), so a job that ends at once is not missed.
        QSignalSpy jobDone(&job, &ImportJob::finished);
        job.start();
        QTRY_COMPARE(jobDone.size(), 1);
        QCOMPARE(jobDone.at(0).at(0).value<Outcome>().failure, Outcome::Failure::NotSaved);

        // The copies were taken before the disk was filled. Memory and files must both be back at
        // that point, or the next successful save would write out changes the user was told had
        // failed.
        QCOMPARE(library.packs(), packs);
        QCOMPARE(library.folders(), folders);
        QVERIFY(Snapshot::of(dir) == before);
        // Whoever saw the themes of the refused bundle arrive also sees them go.
        QCOMPARE(library.packs().size(), themes);
        QVERIFY(packsChanged.size() == 0 || packsChanged.size() >= 3);

        disk.clear();
        QVERIFY(library.add(theme(u"有空间了"_s)));
        // Read by a separate store from the files alone. Just one theme more, 3 or 41, shows that
        // none of the refused ones slipped in with this save.
        QCOMPARE(LibraryStore(dir, *settings).load().data.packs.size(), themes + 1);
    }

    // The bundle map's move out of the settings waits for a disk that takes the file.
    void bundleMapStaysInTheSettingsUntilItsFileIsWritten()
    {
        FullDisk disk;
        const QString dir = disk.path(u"Lumora/packs"_s);
        auto settings = std::make_shared<MemorySettingsStore>();
        {
            // Opened and dropped at once, just to lay out the library's files. The remove() below
            // succeeds only if assignments.json was among them.
            PackLibrary(dir, settings, *BridgeKey::fromText(keyText));
        }
        QVERIFY(QFile::remove(dir + u"/assignments.json"_s));
        const QVariantMap old{{u"id-甲"_s, u"B1"_s}, {u"id-乙"_s, u"B2"_s}};
        // With no assignments.json, the map in the settings is the only copy, so it has to outlive
        // each failed attempt to write the file.
        settings->setValue(u"lm.assign"_s, old);
        const Assignments expected{{u"id-甲"_s, u"B1"_s}, {u"id-乙"_s, u"B2"_s}};

        disk.fill(0);
        // Opening the library is what tries the move. The map is still usable when the file cannot
        // be written.
        QCOMPARE(PackLibrary(dir, settings, *BridgeKey::fromText(keyText)).assignments(), expected);
        QCOMPARE(settings->value(u"lm.assign"_s), QVariant(old));
        QVERIFY(!QFile::exists(dir + u"/assignments.json"_s));

        disk.clear();
        QCOMPARE(PackLibrary(dir, settings, *BridgeKey::fromText(keyText)).assignments(), expected);
        // The settings entry goes only once the file holds the map. The next line reads it back
        // from there.
        QVERIFY(!settings->value(u"lm.assign"_s).isValid());
        QCOMPARE(LibraryStore(dir, *settings).load().data.assignments, expected);
    }

    void exportLeavesTheOldFileAndSaysWhy()
    {
        FullDisk disk;
        const QString target = disk.path(u"晨雾.themepack"_s);
        QVERIFY(ThemeExport::write(target, "old"));
        disk.fill(3);
        const Outcome written = ThemeExport::write(target, QByteArray(40000, 'x'));
        QVERIFY(!written);
        // The system may refuse the write for lack of space or for a limit on file size, and
        // either reason is accepted.
        QVERIFY(written.text == u"磁盘空间不足"_s || written.text == u"文件超出大小限制"_s);
        QCOMPARE(fileBytes(target), QByteArray("old"));
        // The target is the only visible file, so no half-written copy shows beside it.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{u"晨雾.themepack"_s});
    }

    void exportRefusesATargetThatIsNotARegularFile()
    {
        // Writing to /dev/null succeeds and keeps nothing, so without a check of the target's kind
        // the export would look saved.
        const Outcome refused = ThemeExport::write(u"/dev/null"_s, "x");
        QVERIFY(!refused);
        QCOMPARE(refused.text, u"不是普通文件"_s);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"folder.themepack"_s));
        QVERIFY(!ThemeExport::write(dir.filePath(u"folder.themepack"_s), "x"));
    }

    void commandLineImportFailsAloud()
    {
        FullDisk disk;
        QTemporaryDir config;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_DATA_HOME"_s, disk.path(u"data"_s));
        // Only the data folder is on the small disk. Settings and the file to import lie
        // elsewhere, so a failure comes from saving the library, and the user's own library is not
        // touched.
        env.insert(u"XDG_CONFIG_HOME"_s, config.path());
        env.insert(u"LUMORA_BRIDGE_KEY"_s, keyText);
        QTemporaryDir files;
        const QString file = files.filePath(u"a.themepack"_s);
        {
            // The inner scope closes the file, which flushes it, before another process reads it.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(ThemePackCodec::encode(theme(u"晨雾"_s)));
        }
        const auto run = [&] {
            const ProgramRun cli = runProgram(QStringLiteral(LUMORA_CLI), {u"import"_s, file}, {}, env);
            return std::pair{cli.exitCode, cli.errText()};
        };
        // The first run has room and creates the library, so the later runs have something to
        // lose.
        QCOMPARE(run().first, 0);
        const QString dir = disk.path(u"data/Lumora/packs"_s);
        const Snapshot before = Snapshot::of(dir);
        disk.fill(before.index.size()); // the lock file is there already; no room for a larger library
        const auto [status, err] = run();
        QVERIFY(status != 0);
        QVERIFY2(err.contains(u"保存失败"_s), qPrintable(err));
        QVERIFY(Snapshot::of(dir) == before);

        // Without a lock file yet, the full disk is still what is named, not the lock.
        QVERIFY(QFile::remove(dir + u"/library.lock"_s));
        const auto [again, why] = run();
        QVERIFY(again != 0);
        QVERIFY2(why.contains(u"保存失败"_s) && !why.contains(u"无法锁定"_s), qPrintable(why));
        QCOMPARE(Snapshot::of(dir).index, before.index);
    }

    void uploadIsRefusedWhenItCannotBeSaved()
    {
        FullDisk disk;
        PackLibrary library(disk.path(u"packs"_s), std::make_shared<MemorySettingsStore>(),
                            *BridgeKey::fromText(keyText));
        // Locals are destroyed in reverse order: the server goes first, then the sink it points
        // to, then the library the sink uses.
        LibraryUploadSink sink(library);
        // Port 0 lets the system pick a free one, which is why the client asks server.port().
        LANServer server(0, QHostAddress::LocalHost);
        server.setSink(&sink);
        server.start();
        QTRY_VERIFY(server.running());
        const Snapshot before = Snapshot::of(disk.path(u"packs"_s));
        disk.fill(before.folders.size());

        const QByteArray body = "{\"base64\":\"" + ThemePackCodec::encode(theme(u"晨雾"_s)).toBase64() +
                                "\",\"name\":\"a.themepack\"}";
        auto pending = RawHttpClient::exchange(server.port(), {RawHttpClient::post(body)});
        const QByteArray reply = RawHttpClient::wait(pending);
        QVERIFY2(reply.contains("{\"ok\":false"), reply.constData());
        // Waited for, since the reply can reach the client before the server's own status text
        // changes.
        QTRY_COMPARE(server.lastUpload(), u"导入失败：未能保存"_s);
        QVERIFY(library.packs().isEmpty());
        QVERIFY(Snapshot::of(disk.path(u"packs"_s)) == before);
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"

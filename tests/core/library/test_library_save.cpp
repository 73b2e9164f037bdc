#include "support/LibraryImports.h"
#include "support/TestLibrary.h"
#include "support/TestTheme.h"

#include "core/library/PackFile.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemePackCodec.h"

#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

ThemePack theme(const QString& name)
{
    return testTheme(name, {.author = u"作者 \"引号\" \\ 和 \u0001"_s,
                            .light = {{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#1C1C1E"_s}},
                            .dark = {{u"--bg"_s, u"#000"_s}},
                            .extraCSS = u"body { content: \"</script>\"; }\n"_s});
}

// The file as the whole-library encoder would write it now.
QByteArray fullEncoding(const PackLibrary& library)
{
    return RecordJson::packsToJson(library.packs());
}

// Which file a path names now: a replaced file is a new one.
ino_t inode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class TestLibrarySave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A save joins the JSON made when each theme came in or changed; the bytes must be the
    // encoder's, whatever happened since.
    void joinedSaveWritesWhatTheEncoderWrites()
    {
        TestLibrary t;
        auto library = t.open();
        const auto check = [&](const char* step) {
            QVERIFY2(t.file(u"index.json"_s) == fullEncoding(*library), step);
            QVERIFY2(t.file(u"folders.json"_s) == RecordJson::foldersToJson(library->folders()), step);
        };
        check("empty");
        QVERIFY(library->add(theme(u"甲"_s)));
        QVERIFY(library->add(theme(u"乙"_s), library->folders().at(0).id));
        check("added");
        ThemePack edited = library->packs().at(1);
        edited.name = u"甲，改过"_s;
        edited.light.insert(u"--accent"_s, u"hsl(262 80% 60%)"_s);
        QVERIFY(library->update(edited));
        check("edited");
        QVERIFY(library->createFolder(u"夜读"_s));
        QVERIFY(library->assign(u"id-甲"_s, library->folders().at(1).id));
        QVERIFY(library->assign(u"id-乙"_s, std::nullopt));
        check("moved");
        QVERIFY(library->deleteFolder(library->folders().at(1).id));
        check("bundle removed");
        QVERIFY(library->importBundle("[" + ThemePackCodec::encode(theme(u"丙"_s)) + "," +
                                      ThemePackCodec::encode(theme(u"丁"_s)) + "]"));
        QVERIFY(library->importPack(ThemePackCodec::encode(theme(u"戊"_s))));
        check("imported");

        // A failed change takes its JSON back with it.
        QVERIFY(!library->importPack("not a theme"));
        check("refused");

        // What a new start reads is what the last save wrote.
        const ThemeList before = library->packs();
        library.reset();
        library = t.open();
        QCOMPARE(library->packs(), before);
        QVERIFY(library->add(theme(u"己"_s)));
        check("after a restart");
    }

    // A file written some other way (pretty, members in another order) is read as it is and
    // written in the library's own form at the next start.
    void startRewritesOnlyWhatDiffers()
    {
        TestLibrary t;
        t.writeFile(u"index.json"_s, ThemePackCodec::encodeBundle({theme(u"甲"_s), theme(u"乙"_s)}));
        t.writeFile(u"folders.json"_s, R"([{"name":"默认","id":"F1"}])");
        auto library = t.open();
        QCOMPARE(library->packs().size(), 2);
        QCOMPARE(t.file(u"index.json"_s), fullEncoding(*library));
        QCOMPARE(t.file(u"folders.json"_s), QByteArray(R"([{"id":"F1","name":"默认"}])"));
        library.reset();

        // Files already in that form are left alone: the start-up save has nothing to write.
        const QString index = QDir(t.dir).filePath(u"index.json"_s);
        const QString folders = QDir(t.dir).filePath(u"folders.json"_s);
        const ino_t indexBefore = inode(index);
        const ino_t foldersBefore = inode(folders);
        library = t.open();
        QCOMPARE(inode(index), indexBefore);
        QCOMPARE(inode(folders), foldersBefore);

        // A change replaces only the file it changes.
        QVERIFY(library->createFolder(u"夜读"_s));
        QCOMPARE(inode(index), indexBefore);
        QVERIFY(inode(folders) != foldersBefore);
    }

    // Themes are kept as they stand in the file; the start writes back those in another form,
    // and only those, as this library writes them.
    void themesInAnotherFormAreWrittenBackInOurs()
    {
        const QList<ThemePack> packs{theme(u"甲"_s), theme(u"乙"_s), theme(u"丙"_s)};
        QList<QByteArray> written;
        for (const ThemePack& pack : packs)
            written.append(RecordJson::packToJson(pack));
        QByteArray spaced = written.at(1);
        spaced.replace("\"name\":", "\"unknown\": [1, {}],\n  \"name\" : ");
        const QByteArray file = "[ " + written.at(0) + ",\n" + spaced + " , " + written.at(2) + "]";

        const std::optional<ThemeList> read = PackFile::read(file);
        QVERIFY(read);
        QCOMPARE(*read, ThemeList(packs));
        QCOMPARE(read->stored(1).json(), spaced);
        const std::optional<QList<ThemeList::Held>> ours = PackFile::inWrittenForm(*read);
        QVERIFY(ours);
        QCOMPARE(ours->size(), 3);
        QVERIFY(!ours->at(0) && !ours->at(2)); // the others stand as they are
        QCOMPARE(ours->at(1)->json(), written.at(1));
        QVERIFY(ours->at(1)->isWrittenForm());

        TestLibrary t;
        t.writeFile(u"index.json"_s, file);
        auto library = t.open();
        QCOMPARE(t.file(u"index.json"_s), RecordJson::packsToJson(packs));
        // Memory holds it in our form from then on: the next save does not put it back as it came,
        // and no later save need read it again.
        QVERIFY(library->packs().stored(1).isWrittenForm());
        QVERIFY(importTheme(*library, theme(u"丁"_s)));
        const QList<ThemePack> after{library->packs().at(0), packs.at(0), packs.at(1), packs.at(2)};
        QCOMPARE(t.file(u"index.json"_s), RecordJson::packsToJson(after));
        // The size the budget is told, kept through the adoption and the import, is the file's.
        QCOMPARE(2 + library->packs().size() - 1 + library->packs().jsonBytes(),
                 t.file(u"index.json"_s).size());
        QVERIFY(library->removePacks({1}));
        QCOMPARE(2 + library->packs().size() - 1 + library->packs().jsonBytes(),
                 t.file(u"index.json"_s).size());
        QVERIFY(t.onDisk().packs.stored(2).isWrittenForm());
    }

    // A large file is read in parts at once; what comes out must be what one reader makes.
    void aLargeFileReadInPartsIsReadAsAWhole()
    {
        QList<ThemePack> packs;
        for (int i = 0; i < 10000; ++i)
            packs.append(theme(u"主题 %1"_s.arg(i)));
        const QByteArray file = RecordJson::packsToJson(packs);
        QVERIFY(file.size() > 2 * 1024 * 1024);

        const std::optional<ThemeList> read = PackFile::read(file);
        QVERIFY(read);
        QCOMPARE(read->size(), packs.size());
        // Each theme's JSON stands where it is in the file, which it shares, and the theme
        // is read only when asked for.
        QByteArrayList json;
        for (qsizetype at = 0; at < read->size(); ++at) {
            QVERIFY(read->stored(at).json().data() >= file.data());
            QVERIFY(read->stored(at).json().data() < file.data() + file.size());
            QVERIFY(!read->stored(at).isRead());
            json.append(read->stored(at).json().toByteArray());
        }
        QCOMPARE("[" + json.join(',') + "]", file);
        QCOMPARE(read->stored(1234).name(), u"主题 1234"_s);
        QVERIFY(!read->stored(1234).isRead());
        QCOMPARE(*read, ThemeList(*RecordJson::packsFromJson(file)));
        QVERIFY(!PackFile::inWrittenForm(*read));

        // One bad element anywhere fails the whole, as it does for one reader.
        for (const qsizetype at : {qsizetype(10), file.size() / 2, file.size() - 10}) {
            QByteArray broken = file;
            broken.replace(broken.indexOf("\"sig\"", at), 5, "\"sog\"");
            QVERIFY(!RecordJson::packsFromJson(broken));
            QVERIFY(!PackFile::read(broken));
        }
    }
};

QTEST_GUILESS_MAIN(TestLibrarySave)
#include "test_library_save.moc"

/*
 * Runs one mixed argument list through openedFiles against a temporary folder: existing files come
 * back as full paths in argument order, the orvella and https URLs land in neither list, and the
 * rest is reported missing as given.
 */
#include "app/OpenedFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// What `lumora ARG…` takes as a file to import.
class TestOpenedFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pathsAndUrls()
    {
        QTemporaryDir dir;
        // The colon makes "odd:name.css" parse as a URL with scheme "odd", yet it must be found as
        // a file.
        for (const QString& name : {u"a.themepack"_s, u"odd:name.css"_s, u"空 格.json"_s}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString a = dir.filePath(u"a.themepack"_s);
        const OpenedFiles opened =
            openedFiles({u"a.themepack"_s, u"odd:name.css"_s,
                         QUrl::fromLocalFile(dir.filePath(u"空 格.json"_s)).toString(),
                         u"orvella://bridge?nonce=X&ts=1&src=lumora"_s, u"https://example.com/a.themepack"_s,
                         u"missing.css"_s, dir.path(), a},
                        QDir(dir.path()));
        // The first and last arguments name the same file, so it is listed twice: duplicates are
        // kept.
        QCOMPARE(opened.files,
                 (QStringList{a, dir.filePath(u"odd:name.css"_s), dir.filePath(u"空 格.json"_s), a}));
        // A folder is no file to import either.
        QCOMPARE(opened.missing, (QStringList{u"missing.css"_s, dir.path()}));
    }
};

QTEST_GUILESS_MAIN(TestOpenedFiles)
#include "test_opened_files.moc"

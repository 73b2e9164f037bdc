#include "core/platform/WholeFile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWholeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A large file is read in several parts and many reads each; the bytes come back in order,
    // whatever size it has against the parts and the reads.
    void aLargeFileReadsBackAsWritten_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("under one read") << qint64(3 << 20);
        QTest::newRow("one part, several reads") << qint64((12 << 20) + 7);
        QTest::newRow("parts of several reads") << qint64((70 << 20) + 4099);
    }
    void aLargeFileReadsBackAsWritten()
    {
        QFETCH(qint64, size);
        QTemporaryDir dir;
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        const QString path = dir.filePath(u"index.json"_s);
        QVERIFY(WholeFile::write(path, bytes));
        const Result<QByteArray> read = WholeFile::read(path, size);
        QVERIFY(read);
        QVERIFY(*read == bytes);
        QVERIFY(!WholeFile::read(path, size - 1)); // one byte over the limit is refused
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_whole_file.moc"

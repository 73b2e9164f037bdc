#include "core/library/LibraryStore.h"
#include "core/model/RecordJson.h"
#include "core/platform/SettingsStore.h"
#include "support/MemorySettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The file as a reader finds it: empty when missing, else the parsed list or nothing.
template <typename Record>
std::optional<QList<Record>> readList(const QString& path,
                                      std::optional<QList<Record>> (*read)(QByteArrayView))
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(file.readAll());
}

} // namespace

// A writer is killed at random moments while it imports and edits; every time, both library
// files must still parse whole and hold the state before or after the operation under way.
class TestCrashSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWriterNeverLeavesATornFile()
    {
        QTemporaryDir dir;
        const QString index = dir.filePath(u"index.json"_s);
        const QString folders = dir.filePath(u"folders.json"_s);
        QRandomGenerator random(20261216);
        const int kills = qEnvironmentVariableIntValue("LUMORA_CRASH_KILLS") > 0
                              ? qEnvironmentVariableIntValue("LUMORA_CRASH_KILLS")
                              : 60;
        int torn = 0;
        for (int round = 0; round < kills; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(LIBRARY_WRITER), {dir.path()});
            QVERIFY(writer.waitForStarted());
            QVERIFY(writer.waitForReadyRead(20000));
            QTest::qSleep(int(random.bounded(5, 120)));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(20000));

            // What the writer had finished: themes after its last saved step.
            const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
            qint64 start = -1;
            qint64 lastStep = 0;
            qint64 lastCount = -1;
            for (const QByteArray& line : lines) {
                const QList<QByteArray> words = line.split(' ');
                if (words.value(0) == "start")
                    start = words.value(1).toLongLong();
                else if (words.value(0) == "saved") {
                    lastStep = words.value(1).toLongLong();
                    lastCount = words.value(2).toLongLong();
                }
            }
            QVERIFY(start >= 0);
            const qint64 before = lastCount >= 0 ? lastCount : start;

            const std::optional<QList<ThemePack>> packs =
                readList<ThemePack>(index, RecordJson::packsFromJson);
            const std::optional<QList<Folder>> bundles =
                readList<Folder>(folders, RecordJson::foldersFromJson);
            if (!packs || !bundles) {
                ++torn;
                continue;
            }
            // The step under way adds at most one theme (steps 1 and 2 of every four add one).
            const qint64 next = lastStep + 1;
            const qint64 after = before + ((next % 4 == 1 || next % 4 == 2) ? 1 : 0);
            QVERIFY2(packs->size() == before || packs->size() == after,
                     qPrintable(u"round %1: %2 themes, expected %3 or %4"_s.arg(round)
                                    .arg(packs->size())
                                    .arg(before)
                                    .arg(after)));
            // No stray temporary file is taken for the library.
            MemorySettingsStore settings;
            QVERIFY(LibraryStore(dir.path(), settings).load().unreadableFiles.isEmpty());
        }
        QCOMPARE(torn, 0);
        qInfo("%d kills, %d torn files", kills, torn);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"

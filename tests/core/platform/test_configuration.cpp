/*
 * Checks how the bridge key and the cloud base URL are found from an environment, a directory, or
 * both. Each test builds a fresh temporary directory and passes it in with a made-up environment,
 * so no test depends on the real home directory or on another test. For the key, the environment
 * variable comes before "bridge.key", and a missing file leads to a new key being written.
 * Refusals are checked through the result's text, which must help the user without repeating the
 * secret.
 */
#include "core/platform/Configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Exactly 28 characters, the length a key must have. The bad keys below are made from it by
// adding, replacing or appending a little, so each row breaks one rule.
const QString goodKey = u"Lumora-Test-Key-0123456789ab"_s;

// Starts from an empty environment, not the system's, so a LUMORA_BRIDGE_KEY set in the shell that
// runs the tests cannot change a result.
QProcessEnvironment environment(std::initializer_list<std::pair<QString, QString>> values = {})
{
    QProcessEnvironment env;
    for (const auto& [name, value] : values)
        env.insert(name, value);
    return env;
}

// Returns void because QVERIFY leaves the enclosing function with a plain return. A test that
// wants other permissions sets them after this call.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // A key file must be private to be read at all.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

class TestConfiguration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void environmentKeyComesFirst()
    {
        QTemporaryDir dir;
        // The file's key is also 28 characters long and would be accepted, so the test fails if
        // the file is looked at first.
        writeFile(dir.filePath(u"bridge.key"_s), "Other-Key-From-The-File-0123");
        const Result<BridgeKey> lookup =
            Configuration::loadBridgeKey(environment({{u"LUMORA_BRIDGE_KEY"_s, goodKey}}), dir.path());
        QVERIFY(lookup);
        QCOMPARE(lookup->bytes(), goodKey.toLatin1());
    }

    void keyFileIsReadWithOrWithoutALineEnd_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("exact") << goodKey.toLatin1();
        QTest::newRow("line feed") << goodKey.toLatin1() + "\n";
        QTest::newRow("carriage return and line feed") << goodKey.toLatin1() + "\r\n";
    }

    void keyFileIsReadWithOrWithoutALineEnd()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        writeFile(dir.filePath(u"bridge.key"_s), content);
        const Result<BridgeKey> lookup = Configuration::loadBridgeKey(environment(), dir.path());
        QVERIFY(lookup);
        // The line end must not become part of the key: 29 or 30 bytes in the file still give 28.
        QCOMPARE(lookup->bytes(), goodKey.toLatin1());
    }

    void firstStartMakesAPrivateRandomKey()
    {
        QTemporaryDir root;
        // Neither "config" nor "Lumora" exists yet, so loading has to create the directories as
        // well as the file.
        const QString dir = root.filePath(u"config/Lumora"_s);
        const Result<BridgeKey> first = Configuration::loadBridgeKey(environment(), dir);
        QVERIFY2(first, qPrintable(first.text));
        QCOMPARE(first->bytes().size(), 28);
        for (char c : first->bytes())
            QVERIFY(QChar::fromLatin1(c).isLetterOrNumber());

        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(dir + u"/bridge.key"_s).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        QCOMPARE(info.st_mode & 0777, 0600u);
        // Listing dot files too shows that no temporary file is left beside the key.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{u"bridge.key"_s});

        // The second start must read the stored key; a newly made one would no longer match the
        // first.
        const Result<BridgeKey> again = Configuration::loadBridgeKey(environment(), dir);
        QVERIFY(again);
        QCOMPARE(again->bytes(), first->bytes());

        QTemporaryDir otherRoot;
        const Result<BridgeKey> elsewhere = Configuration::loadBridgeKey(environment(), otherRoot.path());
        QVERIFY(elsewhere);
        QVERIFY(elsewhere->bytes() != first->bytes());
    }

    void badKeyIsRefusedWithoutShowingIt_data()
    {
        // One source is used per row: an empty "fromEnv" means the key comes from the file.
        // "mentions" is the source that the message must name.
        QTest::addColumn<QString>("fromEnv");
        QTest::addColumn<QByteArray>("fromFile");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("short in the environment")
            << u"Secret-Short-Key"_s << QByteArray() << u"LUMORA_BRIDGE_KEY"_s;
        QTest::newRow("long in the environment")
            << goodKey + u"Z"_s << QByteArray() << u"LUMORA_BRIDGE_KEY"_s;
        // 27 characters and "é" make 28, so the length is right and only the character can be the
        // reason for refusal.
        QTest::newRow("not ASCII in the environment")
            << goodKey.left(27) + u"é"_s << QByteArray() << u"LUMORA_BRIDGE_KEY"_s;
        QTest::newRow("short in the file") << QString() << QByteArray("Secret-Short-Key") << u"bridge.key"_s;
        QTest::newRow("empty file") << QString() << QByteArray("") << u"bridge.key"_s;
        // One line end is accepted, as tested above, but a second one is not taken off.
        QTest::newRow("two lines in the file") << QString() << goodKey.toLatin1() + "\n\n" << u"bridge.key"_s;
        QTest::newRow("spaces in the environment")
            << u" "_s.repeated(28) << QByteArray() << u"LUMORA_BRIDGE_KEY"_s;
        // Replaces the character at index 13: 13 + 1 + 14 is still 28, so a check of the length
        // alone would let it through.
        QTest::newRow("a space inside")
            << goodKey.left(13) + u" "_s + goodKey.mid(14) << QByteArray() << u"LUMORA_BRIDGE_KEY"_s;
        QTest::newRow("control characters in the file")
            << QString() << QByteArray(28, '\x01') << u"bridge.key"_s;
    }

    void badKeyIsRefusedWithoutShowingIt()
    {
        QFETCH(QString, fromEnv);
        QFETCH(QByteArray, fromFile);
        QFETCH(QString, mentions);
        QTemporaryDir dir;
        if (fromEnv.isEmpty())
            writeFile(dir.filePath(u"bridge.key"_s), fromFile);
        const Result<BridgeKey> lookup = Configuration::loadBridgeKey(
            fromEnv.isEmpty() ? environment() : environment({{u"LUMORA_BRIDGE_KEY"_s, fromEnv}}), dir.path());
        QVERIFY(!lookup);
        QVERIFY(lookup.text.contains(mentions));
        QVERIFY(lookup.text.contains(u"28"_s));
        // The empty file row leaves nothing to look for, and every string contains the empty
        // string, so the check below is skipped for it.
        const QString secret = fromEnv.isEmpty() ? QString::fromLatin1(fromFile).trimmed() : fromEnv;
        if (!secret.isEmpty())
            QVERIFY(!lookup.text.contains(secret));
    }

    void emptyVariableIsAnErrorNotANewKey()
    {
        QTemporaryDir dir;
        // The variable is set but empty, which differs from not being set: falling through to the
        // file would quietly make a new key.
        const Result<BridgeKey> lookup =
            Configuration::loadBridgeKey(environment({{u"LUMORA_BRIDGE_KEY"_s, QString()}}), dir.path());
        QVERIFY(!lookup);
        QVERIFY(lookup.text.contains(u"LUMORA_BRIDGE_KEY"_s));
        QVERIFY(!QFile::exists(dir.filePath(u"bridge.key"_s)));
    }

    void keyFileMustBePrivateAndRegular()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"bridge.key"_s);
        writeFile(path, goodKey.toLatin1());
        // Mode 0640: reading by the group alone is enough for a refusal.
        QFile::setPermissions(path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        Result<BridgeKey> lookup = Configuration::loadBridgeKey(environment(), dir.path());
        QVERIFY(!lookup);
        QVERIFY(lookup.text.contains(u"chmod 600"_s));
        QVERIFY(!lookup.text.contains(goodKey));

        QFile::remove(path);
        // Opening a FIFO for reading normally blocks until a writer comes. Mode 0600 rules out the
        // permissions as the reason.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        lookup =
            Configuration::loadBridgeKey(environment(), dir.path()); // returns, does not wait for a writer
        QVERIFY(!lookup);
        QVERIFY(lookup.text.contains(u"不是普通文件"_s));

        QFile::remove(path);
        // A device that never reaches an end of file, here behind a link, so the kind of file must
        // be checked on the target.
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
        lookup = Configuration::loadBridgeKey(environment(), dir.path());
        QVERIFY(!lookup);
        QVERIFY(lookup.text.contains(u"不是普通文件"_s));

        // Through a link, the advice names the file that chmod would change.
        QFile::remove(path);
        const QString shared = dir.filePath(u"shared.txt"_s);
        writeFile(shared, goodKey.toLatin1());
        QFile::setPermissions(shared,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QVERIFY(QFile::link(shared, path));
        lookup = Configuration::loadBridgeKey(environment(), dir.path());
        QVERIFY(!lookup);
        QVERIFY2(lookup.text.contains(u"是指向 %1 的链接"_s.arg(QFileInfo(shared).canonicalFilePath())) &&
                     lookup.text.endsWith(u"chmod 600 "_s + QFileInfo(shared).canonicalFilePath()),
                 qPrintable(lookup.text));

        // A file far larger than a key says how large a key file may be.
        QFile::remove(path);
        // 5000 bytes is past the 4096 that the message names.
        writeFile(path, QByteArray(5000, 'k'));
        lookup = Configuration::loadBridgeKey(environment(), dir.path());
        QVERIFY2(lookup.text.contains(u"文件过大（超过 4 KiB）"_s), qPrintable(lookup.text));
    }

    void unwritableDirectoryIsReported()
    {
        QTemporaryDir root;
        // A regular file in the middle of the path stops the directory from being created even for
        // root, whom permission bits would not stop.
        writeFile(root.filePath(u"blocked"_s), "a file where the directory should be");
        const Result<BridgeKey> lookup =
            Configuration::loadBridgeKey(environment(), root.filePath(u"blocked/Lumora"_s));
        QVERIFY(!lookup);
        QVERIFY(lookup.text.contains(u"bridge.key"_s));
    }

    void cloudBaseUrlFromEnvironmentThenIni()
    {
        QTemporaryDir dir;
        QCOMPARE(Configuration::cloudBaseURL(environment(), dir.path()), QString());
        writeFile(dir.filePath(u"lumora.ini"_s), "cloudBaseURL=https://cloud.example/base\n");
        QCOMPARE(Configuration::cloudBaseURL(environment(), dir.path()), u"https://cloud.example/base"_s);
        // The ini file is still there, so this shows that the environment wins over it.
        QCOMPARE(Configuration::cloudBaseURL(
                     environment({{u"LUMORA_CLOUD_BASE_URL"_s, u"http://127.0.0.1:8000"_s}}), dir.path()),
                 u"http://127.0.0.1:8000"_s);
    }
};

QTEST_GUILESS_MAIN(TestConfiguration)
#include "test_configuration.moc"

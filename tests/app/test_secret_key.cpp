#include "support/ProgramRun.h"
#include "support/RawHttpClient.h"
#include "support/TestTheme.h"

#include "core/model/ThemePackCodec.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The signing key is shared with the companion app and nothing else: whatever the programs
// print, log or write, in success and in failure, holds no copy of it, except its own file.
class TestSecretKey : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QByteArray m_seen; // every byte the programs printed

    QString keyFile() const { return m_home.filePath(u"config/Lumora/bridge.key"_s); }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(m_home.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(content);
        return file.fileName();
    }

    QByteArray collect(QProcess& process)
    {
        if (!process.waitForFinished(30000))
            qFatal("%s did not finish", qPrintable(process.program()));
        const QByteArray out = process.readAllStandardOutput();
        m_seen += out;
        m_seen += process.readAllStandardError();
        return out;
    }

    QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& envKey = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!envKey.isNull())
            environment.insert(u"LUMORA_BRIDGE_KEY"_s, QString::fromLatin1(envKey));
        const ProgramRun ran = runProgram(program, arguments, {}, environment);
        m_seen += ran.out + ran.err;
        return ran.out;
    }

    QByteArray cli(const QStringList& arguments, const QByteArray& envKey = {})
    {
        return run(QStringLiteral(LUMORA_CLI), arguments, envKey);
    }

    QByteArray theme(const QString& name) const
    {
        return testThemeFile(name, {.light = {}, .signature = u"0000"_s});
    }

    // Every file under the home except the key's own, with the names of those holding `secret`.
    QStringList filesHolding(const QByteArray& secret) const
    {
        QStringList holding;
        QDirIterator files(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (path != keyFile() && file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
                holding << path;
        }
        return holding;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", m_home.filePath(u"data"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath(u"cache"_s).toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_home.filePath(u"runtime"_s).toUtf8());
        qunsetenv("LUMORA_BRIDGE_KEY");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // tests may run as root
        QDir().mkpath(m_home.filePath(u"runtime"_s));
        QFile(m_home.filePath(u"runtime"_s))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void generatedKeyAppearsNowhereElse()
    {
        const QString good = writeFile(u"good.themepack"_s, theme(u"good"_s));
        const QString bad = writeFile(u"bad.themepack"_s, "{\"id\":1}");

        // The first command that signs makes the key; then every command, in success and in failure.
        cli({u"sign"_s, good});
        QFile file(keyFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray key = file.readAll().trimmed();
        QCOMPARE(key.size(), 28);
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        for (const QString& path : {good, bad}) {
            cli({u"canonical"_s, path});
            cli({u"sign"_s, path});
            cli({u"verify"_s, path});
            cli({u"envelope"_s, path});
            cli({u"import"_s, path});
        }
        cli({u"list"_s, u"--json"_s});
        cli({u"unknown-command"_s});
        cli({u"--help"_s});
        // The stand-in receiver checks an envelope with the same key: once accepted, then refused.
        const QList<QByteArray> envelope = cli({u"envelope"_s, good}).split('\n');
        QCOMPARE(envelope.size(), 3);
        const QStringList check = {u"--check"_s, QString::fromLatin1(envelope[0]),
                                   QString::fromLatin1(envelope[1])};
        run(QStringLiteral(ORVELLA_RECEIVE), check);
        run(QStringLiteral(ORVELLA_RECEIVE), check);
        run(QStringLiteral(ORVELLA_RECEIVE),
            {u"--check"_s, QString::fromLatin1(envelope[0]), u"orvella://bridge?nonce=X"_s});

        // The server, with an upload that lands and one that does not.
        QProcess serve;
        serve.start(QStringLiteral(LUMORA_CLI),
                    {u"serve"_s, u"--port"_s, u"0"_s, u"--address"_s, u"127.0.0.1"_s});
        QVERIFY(serve.waitForStarted());
        // The port the system chose, as it prints it.
        static const QRegularExpression address(u"http://127\\.0\\.0\\.1:(\\d+)"_s);
        QRegularExpressionMatch said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said = address.match(QString::fromUtf8(m_seen += serve.readAllStandardOutput()))).hasMatch(),
            10000);
        const quint16 port = quint16(said.captured(1).toUInt());
        auto landed = RawHttpClient::exchange(
            port, {RawHttpClient::post(R"({"base64":")" + theme(u"served"_s).toBase64() +
                                       R"(","name":"s.themepack"})")});
        QVERIFY(RawHttpClient::wait(landed).endsWith("{\"ok\":true}"));
        auto refused = RawHttpClient::exchange(port, {RawHttpClient::post(R"({"base64":"!!"})")});
        QVERIFY(RawHttpClient::wait(refused).endsWith("{\"ok\":false}"));
        serve.terminate();
        collect(serve);

        // The application itself, started and closed.
        QProcess app;
        app.start(QStringLiteral(LUMORA_APP), {});
        QVERIFY(app.waitForStarted());
        // Running once a second start finds its window answering (after it listens, so that
        // the second start never becomes a first).
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_home.filePath(u"data/Lumora/packs/lumora.socket"_s)), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            runProgram(QStringLiteral(LUMORA_APP), {}).errText().contains(u"已切换到它的窗口"_s), 30000);
        app.terminate();
        collect(app);

        QVERIFY(!m_seen.isEmpty());
        QVERIFY2(!m_seen.contains(key), "a program printed the key");
        QVERIFY2(!m_seen.contains(key.toBase64()), "a program printed the key in Base64");
        const QStringList holding = filesHolding(key);
        QVERIFY2(holding.isEmpty(), qPrintable(holding.join(u", "_s)));
    }

    // A key from the environment, and a malformed one: neither is echoed in what the programs say.
    void keyFromTheEnvironmentIsNotEchoed()
    {
        const QByteArray fromEnvironment = "Env-Key-Never-Shown-0123456Z";
        const QByteArray malformed = "too-short-but-still-secret!";
        m_seen.clear();
        const QString good = writeFile(u"env.themepack"_s, theme(u"env"_s));
        for (const QByteArray& key : {fromEnvironment, malformed}) {
            cli({u"sign"_s, good}, key);
            cli({u"verify"_s, good}, key);
            cli({u"envelope"_s, good}, key);
            cli({u"import"_s, good}, key);
        }
        QVERIFY(m_seen.contains("28")); // the malformed key was refused, with the rule, not the value
        QVERIFY2(!m_seen.contains(fromEnvironment) && !m_seen.contains(malformed), m_seen.constData());
        const QStringList holding = filesHolding(fromEnvironment) + filesHolding(malformed);
        QVERIFY2(holding.isEmpty(), qPrintable(holding.join(u", "_s)));
    }
};

QTEST_GUILESS_MAIN(TestSecretKey)
#include "test_secret_key.moc"

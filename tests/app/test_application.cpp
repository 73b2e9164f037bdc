/*
 * Runs the built programs as child processes and judges them from outside, by exit status, output
 * and the files they leave behind. Processes set up by prepare() share one temporary home, so a
 * second start finds the library and the running window of the first. That home also lasts from
 * one test function to the next, which makes their order matter. Results written by another
 * process are polled for, since nothing announces them.
 */
#include "core/model/ThemePackCodec.h"
#include "support/TestKey.h"
#include "support/TestTheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// The lumora program itself, on the offscreen platform with a library of its own.
class TestApplication : public QObject {
    Q_OBJECT

private:
    // Shared by the test functions of this object. The first one expects index.json to be exactly
    // "[]", so it has to stay ahead of the one that imports themes; Qt Test runs the slots in the
    // order they are declared.
    QTemporaryDir m_home;

    // Lies under the XDG_DATA_HOME that prepare() sets; the two paths have to change together.
    QString libraryDir() const { return m_home.filePath(u"data/Lumora/packs"_s); }

    // Opens the file anew on each call, so a polling check sees what was written since. A file
    // that is not there yet reads as empty, which lets the callers just try again.
    QByteArray file(const QString& name) const
    {
        QFile f(libraryDir() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void prepare(QProcess& process) const
    {
        // Starts from the environment of the test run, so that PATH and library paths still hold,
        // and replaces only the variables below.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"LUMORA_BRIDGE_KEY"_s, TestKey::text);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // Qt WebEngine reads these two from the environment of its own process, so they have to be
        // in place before the program starts.
        env.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
        env.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--disable-gpu"_s);
        process.setProcessEnvironment(env);
    }

private Q_SLOTS:
    // Waits until the first process has its socket and both files, so that the second meets a
    // window that is really running. The contents noted then are compared again once the second
    // has ended.
    void secondStartLeavesTheFirstAndChangesNothing()
    {
        QProcess first;
        prepare(first);
        first.start(QStringLiteral(LUMORA_APP), {u"orvella://bridge?nonce=X&ts=1&src=lumora"_s});
        QVERIFY(first.waitForStarted());
        // The window claims the library before it creates it, so the files may follow a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(libraryDir() + u"/lumora.socket"_s), 20000);
        // Compares the whole content: a file that exists but is still empty does not end the wait.
        QTRY_COMPARE_WITH_TIMEOUT(file(u"index.json"_s), QByteArray("[]"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(file(u"folders.json"_s).contains("默认"), 20000);
        const QByteArray index = file(u"index.json"_s);
        const QByteArray folders = file(u"folders.json"_s);

        QProcess second;
        prepare(second);
        // An argument that is neither a file nor a URL must not turn the second start into a
        // failure: status 0 is expected all the same.
        second.start(QStringLiteral(LUMORA_APP), {u"not even a url"_s});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(QString::fromUtf8(second.readAllStandardError()).contains(u"已在运行"_s),
                 "no word of the running window");

        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(file(u"index.json"_s), index);
        QCOMPARE(file(u"folders.json"_s), folders);
        // Waiting for the end keeps this process from still holding the shared library when the
        // next test starts its own.
        first.terminate();
        QVERIFY(first.waitForFinished(20000));
    }

    // A file manager starts `lumora FILE…`: the first start imports the files once the library is
    // read, a later one hands its files to the running window. URLs change nothing.
    void filesGivenAtStartAreImported()
    {
        QTemporaryDir files;
        const auto write = [&](const QString& name, const QString& theme) {
            QFile file(files.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(ThemePackCodec::encode(testTheme(theme))) > 0);
        };
        write(u"晨雾 & 夜.themepack"_s, u"晨雾 & 夜"_s);
        write(u"second.themepack"_s, u"Second"_s);

        QProcess first;
        prepare(first);
        // The first start gets a bare file name, which leads to the file only from this working
        // directory.
        first.setWorkingDirectory(files.path());
        first.start(QStringLiteral(LUMORA_APP), {u"orvella://bridge?nonce=X"_s, u"晨雾 & 夜.themepack"_s});
        QVERIFY(first.waitForStarted());
        // Besides proving the import, this wait makes sure that the first window is up before the
        // second process looks for it.
        QTRY_VERIFY_WITH_TIMEOUT(file(u"index.json"_s).contains("晨雾 & 夜"), 20000);

        QProcess second;
        prepare(second);
        second.start(QStringLiteral(LUMORA_APP),
                     {QUrl::fromLocalFile(files.filePath(u"second.themepack"_s)).toString(),
                      files.filePath(u"gone.themepack"_s)});
        QVERIFY(second.waitForFinished(20000));
        const QString err = QString::fromUtf8(second.readAllStandardError());
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(err.contains(u"找不到文件：%1"_s.arg(files.filePath(u"gone.themepack"_s))), qPrintable(err));
        QVERIFY2(err.contains(u"文件交给它导入"_s), qPrintable(err));
        // The second process ends after the handover; the import happens in the first, so the
        // index may change later.
        QTRY_VERIFY_WITH_TIMEOUT(file(u"index.json"_s).contains("Second"), 20000);
        QVERIFY(file(u"index.json"_s).contains("晨雾 & 夜"));
        // A request that claims four billion files is turned away, and the window runs on.
        QLocalSocket claim;
        claim.connectToServer(libraryDir() + u"/lumora.socket"_s);
        QVERIFY(claim.waitForConnected(5000));
        // Read with the highest byte first, ff ff ff f0 is 4294967280. No file names follow the
        // number.
        claim.write(QByteArray("\xff\xff\xff\xf0", 4));
        QVERIFY(claim.waitForBytesWritten(5000));
        // waitForDisconnected() returns false for a socket that is already closed, so the state is
        // asked first.
        QVERIFY(claim.state() == QLocalSocket::UnconnectedState || claim.waitForDisconnected(5000));
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(20000));
    }

    // --help and --version need no display and no key; a mistaken option gets the usage line.
    void helpVersionAndMistakes_data()
    {
        // Each row pairs a program's path with the name it must give itself in its output.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("lumora") << QStringLiteral(LUMORA_APP) << u"lumora"_s;
        QTest::newRow("orvella-receive") << QStringLiteral(ORVELLA_RECEIVE) << u"orvella-receive"_s;
    }
    void helpVersionAndMistakes()
    {
        QFETCH(QString, program);
        QFETCH(QString, name);
        // Starts empty and gets nothing but PATH, so neither a display nor the bridge key reaches
        // the program from the test run.
        QProcessEnvironment bare;
        bare.insert(u"PATH"_s, qEnvironmentVariable("PATH"));
        // Takes bare by reference, so a variable inserted later counts for the following runs. A
        // hang ends in qFatal because QVERIFY's plain return does not fit a lambda that returns a
        // value.
        const auto run = [&](const QStringList& arguments) {
            QProcess process;
            process.setProcessEnvironment(bare);
            process.start(program, arguments);
            if (!process.waitForFinished(20000))
                qFatal("%s did not finish", qPrintable(name));
            return std::tuple(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                              QString::fromUtf8(process.readAllStandardError()));
        };
        for (const QString& asked : {u"--help"_s, u"-h"_s}) {
            const auto [code, out, err] = run({asked});
            QCOMPARE(code, 0);
            QVERIFY2(out.startsWith(u"用法：%1 "_s.arg(name)), qPrintable(out));
            QCOMPARE(err, QString());
        }
        const auto [code, out, err] = run({u"--version"_s});
        QCOMPARE(code, 0);
        QCOMPARE(out, u"%1 %2\n"_s.arg(name, QStringLiteral(LUMORA_VERSION)));

        // A mistaken option is status 2 with a display and without one; Qt's own options (which the
        // window takes) are not mistakes.
        for (const bool display : {false, true}) {
            // Nothing removes the variable again, so the pass without a display has to come first.
            if (display)
                bare.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
            // The window program gets a valid Qt option ahead of the wrong one. The message must
            // name only --frobnicate, which shows that -style and its value were accepted.
            const auto [wrongCode, wrongOut, wrongErr] =
                run(name == u"lumora"_s ? QStringList{u"-style"_s, u"Fusion"_s, u"--frobnicate"_s}
                                        : QStringList{u"--frobnicate"_s});
            QCOMPARE(wrongCode, 2);
            QCOMPARE(wrongOut, QString());
            QVERIFY2(wrongErr.contains(u"%1: 未知选项：--frobnicate\n用法：%1 "_s.arg(name)),
                     qPrintable(wrongErr));
        }
    }

    // The receiver makes itself the handler of orvella:// only when asked, through xdg-mime, and
    // says so when xdg-mime refuses.
    void receiverInstallsItsHandlerWhenAsked()
    {
        QTemporaryDir home;
        // A script named xdg-mime stands in this folder, which comes first in PATH, so the
        // receiver runs it and the desktop's real handlers stay as they are.
        const QString bin = home.filePath(u"bin"_s);
        QVERIFY(QDir().mkpath(bin));
        QFile fake(bin + u"/xdg-mime"_s);
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // Writes its arguments to a file and exits with FAKE_STATUS, or with 0 when that is not
        // set. The test does not create the data folder, so the redirection works only after the
        // receiver has made it.
        fake.write("#!/bin/sh\necho \"$@\" > \"$XDG_DATA_HOME/xdg-mime-args\"\nexit ${FAKE_STATUS:-0}\n");
        // Closing writes out the buffered script; Linux also refuses to execute a file that is
        // still open for writing.
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env;
        env.insert(u"PATH"_s, bin + u':' + qEnvironmentVariable("PATH"));
        env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        const auto install = [&env] {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(ORVELLA_RECEIVE), {u"--install-handler"_s});
            if (!process.waitForFinished(20000))
                qFatal("orvella-receive did not finish");
            return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
        };
        QCOMPARE(install().first, 0);
        QFile entry(home.filePath(u"data/applications/orvella-receive.desktop"_s));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        // The line breaks at both ends make this match a whole line. arg() fills in %1 alone; %u
        // has no digit and stays as it is.
        QVERIFY2(text.contains(
                     u"\nExec=%1 %u\n"_s.arg(QFileInfo(QStringLiteral(ORVELLA_RECEIVE)).canonicalFilePath())),
                 qPrintable(text));
        QVERIFY(text.contains(u"\nMimeType=x-scheme-handler/orvella;\n"_s));
        QFile args(home.filePath(u"data/xdg-mime-args"_s));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll(), QByteArray("default orvella-receive.desktop x-scheme-handler/orvella\n"));

        // install() holds env by reference, so the next run sees this. The script's 3 must come
        // out as the receiver's own status 2.
        env.insert(u"FAKE_STATUS"_s, u"3"_s);
        const auto [code, err] = install();
        QCOMPARE(code, 2);
        QVERIFY2(err.contains(u"xdg-mime 没能把 orvella-receive.desktop 设为 orvella:// 的处理程序"_s),
                 qPrintable(err));
    }
};

// These tests only need processes, files and a socket, so an application object without a GUI is
// enough here.
QTEST_GUILESS_MAIN(TestApplication)
#include "test_application.moc"

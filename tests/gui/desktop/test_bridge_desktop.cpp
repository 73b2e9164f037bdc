// A push through the real clipboard and xdg-open to orvella-receive, registered for orvella://
// in a temporary home. Runs under xvfb-run.
#include "support/MemorySettings.h"
#include "support/ProgramRun.h"
#include "support/TestKey.h"

#include "core/bridge/BridgeSender.h"
#include "core/library/PackLibrary.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/SettingsStore.h"
#include "gui/desktop/ClipboardPasteboard.h"
#include "gui/desktop/DesktopUrlOpener.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString keyText = TestKey::text;

} // namespace

// The tests share one home and one clipboard and run in the order written, so a count of received
// files includes those of earlier tests.
class TestBridgeDesktop : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    ClipboardPasteboard m_clipboard;

    QString receivedDir() const { return m_home.filePath(u"data/Orvella/received"_s); }

    QStringList received() const { return QDir(receivedDir()).entryList({u"*.themepack"_s}, QDir::Files); }

    // The receiver asks this process for the clipboard; the runner keeps the event loop going.
    ProgramRun receive(const QStringList& arguments)
    {
        // The path is set by the build. Blocking on the child without running events would leave
        // its clipboard request unanswered.
        return runProgram(QStringLiteral(ORVELLA_RECEIVE), arguments);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before any child process starts, because the installer, xdg-open and the receiver
        // inherit these variables. The data and configuration paths keep them out of the real
        // home.
        qputenv("XDG_DATA_HOME", m_home.filePath(u"data"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toUtf8());
        qputenv("LUMORA_BRIDGE_KEY", keyText.toUtf8());
        qputenv("ORVELLA_RECEIVE_QUIET", "1");

        QProcess install;
        install.start(QStringLiteral(LUMORA_SOURCE_DIR "/tools/install-receiver"),
                      {QStringLiteral(ORVELLA_RECEIVE)});
        QVERIFY(install.waitForFinished(30000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        // The second check, with a scheme nobody registered, shows that canOpen does not simply
        // agree to everything.
        QVERIFY(DesktopUrlOpener().canOpen(QUrl(u"orvella://bridge"_s)));
        QVERIFY(!DesktopUrlOpener().canOpen(QUrl(u"no-such-scheme-here://x"_s)));
    }

    void pushedThemeArrivesAndCannotBeReplayed()
    {
        const BridgeKey key = *BridgeKey::fromText(keyText);
        DesktopUrlOpener opener;
        BridgeSender sender(key, m_clipboard, opener);
        PackLibrary library(m_home.filePath(u"data/Lumora/packs"_s), std::make_shared<MemorySettingsStore>(),
                            key);
        // The sender's reports become the library's message, which is where the test reads them.
        QObject::connect(&sender, &BridgeSender::reported, &library, &PackLibrary::setMessage);

        ThemePack pack;
        pack.name = u"晨雾"_s;
        pack.light = {{u"--bg"_s, u"#F2F3F5"_s}, {u"--ink"_s, u"#1C1C1E"_s}};
        pack.extraCSS = u"body { letter-spacing: .02em; }"_s;
        QVERIFY(library.add(pack));
        // Pushes the stored pack, not the local one, since the received file is compared with the
        // library's copy below.
        sender.push(library.packs().at(0));
        // The first message is there as soon as push returns; the second, checked below, comes
        // only later, once the event loop has run.
        QCOMPARE(library.message(), u"已推送「晨雾」到晨册"_s);

        QTRY_COMPARE_WITH_TIMEOUT(received().size(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(library.message(), u"已推送「晨雾」到 Orvella晨册"_s, 10000);
        QFile file(receivedDir() + u'/' + received().at(0));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(ThemePackCodec::decode(file.readAll()), std::optional(library.packs().at(0)));

        // The envelope is still on the clipboard as base64 of its JSON. Its link can therefore be
        // opened again exactly as it was.
        const std::optional<BridgeEnvelope> envelope =
            BridgeEnvelope::fromJson(QByteArray::fromBase64(m_clipboard.data(BridgeSender::envelopeType)));
        QVERIFY(envelope);
        const ProgramRun replay = receive({envelope->url().toString()});
        QCOMPARE(replay.exitCode, 1);
        QVERIFY2(replay.errText().contains(u"已经接收过"_s), qPrintable(replay.errText()));
        // The refused replay must not leave a second file either.
        QCOMPARE(received().size(), 1);
    }

    void tamperedEnvelopeIsRefusedAndTheTrueOneAccepted()
    {
        const BridgeKey key = *BridgeKey::fromText(keyText);
        ThemePack pack;
        pack.name = u"青瓷"_s;
        pack.light = {{u"--bg"_s, u"#E8F1EE"_s}};
        const std::optional<BridgeHandOff> handOff =
            prepareHandOff(pack, keySigner(key), key, QDateTime::currentDateTimeUtc(), upperUuid());
        QVERIFY(handOff);

        QByteArray json = handOff->envelope.toJson();
        // Turns #E8F1EE into #F8F1EE. The JSON and the colour stay well formed, so only the
        // signature can give the change away.
        const qsizetype at = json.indexOf("E8F1EE");
        json[at] = 'F';
        m_clipboard.write(BridgeSender::envelopeType, QString::fromLatin1(json.toBase64()));
        const ProgramRun tampered = receive({handOff->url.toString()});
        QCOMPARE(tampered.exitCode, 1);
        QVERIFY2(tampered.errText().contains(u"签名"_s), qPrintable(tampered.errText()));

        m_clipboard.write(BridgeSender::envelopeType, handOff->base64);
        // Uses the same link as the refused attempt: a refusal must not mark the envelope as
        // received, or the true one would be turned away here.
        const ProgramRun genuine = receive({handOff->url.toString()});
        QVERIFY2(genuine.exitCode == 0, qPrintable(genuine.errText()));
        QVERIFY(genuine.outText().contains(u"「青瓷」"_s));
        // Looks for the file by the envelope's nonce instead of counting, since the earlier test
        // left a file in the same directory.
        QVERIFY(received().contains(handOff->envelope.nonce + u".themepack"_s));
    }
};

QTEST_MAIN(TestBridgeDesktop)
#include "test_bridge_desktop.moc"

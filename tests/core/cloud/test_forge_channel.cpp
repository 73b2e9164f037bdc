/*
 * Switches ForgeChannel between its two accepted values and checks the value, its message, its
 * signals and the settings entry behind it. The store outlives the channel objects, so building a
 * second channel on it acts as a restart.
 */
#include "core/cloud/ForgeChannel.h"
#include "core/platform/SettingsStore.h"
#include "support/MemorySettings.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestForgeChannel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsStableAndWritesNothingUntilASwitch()
    {
        MemorySettingsStore settings;
        ForgeChannel channel(settings);
        QCOMPARE(channel.channel(), u"stable"_s);
        QCOMPARE(channel.message(), QString());
        // Reading the default must not write it: the key stays unset until a switch.
        QVERIFY(!settings.value(u"lm.channel"_s).isValid());
    }

    void switchSurvivesARestart()
    {
        MemorySettingsStore settings;
        {
            // The inner scope destroys the first channel, so the next one can learn "preview" only
            // from the store.
            ForgeChannel channel(settings);
            QSignalSpy changed(&channel, &ForgeChannel::channelChanged);
            QVERIFY(channel.switchTo(u"preview"_s));
            QCOMPARE(changed.count(), 1);
            QCOMPARE(channel.message(), u"已切换到 Preview"_s);
        }
        ForgeChannel restarted(settings);
        QCOMPARE(restarted.channel(), u"preview"_s);
        QCOMPARE(restarted.message(), QString());

        QVERIFY(restarted.switchTo(u"stable"_s));
        // Switching to the current value still succeeds.
        QVERIFY(restarted.switchTo(u"stable"_s));
        QCOMPARE(restarted.message(), u"已切换到 Stable"_s);
        QCOMPARE(settings.value(u"lm.channel"_s).toString(), u"stable"_s);
    }

    void otherValuesAreRefused()
    {
        MemorySettingsStore settings;
        ForgeChannel channel(settings);
        QVERIFY(channel.switchTo(u"preview"_s));
        QSignalSpy changed(&channel, &ForgeChannel::channelChanged);
        QSignalSpy message(&channel, &ForgeChannel::messageChanged);
        // Matching is exact: different case, an empty string and a trailing space each lead to a
        // refusal.
        for (const QString& value : {u"Preview"_s, u"beta"_s, QString(), u"stable "_s})
            QVERIFY(!channel.switchTo(value));
        QCOMPARE(channel.channel(), u"preview"_s);
        QCOMPARE(channel.message(), u"已切换到 Preview"_s);
        QCOMPARE(settings.value(u"lm.channel"_s).toString(), u"preview"_s);
        // Counts can't be negative, so a zero sum means neither signal fired.
        QCOMPARE(changed.count() + message.count(), 0);
    }

    void unknownStoredValueIsTakenAsItStands()
    {
        MemorySettingsStore settings;
        settings.setValue(u"lm.channel"_s, u"nightly"_s);
        // switchTo checks its values, but one already stored is passed through.
        QCOMPARE(ForgeChannel(settings).channel(), u"nightly"_s);
    }
};

QTEST_GUILESS_MAIN(TestForgeChannel)
#include "test_forge_channel.moc"

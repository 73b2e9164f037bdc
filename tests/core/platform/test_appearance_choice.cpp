/*
 * Tests how a stored choice of light, dark or system combines with the desktop's own preference to
 * give the look in use. A settings store is handed to AppearanceChoice, the desktop's state is set
 * by call, and dark() and the two change signals are observed. One store keeps values in memory;
 * the other refuses every write, to show what happens when saving fails.
 */
#include "core/platform/AppearanceChoice.h"
#include "core/platform/SettingsStore.h"
#include "support/MemorySettings.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A store whose disk is full.
class RefusingStore final : public SettingsStore {
public:
    // An invalid QVariant is the answer for a key that was never stored, so an AppearanceChoice on
    // this store starts with no saved choice.
    QVariant value(const QString&) const override { return {}; }
    bool setValue(const QString&, const QVariant&) override { return false; }
    bool remove(const QString&) override { return false; }
};

} // namespace

class TestAppearanceChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedChoiceAndDesktopDecide_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("desktopDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("nothing stored, light desktop") << QVariant() << false << false;
        QTest::newRow("nothing stored, dark desktop") << QVariant() << true << true;
        QTest::newRow("light wins over a dark desktop") << QVariant(u"light"_s) << true << false;
        QTest::newRow("dark wins over a light desktop") << QVariant(u"dark"_s) << false << true;
        // The desktop is dark here because a light one could not tell "follows the desktop" from
        // "falls back to light".
        QTest::newRow("an unknown value follows the desktop") << QVariant(u"sepia"_s) << true << true;
    }
    void storedChoiceAndDesktopDecide()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, desktopDark);
        QFETCH(bool, dark);
        MemorySettingsStore settings;
        // An invalid value is not written at all, so those rows test a missing key.
        if (stored.isValid())
            settings.setValue(AppearanceChoice::kAppearance, stored);
        AppearanceChoice choice(settings);
        choice.setSystemPrefersDark(desktopDark);
        QCOMPARE(choice.dark(), dark);
    }

    void choosingIsKeptAndToldOnce()
    {
        MemorySettingsStore settings;
        AppearanceChoice choice(settings);
        QSignalSpy dark(&choice, &AppearanceChoice::darkChanged);
        QSignalSpy chosen(&choice, &AppearanceChoice::choiceChanged);
        choice.setSystemPrefersDark(true);
        QCOMPARE(dark.count(), 1);
        // Dark while the desktop is dark already: the look stays, only the choice changes.
        QVERIFY(choice.setChoice(AppearanceChoice::Choice::Dark));
        QCOMPARE(dark.count(), 1);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(settings.value(AppearanceChoice::kAppearance), QVariant(u"dark"_s));
        // The explicit choice outweighs the desktop, so turning the desktop light changes nothing
        // visible and sends no signal.
        choice.setSystemPrefersDark(false);
        QCOMPARE(dark.count(), 1);
        QVERIFY(choice.setChoice(AppearanceChoice::Choice::System));
        // The desktop's change to light was remembered while the choice hid it. Back on System it
        // takes effect, the look turns light and the signal comes a second time.
        QCOMPARE(dark.count(), 2);
        QVERIFY(!choice.dark());
        // A second object on the same store shows that the choice was saved and not merely held in
        // the first one.
        QCOMPARE(AppearanceChoice(settings).choice(), AppearanceChoice::Choice::System);
    }

    // A choice that cannot be kept still takes effect, and says it was not kept.
    void aChoiceNotKeptSaysSo()
    {
        RefusingStore settings;
        AppearanceChoice choice(settings);
        QVERIFY(!choice.setChoice(AppearanceChoice::Choice::Dark));
        QVERIFY(choice.dark());
    }
};

QTEST_GUILESS_MAIN(TestAppearanceChoice)
#include "test_appearance_choice.moc"

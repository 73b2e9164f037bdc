#include "gui/kit/Look.h"
#include "gui/kit/UiColours.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// The dark look is the light sheet with every colour exchanged: a colour added to one without a
// counterpart would show in both.
class TestLook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyColourHasADarkCounterpart()
    {
        const QString light = Look::styleSheet(Scheme::Light);
        const QString dark = Look::styleSheet(Scheme::Dark);
        QVERIFY(light.contains(u"QDialog#sheet"_s));
        static const QRegularExpression colour(u"#[0-9A-Fa-f]{6}\\b|rgba\\([^)]*\\)"_s);
        QSet<QString> lightColours;
        for (const QRegularExpressionMatch& match : colour.globalMatch(light))
            lightColours.insert(match.captured().toUpper());
        QVERIFY(lightColours.size() > 15);
        for (const QRegularExpressionMatch& match : colour.globalMatch(dark))
            QVERIFY2(!lightColours.contains(match.captured().toUpper()), qPrintable(match.captured()));

        for (const QColor& named :
             {UiColours::purple, UiColours::orange, UiColours::red, UiColours::green,
              UiColours::secondaryText, UiColours::groupedGround, UiColours::separator, UiColours::orangeText,
              UiColours::greenText, UiColours::chosenTint, UiColours::chosenRow}) {
            QVERIFY2(Look::shown(named, Scheme::Dark) != named, qPrintable(named.name()));
            QCOMPARE(Look::shown(named, Scheme::Light), named);
        }
        // A theme's colour is no colour of the look.
        QCOMPARE(Look::shown(QColor(0x12, 0x34, 0x56), Scheme::Dark), QColor(0x12, 0x34, 0x56));
    }
};

QTEST_GUILESS_MAIN(TestLook)
#include "test_look.moc"

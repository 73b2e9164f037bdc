/*
 * Checks that a label's size hint is just enough for its text: at that size the full text stands,
 * and at half the width it ends in an ellipsis while the tooltip keeps the whole.
 */
#include "gui/kit/ElidedLabel.h"
#include "gui/kit/Look.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class TestElidedLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyLook(*qApp); }

    void theWidthItAsksForShowsTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString& text : {u"Stable"_s, u"Preview"_s, u"已导入：晨雾.themepack"_s, u"2"_s, u"W"_s})
            QTest::newRow(qPrintable(text)) << text;
    }

    void theWidthItAsksForShowsTheWholeText()
    {
        QFETCH(QString, text);
        ElidedLabel label(u"rowValue"_s);
        label.setFullText(text);
        label.show();
        label.resize(label.sizeHint());
        QCOMPARE(label.text(), text);

        label.resize(label.sizeHint().width() / 2, label.height());
        // The one-character rows "2" and "W" skip this check, so what they show at half width is
        // left open.
        if (text.size() > 1)
            QVERIFY(label.text().endsWith(u'…'));
        QCOMPARE(label.toolTip(), text);
    }
};

QTEST_MAIN(TestElidedLabel)
#include "test_elided_label.moc"

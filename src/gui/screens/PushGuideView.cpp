/*
 * Builds a sheet with a heading and three numbered instructions for sending a theme to the
 * companion app. The constructor adds the closing button and hands the sheet the page that the
 * static steps makes, so the same page can also stand without the sheet.
 */
#include "PushGuideView.h"

#include "gui/kit/ScrollPage.h"
#include "gui/kit/TextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct Step {
    QString title;
    QString detail;
};

} // namespace

PushGuideView::PushGuideView(QWidget* parent)
    : SheetDialog(u"推送说明"_s, parent)
{
    connect(addTrailingButton(u"完成"_s), &QPushButton::clicked, this, &QDialog::accept);
    setContent(steps(this));
}

QWidget* PushGuideView::steps(QWidget* parent)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(18);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(textLabel(u"如何推送主题到晨册"_s, u"title2Bold"_s, content));

    const QList<Step> steps = {
        {u"在绘匣里选中一个主题"_s, u"打开主题包 → 点开某个主题"_s},
        {u"点「推送到 Orvella 晨册」"_s, u"绘匣会签名并自动跳转到晨册"_s},
        {u"晨册「主题」页会出现它"_s, u"点一下即可应用，含明暗两套"_s},
    };
    // The badge number comes from the place in the list, i + 1, so the entry at index 2 shows 3
    // and a step put in between renumbers those after it.
    for (int i = 0; i < steps.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        QLabel* badge = textLabel(QString::number(i + 1), u"stepBadge"_s, content);
        badge->setFixedSize(28, 28);
        badge->setAlignment(Qt::AlignCenter);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(3);
        lines->addWidget(textLabel(steps[i].title, u"stepTitle"_s, content));
        lines->addWidget(textLabel(steps[i].detail, u"captionSecondary"_s, content));
        row->addWidget(badge, 0, Qt::AlignTop);
        row->addLayout(lines, 1);
        column->addLayout(row);
    }
    // The stretch takes the spare height, which keeps the steps together at the top of a tall
    // page.
    column->addStretch();

    return scrollPage(content, parent);
}

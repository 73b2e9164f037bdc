/*
 * Shows two fixed rows about signing and a third that folds an explanation in and out. The open or
 * closed state lives in a bool held by reference, so it outlasts this page: a page built later on
 * the same bool starts as the last one was left. A click flips the bool, and redraw() derives both
 * the row's title and the label's visibility from it.
 */
#include "ForgeSecurityView.h"

#include "gui/kit/GroupedList.h"
#include "gui/kit/UiColours.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ForgeSecurityView::ForgeSecurityView(bool& showSecret, QWidget* parent)
    : QWidget(parent)
    , m_showSecret(showSecret)
{
    auto* list = new GroupedList(this);
    ListSection* section =
        list->addSection({}, u"主题只能通过本工坊签发并推送，Orvella 只接受签名正确的包。"_s);
    section->addRow(u"checkmark.seal.fill", u"HMAC-SHA256 签名"_s)->setTint(UiColours::purple);
    section->addRow(u"lock.fill", u"仅本工坊可签发主题"_s);
    // The title stays empty here because redraw(), at the end of the constructor, picks it by the
    // current state.
    m_toggle = section->addRow(u"key", QString());
    m_toggle->setObjectName(u"secretToggle"_s);
    m_toggle->setLink(true);
    connect(m_toggle, &ListRow::clicked, this, [this] {
        m_showSecret = !m_showSecret;
        redraw();
    });
    m_explanation = new QLabel(explanation());
    m_explanation->setObjectName(u"captionSecondary"_s);
    m_explanation->setTextFormat(Qt::PlainText);
    m_explanation->setWordWrap(true);
    m_explanation->setContentsMargins(14, 8, 14, 10);
    section->addWidget(m_explanation);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    redraw();
}

QString ForgeSecurityView::explanation()
{
    return u"每个主题在保存和推送时都用签名密钥（bridgeKey）计算 HMAC-SHA256 签名。这把密钥由绘匣与 "
           u"Orvella晨册 "
           "共同持有、从不显示；没有它做出的签名，过不了晨册的校验。"_s;
}

void ForgeSecurityView::redraw()
{
    m_toggle->setTitle(m_showSecret ? u"隐藏签名说明"_s : u"查看签名说明"_s);
    m_explanation->setVisible(m_showSecret);
}

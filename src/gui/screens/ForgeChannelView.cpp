/*
 * Keeps a picker and a message line in step with the release channel. A choice goes to the channel
 * object, and redraw then reads both the selection and the message back from it, so the picker
 * shows what the channel holds, not what was clicked.
 */
#include "ForgeChannelView.h"

#include "core/cloud/ForgeChannel.h"
#include "gui/kit/GroupedList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ForgeChannelView::ForgeChannelView(ForgeChannel& channel, QWidget* parent)
    : QWidget(parent)
    , m_channel(channel)
{
    auto* list = new GroupedList(this);
    ListSection* section = list->addSection();
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(14, 8, 14, 8);
    auto* title = new QLabel(u"更新渠道"_s, row);
    title->setObjectName(u"rowTitle"_s);
    m_picker = new QComboBox(row);
    m_picker->setAccessibleName(title->text());
    // The second argument is the value passed to switchTo and searched for in redraw; the first is
    // only shown.
    m_picker->addItem(u"Stable · 稳定"_s, u"stable"_s);
    m_picker->addItem(u"Preview · 预览"_s, u"preview"_s);
    rowLayout->addWidget(title, 1);
    rowLayout->addWidget(m_picker);
    section->addWidget(row);

    m_message = new QLabel;
    m_message->setObjectName(u"captionSecondary"_s);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setContentsMargins(14, 8, 14, 8);
    section->addWidget(m_message);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);

    // The activated signal comes from the user's choice alone, not from setCurrentIndex, so redraw
    // cannot start a switch. The redraw after it brings the picker back in line even if the
    // channel sends no signal.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_channel.switchTo(m_picker->itemData(index).toString());
        redraw();
    });
    connect(&m_channel, &ForgeChannel::channelChanged, this, &ForgeChannelView::redraw);
    connect(&m_channel, &ForgeChannel::messageChanged, this, &ForgeChannelView::redraw);
    redraw();
}

void ForgeChannelView::redraw()
{
    // Holds back the picker's signals while the index is set from code.
    const QSignalBlocker quiet(m_picker);
    // A stored value that is neither channel selects nothing.
    m_picker->setCurrentIndex(m_picker->findData(m_channel.channel()));
    m_message->setText(m_channel.message());
    m_message->setVisible(!m_channel.message().isEmpty());
}

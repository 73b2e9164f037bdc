#include "ForgeUpdateView.h"

#include "cloud/CloudClient.h"
#include "kit/GroupedList.h"
#include "kit/UiColors.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ForgeUpdateView::ForgeUpdateView(CloudClient& cloud, QList<ReleaseNote> entries, QString status, QWidget* parent)
    : QWidget(parent)
    , m_cloud(cloud)
    , m_entries(std::move(entries))
    , m_status(std::move(status))
{
    auto* list = new GroupedList(this);
    ListSection* version = list->addSection(u"版本"_s);
    version->addRow(u"number", u"当前版本"_s)->setValue(appVersion);
    ListRow* button = version->addRow(u"arrow.triangle.2.circlepath", u"检查更新"_s);
    button->setObjectName(u"checkButton"_s);
    button->setLink(true);
    connect(button, &ListRow::clicked, this, &ForgeUpdateView::checkNow);
    m_statusRow = version->addRow({}, QString());
    m_statusRow->setObjectName(u"statusRow"_s);
    m_statusRow->setTint(UiColors::secondaryText);
    m_notes = list->addSection(u"更新日志"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    redraw();
}

void ForgeUpdateView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    check();
}

void ForgeUpdateView::check()
{
    const QUrl url = m_cloud.versionUrl();
    if (!url.isValid())
        return;
    m_cloud.get(url, this, [this](const QByteArray& bytes) { apply(bytes); });
}

void ForgeUpdateView::checkNow()
{
    check();
    m_status = u"已检查"_s;
    redraw();
}

void ForgeUpdateView::apply(const QByteArray& bytes)
{
    const std::optional<VersionInfo> info = readVersionFile(bytes);
    if (!info)
        return;
    m_entries = info->notes;
    m_status = u"云端版本 v"_s + info->announced;
    redraw();
}

void ForgeUpdateView::redraw()
{
    m_statusRow->setTitle(m_status);
    m_notes->clearRows();
    if (m_entries.isEmpty())
        m_notes->addRow({}, u"暂无更新日志"_s)->setTint(UiColors::secondaryText);
    for (const ReleaseNote& note : std::as_const(m_entries)) {
        ListRow* row = m_notes->addRow({}, u"v"_s + note.version);
        row->setObjectName(u"noteRow"_s);
        // A release without notes still has its second line, empty.
        row->setSubtitle(note.notes, true);
    }
    Q_EMIT stateChanged();
}

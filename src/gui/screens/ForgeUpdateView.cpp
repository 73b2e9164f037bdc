/*
 * Lists the running version, the state of an update check and the release notes. UpdateCheck keeps
 * that state: the constructor seeds it with the given notes and status, and its changed signal
 * makes redraw() build the rows from it again. Showing the page starts a check, so no click is
 * needed to get one.
 */
#include "ForgeUpdateView.h"

#include "gui/kit/GroupedList.h"
#include "gui/kit/UiColours.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ForgeUpdateView::ForgeUpdateView(CloudClient& cloud, QList<ReleaseNote> entries, QString status,
                                 QWidget* parent)
    : QWidget(parent)
    , m_check(cloud, {std::move(entries), std::move(status)})
{
    auto* list = new GroupedList(this);
    ListSection* version = list->addSection(u"版本"_s);
    version->addRow(u"number", u"当前版本"_s)->setValue(appVersion);
    // What `lumora --version` prints and the package carries, beside the workshop's own number.
    version->addRow({}, u"程序版本（lumora --version）"_s)->setValue(QStringLiteral(LUMORA_VERSION));
    ListRow* button = version->addRow(u"arrow.triangle.2.circlepath", u"检查更新"_s);
    button->setObjectName(u"checkButton"_s);
    button->setLink(true);
    connect(button, &ListRow::clicked, &m_check, &UpdateCheck::checkNow);
    m_statusRow = version->addRow({}, QString());
    m_statusRow->setObjectName(u"statusRow"_s);
    m_statusRow->setTint(UiColours::secondaryText);
    m_notes = list->addSection(u"更新日志"_s);
    connect(&m_check, &UpdateCheck::changed, this, &ForgeUpdateView::redraw);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    redraw();
}

// A show event also arrives when a minimised window is restored, so a check can start more than
// once in the page's life.
void ForgeUpdateView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    check();
}

void ForgeUpdateView::redraw()
{
    const UpdateState& state = m_check.state();
    m_statusRow->setTitle(state.status);
    // The note rows are rebuilt from nothing, so a pointer to one must not be kept past a redraw.
    // m_statusRow sits in the version section and stays.
    m_notes->clearRows();
    if (state.entries.isEmpty())
        m_notes->addRow({}, u"暂无更新日志"_s)->setTint(UiColours::secondaryText);
    for (const ReleaseNote& note : state.entries) {
        ListRow* row = m_notes->addRow({}, u"v"_s + note.version);
        row->setObjectName(u"noteRow"_s);
        // A release without notes still has its second line, empty.
        row->setSubtitle(note.notes, true);
    }
    // Sent once the rows are in place, so a listener finds them matching the state. The
    // constructor's own redraw() reaches no listener, since nothing can be connected yet.
    Q_EMIT stateChanged();
}

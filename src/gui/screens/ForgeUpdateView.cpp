/*
 * Shows the version, a row that checks for updates, and the release notes. The notes and status
 * given to the constructor seed the update check and are drawn at once. Showing the view or
 * clicking the row starts a check, and its changed signal leads to redraw, which takes the status
 * line and notes from the check's state.
 */
#include "ForgeUpdateView.h"

#include "gui/kit/EntryListView.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/TextLabel.h"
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
    // A click goes to checkNow, while coming on screen uses the plain check, which is why the two
    // paths stay separate.
    connect(button, &ListRow::clicked, &m_check, &UpdateCheck::checkNow);
    m_statusRow = version->addRow({}, QString());
    m_statusRow->setObjectName(u"statusRow"_s);
    m_statusRow->setTint(UiColours::secondaryText);
    ListSection* notes = list->addSection(u"更新日志"_s);
    m_noNotes = notes->addRow({}, u"暂无更新日志"_s);
    m_noNotes->setTint(UiColours::secondaryText);
    // One list view for however many notes a server sends: a widget a row held the window for
    // most of a minute at a thousand.
    m_notes = new EntryListView(true);
    m_notes->setObjectName(u"noteList"_s);
    m_notes->setAccessibleName(u"更新日志"_s);
    notes->addWidget(m_notes);
    m_more = textLabel({}, u"sectionFooter"_s);
    list->addWidget(m_more);
    // Connected after the rows exist, since redraw writes to each of them.
    connect(&m_check, &UpdateCheck::changed, this, &ForgeUpdateView::redraw);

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

void ForgeUpdateView::redraw()
{
    const UpdateState& state = m_check.state();
    m_statusRow->setTitle(state.status);
    const QList<ReleaseNote>& notes = state.entries;
    // What comes back is how many notes got no row; above zero, the footer shows it.
    const qsizetype more = m_notes->setEntries(notes.size(), [&notes](qsizetype at) {
        return EntryListView::Entry{u"v"_s + notes.at(at).version,
                                    notes.at(at).notes}; // an empty note keeps its line
    });
    // The placeholder row and the list take turns: exactly one of them is set visible.
    m_noNotes->setVisible(notes.isEmpty());
    m_notes->setVisible(!notes.isEmpty());
    m_more->setText(u"还有 %1 条更新日志未显示"_s.arg(more));
    m_more->setVisible(more > 0);
    Q_EMIT stateChanged();
}

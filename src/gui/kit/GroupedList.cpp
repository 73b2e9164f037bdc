/*
 * Builds scrolling pages out of cards of rows. GroupedList hands out sections and a section hands
 * out rows; Qt's parent tree owns them, so callers keep plain pointers for later changes. Mouse,
 * keyboard and a screen reader's press on a link row end in the same clicked() signal, which a row
 * without a link does not emit. A section watches its rows being shown and hidden, so that its
 * separators follow. Building the first row registers the factory through which Qt's accessibility
 * finds AccessibleRow.
 */
#include "GroupedList.h"

#include "ElidedLabel.h"

#include "Symbols.h"
#include "UiColours.h"

#include <QAccessibleWidget>
#include <QStyle>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A row as a screen reader is told it: an action row a button that can be pressed, an
// information row text with its value.
class AccessibleRow : public QAccessibleWidget {
public:
    explicit AccessibleRow(ListRow* row)
        : QAccessibleWidget(row, row->isLink() ? QAccessible::Button : QAccessible::StaticText)
    {
    }

    ListRow* row() const { return static_cast<ListRow*>(widget()); }

    // Asked of the row each time, because setLink() may change it after the interface was made;
    // the role given to the constructor is fixed.
    QAccessible::Role role() const override
    {
        return row()->isLink() ? QAccessible::Button : QAccessible::StaticText;
    }
    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the widget wins over the visible title.
        if (kind == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? row()->title() : widget()->accessibleName();
        if (kind == QAccessible::Description) {
            // Empty parts are left out, so a row with a value alone is read without a stray comma.
            QStringList said;
            for (const QString& part : {row()->subtitle(), row()->value()}) {
                if (!part.isEmpty())
                    said.append(part);
            }
            return said.join(u"，"_s);
        }
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        // The base class's own actions are not offered, so an information row has none.
        return row()->isLink() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && row()->isLink())
            row()->activate();
    }
};

QAccessibleInterface* rowFactory(const QString& className, QObject* object)
{
    // Qt tries the names of an object's class and then of its base classes, so a class derived
    // from ListRow arrives here too. The cast rests on that name; null leaves the object to other
    // factories.
    return className == u"ListRow"_s && object ? new AccessibleRow(static_cast<ListRow*>(object)) : nullptr;
}

void installAccessibleRows()
{
    // A static local is initialised once, so the factory is installed with the first row and later
    // rows skip it.
    static const bool installed = [] {
        QAccessible::installFactory(rowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QLabel* plainLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Without this, QLabel guesses the format, and a title that looks like HTML would be rendered
    // as such.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ListRow::ListRow(QStringView symbol, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_symbol(plainLabel(u"rowSymbol"_s, this))
    , m_title(plainLabel(u"rowTitle"_s, this))
    , m_subtitle(plainLabel(u"rowSubtitle"_s, this))
    , m_value(new ElidedLabel(u"rowValue"_s, this))
    , m_chevron(plainLabel(u"rowChevron"_s, this))
{
    installAccessibleRows();
    setObjectName(u"listRow"_s);
    // A QWidget subclass does not paint its stylesheet background without this.
    setAttribute(Qt::WA_StyledBackground);
    if (!symbol.isEmpty())
        m_symbol->setPixmap(Symbols::tinted(symbol, UiColours::purple, UiColours::purple)
                                .pixmap(20, 20, QIcon::Normal, QIcon::On));
    m_symbol->setVisible(!symbol.isEmpty());
    m_title->setText(title);
    m_title->setWordWrap(true);
    m_subtitle->setWordWrap(true);
    m_subtitle->hide();
    m_value->hide();
    m_chevron->setPixmap(
        Symbols::tinted(u"chevron.right", UiColours::separator, UiColours::separator).pixmap(14, 14));
    m_chevron->hide();

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(m_title);
    text->addWidget(m_subtitle);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(10);
    layout->addWidget(m_symbol);
    // The text column has the stretch, so spare width goes to it and pushes the value and chevron
    // to the trailing end.
    layout->addLayout(text, 1);
    layout->addWidget(m_value);
    layout->addWidget(m_chevron);
}

void ListRow::setTitle(const QString& title)
{
    m_title->setText(title);
}

void ListRow::setSubtitle(const QString& subtitle, bool keepEmptyLine)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(keepEmptyLine || !subtitle.isEmpty());
}

void ListRow::setValue(const QString& value)
{
    m_value->setFullText(value);
    m_value->setVisible(!value.isEmpty());
}

void ListRow::setLink(bool link)
{
    m_link = link;
    m_chevron->setVisible(link);
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Link rows take focus by Tab and by click; the others are skipped, as they have nothing to
    // press.
    setFocusPolicy(link ? Qt::StrongFocus : Qt::NoFocus);
}

void ListRow::setTint(const QColor& color)
{
    // The stylesheet colours it, in either look.
    const QString tint = color == UiColours::purple ? u"purple"_s
                         : color == UiColours::red  ? u"red"_s
                                                    : u"secondary"_s;
    // A style reads properties when it polishes a widget, so a changed one shows only after
    // unpolishing and polishing again. Colours other than purple and red end up as "secondary".
    m_title->setProperty("tint", tint);
    m_title->style()->unpolish(m_title);
    m_title->style()->polish(m_title);
}

void ListRow::setPicture(const QPixmap& picture)
{
    m_symbol->setPixmap(picture);
    // A null picture hides the symbol's place, and the text moves up to the margin.
    m_symbol->setVisible(!picture.isNull());
}

QString ListRow::title() const
{
    return m_title->text();
}

QString ListRow::subtitle() const
{
    return m_subtitle->text();
}

void ListRow::activate()
{
    if (m_link)
        Q_EMIT clicked();
}

QString ListRow::value() const
{
    return m_value->fullText();
}

void ListRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it. The
    // check of the position lets the user cancel by dragging off the row.
    if (m_link && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void ListRow::keyPressEvent(QKeyEvent* event)
{
    if (m_link &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT clicked();
        // The key is used up here. Others go to the base class, which ignores them, so that they
        // travel on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

ListSection::ListSection(const QString& header, const QString& footer, QWidget* parent)
    : QWidget(parent)
    , m_card(new QWidget(this))
    , m_rows(new QVBoxLayout(m_card))
{
    m_card->setObjectName(u"sectionCard"_s);
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!header.isEmpty()) {
        QLabel* label = plainLabel(u"sectionHeader"_s, this);
        label->setText(header);
        layout->addWidget(label);
    }
    layout->addWidget(m_card);
    if (!footer.isEmpty()) {
        QLabel* label = plainLabel(u"sectionFooter"_s, this);
        label->setText(footer);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}

ListRow* ListSection::addRow(QStringView symbol, const QString& title)
{
    auto* row = new ListRow(symbol, title);
    addWidget(row);
    return row;
}

void ListSection::addWidget(QWidget* row)
{
    // The first row gets no separator, which keeps m_separators one shorter than m_rowWidgets, as
    // placeSeparators() relies on.
    if (!m_rowWidgets.isEmpty()) {
        auto* separator = new QFrame(m_card);
        separator->setObjectName(u"rowSeparator"_s);
        separator->setFixedHeight(1);
        m_rows->addWidget(separator);
        m_separators.append(separator);
    }
    row->setParent(m_card);
    m_rows->addWidget(row);
    m_rowWidgets.append(row);
    // Rows are shown and hidden directly by whoever holds them; the filter is how the section
    // learns of it.
    row->installEventFilter(this);
    placeSeparators();
}

void ListSection::clearRows()
{
    // The lists are emptied before the widgets go, so an event that reaches the filter meanwhile
    // finds no dead pointers in them. Pointers that addRow() returned are invalid afterwards.
    m_rowWidgets.clear();
    m_separators.clear();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both are deleted, the widget
        // first, while the item can still name it.
        delete item->widget();
        delete item;
    }
}

bool ListSection::eventFilter(QObject* watched, QEvent* event)
{
    // These two events tell of a row's own state changing within its parent, not of the whole page
    // appearing or going away.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        placeSeparators();
    return QWidget::eventFilter(watched, event);
}

void ListSection::placeSeparators()
{
    bool shownAbove = false;
    for (qsizetype i = 0; i < m_rowWidgets.size(); ++i) {
        // isHidden() and not !isVisible(): until the page is on screen no row is visible, though
        // it may be due to show.
        const bool shown = !m_rowWidgets[i]->isHidden();
        if (i > 0)
            m_separators[i - 1]->setVisible(shown && shownAbove);
        // Remembers any shown row above, not just the nearest. With rows shown, hidden, shown, the
        // first separator hides and the second stays, so one line parts the two; with the first
        // row hidden, the second has no line above it.
        shownAbove = shownAbove || shown;
    }
}

GroupedList::GroupedList(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(u"groupedList"_s);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the rows take the keys, not the page
    setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(u"groupedContent"_s);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 12, 16, 16);
    m_column->setSpacing(22);
    // The stretch stays last in the column and takes the spare height, so that a short page keeps
    // its sections at the top.
    m_column->addStretch(1);
    // The content has its layout before it is handed over, as QScrollArea requires; the scroll
    // area then owns it.
    setWidget(content);
}

ListSection* GroupedList::addSection(const QString& header, const QString& footer)
{
    auto* section = new ListSection(header, footer);
    addWidget(section);
    return section;
}

void GroupedList::addWidget(QWidget* widget)
{
    // Before the closing stretch: the first widget finds a count of 1 and goes in at 0, the next
    // at 1, so the order of calls is the order on the page. The layout makes the widget a child of
    // the content.
    m_column->insertWidget(m_column->count() - 1, widget);
}

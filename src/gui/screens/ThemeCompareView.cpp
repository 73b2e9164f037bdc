#include "ThemeCompareView.h"

#include "core/model/OutsideText.h"

#include "core/colour/CssColour.h"
#include "core/library/PackLibrary.h"
#include "core/palette/ThemeCheck.h"
#include "core/palette/ThemeDiff.h"
#include "gui/kit/GroupedList.h"
#include "gui/kit/QtColours.h"
#include "gui/kit/TextLabel.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Before on the left, after on the right; a missing side is left empty.
QPixmap swatches(const std::optional<QString>& before, const std::optional<QString>& after, qreal ratio)
{
    // Two boxes 17 wide with a gap of 2 make up the 36. The pixmap is sized in device pixels, 72
    // by 40 at a ratio of 2, while the painting below stays in these logical units.
    const QSize size(36, 20);
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto side = [&](const std::optional<QString>& value, const QRectF& box) {
        const std::optional<CssColour> colour = value ? CssColour::parse(*value) : std::nullopt;
        // A value that does not parse as a colour leaves its side empty, just as a missing one
        // does.
        if (!colour)
            return;
        painter.setPen(QColor(0, 0, 0, 60));
        painter.setBrush(toQColor(*colour));
        // Half a pixel is taken off each edge so that the outline, centred on its path, stays
        // inside the box: 0 to 17 becomes 0.5 to 16.5.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    };
    side(before, QRectF(0, 0, 17, 20));
    side(after, QRectF(19, 0, 17, 20));
    return picture;
}

QString themeLabel(const StoredPack& pack)
{
    const QString name = pack.name();
    const QString author = pack.author();
    return author.isEmpty() ? name : u"%1（%2）"_s.arg(name, author);
}

// The themes to compare with, each labelled only when the box draws or reads its row: a box of
// 50,000 items added one by one took the better part of a second to open.
class ThemeChoices final : public QAbstractListModel {
public:
    ThemeChoices(ThemeList packs, QList<qsizetype> places, QObject* parent)
        : QAbstractListModel(parent)
        , m_packs(std::move(packs))
        , m_places(std::move(places))
    {
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(m_places.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_places.size())
            return {};
        const QString label = themeLabel(m_packs.stored(m_places.at(index.row())));
        // The list opens as wide as its widest row: a long name is cut there, and read whole.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return OutsideText::excerpt(label, 40);
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return label;
        return {};
    }

private:
    ThemeList m_packs; // as the sheet opened on it
    QList<qsizetype> m_places;
};

} // namespace

ThemeCompareView::ThemeCompareView(PackLibrary& lib, ThemePack pack, QWidget* parent)
    : SheetDialog(u"比较 · "_s + pack.name, parent)
    , m_lib(lib)
    , m_pack(std::move(pack))
{
    connect(addTrailingButton(u"完成"_s), &QPushButton::clicked, this, &QDialog::accept);
    auto* list = new GroupedList(this);

    auto* choice = new QWidget(list);
    auto* row = new QHBoxLayout(choice);
    row->setContentsMargins(16, 12, 16, 0);
    auto* with = new QLabel(u"与"_s, choice);
    m_other = new QComboBox(choice);
    m_other->setObjectName(u"themeChoice"_s); // a list of some rows, not a menu of every theme
    m_other->setAccessibleName(u"比较的主题"_s);
    // Names may be of any length: the box takes the width it is given, the list shows them whole.
    m_other->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_other->setMinimumContentsLength(8);
    with->setBuddy(m_other);
    row->addWidget(with);
    row->addWidget(m_other, 1);
    list->addWidget(choice);
    const ThemeList& packs = m_lib.packs();
    const size_t ownHash = ThemeList::idHash(m_pack.id);
    for (qsizetype place = 0; place < packs.size(); ++place) {
        // Ids name one theme each: the others are listed without reading every one of them.
        if (packs.idHashAt(place) == ownHash && packs.idAt(place) == m_pack.id)
            continue;
        m_places.append(place);
    }
    m_other->setModel(new ThemeChoices(packs, m_places, m_other));
    if (auto* rows = qobject_cast<QListView*>(m_other->view()))
        rows->setUniformItemSizes(true); // laid out without asking each row its size

    m_summary = textLabel({}, u"subheadlineSecondary"_s);
    m_summary->setContentsMargins(16, 4, 16, 0);
    m_summary->setWordWrap(true);
    list->addWidget(m_summary);
    m_sections = {list->addSection(u"浅色"_s), list->addSection(u"深色"_s), list->addSection(u"其他"_s)};
    setContent(list);
    resize(std::min(width(), 560), height());

    connect(m_other, &QComboBox::currentIndexChanged, this, &ThemeCompareView::redraw);
    redraw();
}

QString ThemeCompareView::summary() const
{
    return m_summary->text();
}

void ThemeCompareView::redraw()
{
    // Sections start hidden and are shown again with their first row, so a mode without
    // differences leaves no bare header.
    for (ListSection* section : std::as_const(m_sections)) {
        section->clearRows();
        section->hide();
    }
    m_shown.clear();
    const int chosen = m_other->currentIndex();
    // The index is -1 when the box is empty. The places date from the constructor, so one that
    // lies past the end of a library that has since shrunk is caught here, before it is used.
    if (chosen < 0 || m_places.value(chosen) >= m_lib.packs().size()) {
        m_summary->setText(u"主题库中没有其他主题可以比较。"_s);
        return;
    }
    const ThemePack& other = m_lib.packs().at(m_places.at(chosen));
    const ThemeDiff::Result result = ThemeDiff::compare(m_pack, other);
    const QStringList lines = ThemeDiff::lines(result);
    m_summary->setText(
        result.equal()
            ? u"两个主题完全相同。"_s
            : u"左边是「%1」，右边是「%2」；共 %3 处不同。"_s.arg(m_pack.name, other.name).arg(lines.size()));
    // The same lines as the command line's, each in its mode's section without the mode's name.
    qsizetype line = 0;
    for (const Appearance mode : {Appearance::Light, Appearance::Dark}) {
        // The mode's number is the index, so Light and Dark must be 0 and 1, in the order the
        // sections were added.
        ListSection* section = m_sections.at(int(mode));
        const QString prefix = ThemeCheck::modeName(mode) + u"："_s;
        for (const ThemeDiff::Variable& change : result.variables) {
            if (change.mode != mode)
                continue;
            // The section header already names the mode, so "浅色：--ink …" loses its first three
            // characters here. m_shown keeps the whole line.
            ListRow* row = section->addRow({}, lines.at(line).sliced(prefix.size()));
            row->setPicture(swatches(change.before, change.after, devicePixelRatioF()));
            m_shown.append(lines.at(line++));
            section->show();
        }
        for (const ThemeDiff::Verdict& verdict : result.verdicts) {
            if (verdict.mode != mode)
                continue;
            section->addRow(u"circle.lefthalf.filled", lines.at(line).sliced(prefix.size()));
            m_shown.append(lines.at(line++));
            section->show();
        }
    }
    // Lines left over after both modes belong to no mode and go to the third section unshortened.
    for (; line < lines.size(); ++line) {
        m_sections.at(2)->addRow({}, lines.at(line));
        m_shown.append(lines.at(line));
        m_sections.at(2)->show();
    }
}

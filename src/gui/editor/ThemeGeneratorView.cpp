/*
 * Turns one seed colour into a light and a dark palette and shows both as pages with their
 * contrast. Typing, the picker, picture swatches and variations all go through setSeed, which
 * brings field and picker in line and calls regenerate. That fills m_generated, the contrast panel
 * and the warning at once, and leaves the page load to the m_settle timer. The constructor must
 * build the widgets before its first setSeed, which writes to them; arrange then puts the picker
 * in the sheet or makes it a window, by width. Pictures are read on a pool thread, and only the
 * latest read counts.
 */
#include "ThemeGeneratorView.h"
#include "core/base/ThreadHandover.h"

#include "ContrastPanel.h"
#include "PreviewPair.h"
#include "gui/desktop/PictureFile.h"
#include "gui/kit/QtColours.h"
#include "gui/kit/ScrollPage.h"
#include "gui/kit/WideLayout.h"

#include "gui/kit/AccessibleWidgets.h"
#include <QApplication>
#include <QCheckBox>

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel* mutedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text, since the picture note shows a file name, whose characters must not be read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(u"captionSecondary"_s);
    return label;
}

QString pickPicture(QWidget* parent)
{
    // Gives an empty string when the dialog is cancelled, which choosePicture takes as nothing to
    // do.
    return QFileDialog::getOpenFileName(parent, u"选择图片"_s, QString(),
                                        u"图片 (*.png *.jpg *.jpeg *.webp *.gif *.bmp);;所有文件 (*)"_s);
}

// A rounded square of the colour, edged so that a white one shows on a white sheet.
QIcon swatchIcon(const QColor& colour, qreal scale)
{
    // Sized in device pixels but drawn in logical ones: at scale 2 the pixmap is 56 by 56, while
    // the painter still works on 28 by 28.
    QPixmap pixmap(QSize(28, 28) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(colour);
    // The half-unit inset keeps the 1-wide outline whole: centred on 0.5 and 27.5, it covers 0 to
    // 1 and 27 to 28, so nothing is cut off at the edge.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 27, 27), 6, 6);
    return QIcon(pixmap);
}

// Only the two palettes are filled in; the rest of the pack stays at its defaults, which is enough
// for the preview pages.
ThemePack themeOf(const ThemeGenerator::Result& result)
{
    ThemePack pack;
    pack.light = result.light;
    pack.dark = result.dark;
    return pack;
}

} // namespace

ThemeGeneratorView::ThemeGeneratorView(const CssColour& seed, QWidget* parent)
    : SheetDialog(u"从主色生成"_s, parent)
    , m_pickFile(pickPicture)
{
    connect(addLeadingButton(u"取消"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(addTrailingButton(u"使用"_s), &QPushButton::clicked, this, &QDialog::accept);

    auto* content = new QWidget;
    m_sides = new QHBoxLayout(content);
    m_sides->setContentsMargins(16, 12, 16, 16);
    m_sides->setSpacing(24);

    m_sides->addWidget(buildControls(content), 1);
    m_sides->addWidget(buildPreviewColumn(content), 2);

    setContent(scrollPage(content, this));

    // The pages load again once the picker rests; the numbers follow at once.
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    // Each start begins the wait again: with changes at 0, 100 and 200 ms, the pages load once, at
    // about 350 ms, with the palettes of the last change.
    m_settle->setInterval(150);
    connect(m_settle, &QTimer::timeout, this, [this] { m_pages->showTheme(themeOf(m_generated)); });

    connect(m_seedField, &QLineEdit::textEdited, this, &ThemeGeneratorView::seedTyped);
    connect(m_picker, &QColorDialog::currentColorChanged, this, [this](const QColor& colour) {
        // Compared as hex, so that the picker reporting the seed it was just given, as when the
        // button below opens it, does not count as a new seed and start the variations anew.
        if (colour.isValid() && fromQColor(colour).hex() != m_seed.hex())
            setSeed(fromQColor(colour));
    });
    connect(m_pickButton, &QPushButton::clicked, this, [this] {
        // Kept before the picker opens, because the seed follows every colour tried in it and
        // m_seed no longer holds the old one by the time of a cancel.
        m_beforePicking = m_seed;
        m_picker->setOptions(QColorDialog::DontUseNativeDialog); // its own buttons when on its own
        m_picker->setCurrentColor(toQColor(m_seed));
        m_picker->open();
    });
    connect(m_picker, &QDialog::finished, this, [this](int result) {
        // Not a window means the picker sits in the sheet. Closing has hidden it, so it is shown
        // again, and Esc is passed on to the sheet. On its own, a cancel puts the old seed back,
        // while accepting needs nothing, as the seed already followed.
        if (!m_picker->isWindow()) {
            // In the sheet a dialog's keys would close just the picker: Esc is the sheet's.
            m_picker->show();
            if (result == QDialog::Rejected)
                reject();
        } else if (result == QDialog::Rejected) {
            setSeed(m_beforePicking);
        }
    });
    connect(m_keepSeed, &QCheckBox::toggled, this, &ThemeGeneratorView::regenerate);

    // In a dialog, Enter presses a default or auto-default button, so Enter in the seed field
    // could accept the sheet or open a picker. This reaches the buttons that exist now; the
    // picture swatches, made later, turn it off themselves.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    // The seed is made opaque, as seedTyped does too. This first call also fills the field, the
    // swatch, the contrast panel and m_generated, so generated() is valid from the start.
    setSeed(CssColour{seed.red, seed.green, seed.blue, 1});
    arrange();
}

// The seed field with its swatch and picker button, the options, and what the targets are.
QWidget* ThemeGeneratorView::buildControls(QWidget* content)
{
    auto* controls = new QWidget(content);
    // The order of rows matters to arrange, which inserts the picker at index 2: the seed row is 0
    // and the problem label 1, so the picker lands right below them. A row added above must move
    // that index.
    m_controls = new QVBoxLayout(controls);
    m_controls->setContentsMargins(0, 0, 0, 0);
    m_controls->setSpacing(12);
    auto* seedRow = new QHBoxLayout;
    auto* seedCaption = new QLabel(u"主色"_s, controls);
    seedCaption->setObjectName(u"subheadline"_s);
    m_seedField = new QLineEdit(controls);
    m_seedField->setAccessibleName(u"主色"_s);
    m_seedField->setPlaceholderText(u"#3A6FE0、oklch(0.6 0.15 260)…"_s);
    seedCaption->setBuddy(m_seedField);
    m_seedSwatch = new QLabel(controls);
    m_seedSwatch->setFixedSize(28, 28);
    m_pickButton = new QPushButton(u"选取颜色…"_s, controls);
    m_pickButton->setObjectName(u"borderedButton"_s);
    seedRow->addWidget(seedCaption);
    seedRow->addWidget(m_seedField, 1);
    seedRow->addWidget(m_seedSwatch);
    seedRow->addWidget(m_pickButton);
    m_controls->addLayout(seedRow);
    m_seedProblem = new QLabel(controls);
    m_seedProblem->setTextFormat(Qt::PlainText);
    m_seedProblem->setObjectName(u"problemText"_s);
    m_seedProblem->hide();
    m_controls->addWidget(m_seedProblem);

    // One picker: in the sheet when it is wide, a window of its own when not.
    m_picker = new QColorDialog(controls);
    m_picker->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
    // Qt's own grids of colours carry no name: the basic ones come first, then the custom ones.
    QList<QWidget*> wells;
    // The grids' class is private to Qt, so they are found by its name; if none is found, the loop
    // below does nothing.
    for (QWidget* child : m_picker->findChildren<QWidget*>()) {
        if (child->inherits("QWellArray"))
            wells.append(child);
    }
    for (qsizetype at = 0; at < wells.size(); ++at) {
        AccessibleWidgets::setRole(wells[at], QAccessible::Table);
        wells[at]->setAccessibleName(at == 0 ? u"基本颜色"_s : u"自定义颜色"_s);
    }
    m_picker->setWindowTitle(u"选取主色"_s);

    // A picture's colours, to choose the seed from.
    auto* pictureRow = new QHBoxLayout;
    auto* fromPicture = new QPushButton(u"从图片取色…"_s, controls);
    fromPicture->setObjectName(u"borderedButton"_s);
    fromPicture->setToolTip(u"从一张图片（壁纸、封面）中找出主要的颜色，选一个作主色"_s);
    connect(fromPicture, &QPushButton::clicked, this, &ThemeGeneratorView::choosePicture);
    pictureRow->addWidget(fromPicture);
    m_swatchRow = new QHBoxLayout;
    m_swatchRow->setSpacing(6);
    pictureRow->addLayout(m_swatchRow);
    pictureRow->addStretch(1);
    m_controls->addLayout(pictureRow);
    m_pictureNote = mutedLabel({}, controls);
    m_pictureNote->hide();
    m_controls->addWidget(m_pictureNote);

    m_keepSeed = new QCheckBox(u"把主色原样用作 --blue"_s, controls);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(m_keepSeed);
    optionRow->addStretch(1);
    auto* another = new QPushButton(u"再来一个"_s, controls);
    another->setObjectName(u"borderedButton"_s);
    another->setToolTip(u"换一个色相或鲜艳度相近的主色，对比度目标不变"_s);
    connect(another, &QPushButton::clicked, this, &ThemeGeneratorView::nextVariation);
    optionRow->addWidget(another);
    m_controls->addLayout(optionRow);
    m_unmet = new QLabel(controls);
    m_unmet->setTextFormat(Qt::PlainText);
    m_unmet->setWordWrap(true);
    m_unmet->setObjectName(u"warningText"_s);
    m_unmet->hide();
    m_controls->addWidget(m_unmet);
    m_controls->addWidget(
        mutedLabel(u"浅色和深色两套配色都由主色生成：色相用在 --blue 和 "
                   u"--soft2，背景与线条带一点主色；正文与背景、卡片的"
                   u"对比度至少 7:1，标签白字至少 4.5:1，标题至少 3:1，能做到时 4.5:1，次要文字至少 4.5:1，"
                   u"并尽量让色觉异常的读者看来也达标。"
                   u"“使用”只改这些变量的值，其他行保持原样，可以撤销。"_s,
                   controls));
    m_controls->addStretch(1);
    return controls;
}

// Both pages as the generated palettes style them, and their contrast.
QWidget* ThemeGeneratorView::buildPreviewColumn(QWidget* content)
{
    m_previewColumn = new QWidget(content);
    auto* previewColumn = new QVBoxLayout(m_previewColumn);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(12);
    // Starts with an empty pack; the first generated palettes arrive when the timer started by the
    // constructor's setSeed runs out.
    m_pages = new PreviewPair({}, 300, m_previewColumn);
    previewColumn->addWidget(m_pages, 1);
    m_contrast = new ContrastPanel(m_previewColumn);
    previewColumn->addWidget(m_contrast);
    return m_previewColumn;
}

// Every change of seed passes here. Unless it is a variation, the seed becomes the new base and
// the count returns to 0; this also holds for the seed put back after a cancelled pick.
void ThemeGeneratorView::setSeed(const CssColour& seed, bool typed, bool variation)
{
    m_seed = seed;
    if (!variation) {
        m_variationBase = seed;
        m_variation = 0;
    }
    if (!typed) // what is being typed stays as typed
        m_seedField->setText(ThemeGenerator::seedText(seed));
    m_seedProblem->hide();
    if (m_picker->currentColor() != toQColor(seed)) {
        // Without the blocker, currentColorChanged would call setSeed again, as neither typed nor
        // a variation: the typed text would be rewritten and the variation count lost.
        const QSignalBlocker quiet(m_picker);
        // Qt's picker takes the focus when the colour is one of its basic ones (#00f, say):
        // typing goes on where it was.
        QWidget* focused = QApplication::focusWidget();
        m_picker->setCurrentColor(toQColor(seed));
        if (focused && QApplication::focusWidget() != focused &&
            m_picker->isAncestorOf(QApplication::focusWidget()))
            focused->setFocus();
    }
    regenerate();
}

void ThemeGeneratorView::seedTyped()
{
    // Connected to textEdited, which setText does not emit, so setSeed writing the field does not
    // come back here. Text that is no colour only shows the problem; the seed and palettes stay as
    // they last were. Any alpha typed is replaced by 1.
    const std::optional<CssColour> colour = CssColour::parse(m_seedField->text());
    if (!colour) {
        m_seedProblem->setText(m_seedField->text().trimmed().isEmpty()
                                   ? u"请输入一个颜色"_s
                                   : u"“%1”不是颜色"_s.arg(m_seedField->text().trimmed()));
        m_seedProblem->show();
        return;
    }
    setSeed(CssColour{colour->red, colour->green, colour->blue, 1}, true);
}

void ThemeGeneratorView::regenerate()
{
    // The result is replaced at once, not after the timer, so accepting the sheet within the 150
    // ms still hands over the palettes of the current seed.
    m_generated = ThemeGenerator::generate(m_seed, m_keepSeed->isChecked());
    QPixmap swatch(m_seedSwatch->size() * devicePixelRatioF());
    swatch.setDevicePixelRatio(devicePixelRatioF());
    swatch.fill(toQColor(m_seed));
    m_seedSwatch->setPixmap(swatch);
    m_contrast->setPalettes(m_generated.light, m_generated.dark);
    m_unmet->setText(u"主色原样用作 --blue 时未达标：\n"_s + m_generated.unmet.join(u'\n'));
    // The text has its heading even with an empty list, so visibility is what tells whether
    // anything is unmet; unmetText relies on that.
    m_unmet->setVisible(!m_generated.unmet.isEmpty());
    m_settle->start();
}

void ThemeGeneratorView::nextVariation()
{
    m_keepSeed->setChecked(false); // a variation is not the seed itself
    // Counted from the base, not from the seed shown: from base A, two presses give
    // variationSeed(A, 1) and then variationSeed(A, 2), so the steps do not drift away from A.
    setSeed(ThemeGenerator::variationSeed(m_variationBase, ++m_variation), false, true);
}

void ThemeGeneratorView::choosePicture()
{
    const QString file = m_pickFile(this);
    if (file.isEmpty())
        return;
    m_pictureNote->setText(u"正在读取图片…"_s);
    m_pictureNote->show();
    // Raised only after a file is chosen, so a cancelled dialog leaves a running read valid. If
    // read 1 lands after read 2 was started, 1 no longer equals m_pictureRead and its seeds are
    // dropped.
    const quint64 read = ++m_pictureRead;
    // A large picture takes a moment to decode: not on the window's thread.
    QThreadPool::globalInstance()->start([view = QPointer(this), file, read] {
        Result<QList<PictureColours::Seed>> seeds = PictureFile::seeds(file);
        // Posted to qApp because the sheet may be gone by then. The worker only carries the
        // QPointer along; it is tested and used in the posted function.
        ThreadHandover::post(qApp, [view, file, read, seeds = std::move(seeds)] {
            if (view && read == view->m_pictureRead)
                view->showPictureSeeds(file, seeds);
        });
    });
}

void ThemeGeneratorView::showPictureSeeds(const QString& file,
                                          const Result<QList<PictureColours::Seed>>& seeds)
{
    // Deleting a button also takes it out of m_swatchRow. The old swatches go even when the new
    // picture could not be read, so those shown never belong to another file than the note names.
    for (QPushButton* swatch : std::as_const(m_swatches))
        delete swatch;
    m_swatches.clear();
    if (!seeds) {
        m_pictureNote->setText(seeds.text);
        return;
    }
    m_pictureNote->setText(u"%1 中的颜色，按覆盖面和鲜明程度排列："_s.arg(QFileInfo(file).fileName()));
    for (const PictureColours::Seed& seed : *seeds) {
        auto* swatch = new QPushButton(m_pictureNote->parentWidget());
        swatch->setObjectName(u"pictureSwatch"_s);
        swatch->setCheckable(true);
        swatch->setAutoDefault(false);
        swatch->setFixedSize(38, 38);
        const QString hex = ThemeGenerator::seedText(seed.colour);
        // The share is a fraction shown as a whole percentage: 0.256 reads as 26%.
        swatch->setAccessibleName(u"%1，约占 %2%"_s.arg(hex).arg(qRound(seed.share * 100)));
        swatch->setToolTip(swatch->accessibleName());
        swatch->setIcon(swatchIcon(toQColor(seed.colour), devicePixelRatioF()));
        swatch->setIconSize(QSize(28, 28));
        connect(swatch, &QPushButton::clicked, this, [this, swatch, colour = seed.colour] {
            // Acts as an exclusive group: a click on the checked swatch would uncheck it, and this
            // loop checks it again. setChecked does not emit clicked, so the handler does not run
            // itself again.
            for (QPushButton* other : std::as_const(m_swatches))
                other->setChecked(other == swatch);
            setSeed(colour);
        });
        m_swatchRow->addWidget(swatch);
        m_swatches.append(swatch);
    }
    // The click runs the handler right away, so it comes after the list is complete: the handler
    // goes through m_swatches to set the checks, then makes the first colour the seed.
    m_swatches.constFirst()->click();
}

QString ThemeGeneratorView::pictureText() const
{
    // isHidden tells only whether the label itself was hidden, so the text is available even while
    // the sheet is not on screen.
    return m_pictureNote->isHidden() ? QString() : m_pictureNote->text();
}

MiniBoardWebView* ThemeGeneratorView::preview(Appearance appearance) const
{
    return m_pages->page(appearance);
}

QString ThemeGeneratorView::unmetText() const
{
    return m_unmet->isHidden() ? QString() : m_unmet->text();
}

void ThemeGeneratorView::resizeEvent(QResizeEvent* event)
{
    SheetDialog::resizeEvent(event);
    arrange();
}

void ThemeGeneratorView::arrange()
{
    const bool wide = WideLayout::isWide(this);
    // Called on each resize, but works only on the first call or when the width changes sides;
    // otherwise an open picker would be hidden and rebuilt while the user drags the edge.
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    m_sides->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_sides->setStretch(0, wide ? 1 : 0); // stacked, the pages take what the controls leave
    m_pickButton->setVisible(!wide);
    if (wide) {
        // Closed while it is still a window: the finished handler looks at isWindow, and here it
        // finds an accepted window and leaves the seed alone.
        if (m_picker->isVisible() && m_picker->isWindow())
            static_cast<QDialog*>(m_picker)->accept(); // what it shows is kept
        m_picker->setWindowFlags(Qt::Widget);
        m_picker->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
        m_controls->insertWidget(2, m_picker);
        // Changing the window flags hides a widget, so it has to be shown again.
        m_picker->show();
    } else {
        m_controls->removeWidget(m_picker);
        m_picker->hide();
        // Made a window again but left hidden; the pick button, visible only in the narrow layout,
        // opens it.
        m_picker->setWindowFlags(Qt::Dialog);
    }
}

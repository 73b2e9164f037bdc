#include "ThemeGeneratorView.h"

#include "ContrastPanel.h"
#include "PreviewPair.h"
#include "gui/kit/QtColours.h"
#include "gui/kit/ScrollPage.h"
#include "gui/kit/WideLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel* mutedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(u"captionSecondary"_s);
    return label;
}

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
    m_settle->setInterval(150);
    connect(m_settle, &QTimer::timeout, this, [this] { m_pages->showTheme(themeOf(m_generated)); });

    connect(m_seedField, &QLineEdit::textEdited, this, &ThemeGeneratorView::seedTyped);
    connect(m_picker, &QColorDialog::currentColorChanged, this, [this](const QColor& colour) {
        if (colour.isValid() && fromQColor(colour).hex() != m_seed.hex())
            setSeed(fromQColor(colour));
    });
    connect(m_pickButton, &QPushButton::clicked, this, [this] {
        m_beforePicking = m_seed;
        m_picker->setOptions(QColorDialog::DontUseNativeDialog); // its own buttons when on its own
        m_picker->setCurrentColor(toQColor(m_seed));
        m_picker->open();
    });
    connect(m_picker, &QDialog::finished, this, [this](int result) {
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

    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    setSeed(CssColour{seed.red, seed.green, seed.blue, 1});
    arrange();
}

// The seed field with its swatch and picker button, the options, and what the targets are.
QWidget* ThemeGeneratorView::buildControls(QWidget* content)
{
    auto* controls = new QWidget(content);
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
    m_picker->setWindowTitle(u"选取主色"_s);

    m_keepSeed = new QCheckBox(u"把主色原样用作 --blue"_s, controls);
    m_controls->addWidget(m_keepSeed);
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
    m_pages = new PreviewPair({}, 300, m_previewColumn);
    previewColumn->addWidget(m_pages, 1);
    m_contrast = new ContrastPanel(m_previewColumn);
    previewColumn->addWidget(m_contrast);
    return m_previewColumn;
}

void ThemeGeneratorView::setSeed(const CssColour& seed, bool typed)
{
    m_seed = seed;
    if (!typed) // what is being typed stays as typed
        m_seedField->setText(ThemeGenerator::seedText(seed));
    m_seedProblem->hide();
    if (m_picker->currentColor() != toQColor(seed)) {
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
    m_generated = ThemeGenerator::generate(m_seed, m_keepSeed->isChecked());
    QPixmap swatch(m_seedSwatch->size() * devicePixelRatioF());
    swatch.setDevicePixelRatio(devicePixelRatioF());
    swatch.fill(toQColor(m_seed));
    m_seedSwatch->setPixmap(swatch);
    m_contrast->setPalettes(m_generated.light, m_generated.dark);
    m_unmet->setText(u"主色原样用作 --blue 时未达标：\n"_s + m_generated.unmet.join(u'\n'));
    m_unmet->setVisible(!m_generated.unmet.isEmpty());
    m_settle->start();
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
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    m_sides->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_sides->setStretch(0, wide ? 1 : 0); // stacked, the pages take what the controls leave
    m_pickButton->setVisible(!wide);
    if (wide) {
        if (m_picker->isVisible() && m_picker->isWindow())
            static_cast<QDialog*>(m_picker)->accept(); // what it shows is kept
        m_picker->setWindowFlags(Qt::Widget);
        m_picker->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
        m_controls->insertWidget(2, m_picker);
        m_picker->show();
    } else {
        m_controls->removeWidget(m_picker);
        m_picker->hide();
        m_picker->setWindowFlags(Qt::Dialog);
    }
}

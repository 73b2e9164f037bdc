/*
 * Edits one theme as text in a sheet: its names, a light and a dark palette, and extra CSS. Each
 * change of a palette's text is parsed at once, and the contrast panel and the completion button
 * follow from that parse, while the live preview of a wide sheet waits for a pause in typing. The
 * widgets hold the state: draft() reads them afresh for the change check, the previews and saving.
 * The tools that write palettes (completion, generator, contrast fixes) edit the text through a
 * cursor, so their work passes through the same signals as typing and can be undone.
 */
#include "PackEditorView.h"

#include "ContrastPanel.h"
#include "PaletteEditor.h"
#include "PreviewPair.h"
#include "ThemeGeneratorView.h"
#include "ThemePreviewView.h"
#include "core/library/PackLibrary.h"
#include "core/model/OutsideText.h"
#include "core/model/ThemeLimits.h"
#include "core/palette/ContrastFix.h"
#include "core/palette/ModeCompletion.h"
#include "core/palette/PaletteReferences.h"
#include "core/palette/PaletteText.h"
#include "gui/kit/SaveFailure.h"
#include "gui/kit/ScrollPage.h"
#include "gui/kit/SegmentedControl.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/UiColours.h"
#include "gui/kit/WideLayout.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// `Editor` is QPlainTextEdit or a class derived from it that can be built from a text and a
// parent. Lines are not wrapped, so one declaration stays on one line, and Tab moves on to the
// next field instead of typing a tab, which would hold keyboard users in the editor.
template <typename Editor = QPlainTextEdit>
Editor* codeEditor(const QString& text, int minimumHeight, qreal pointSize, QWidget* parent)
{
    auto* editor = new Editor(text, parent);
    editor->setObjectName(u"codeEditor"_s);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(pointSize);
    editor->setFont(mono);
    editor->setMinimumHeight(minimumHeight);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setTabChangesFocus(true);
    return editor;
}

// A caption over an editor: a small symbol and the text.
QWidget* blockLabel(QStringView symbol, QLabel* text, QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* icon = new QLabel(block);
    icon->setPixmap(Symbols::tinted(symbol, UiColours::secondaryText, UiColours::secondaryText)
                        .pixmap(16, 16, QIcon::Normal, QIcon::On));
    // The block takes the label over, so callers may pass one made without a parent and still keep
    // a pointer to it, as m_paletteLabel does to change its text later.
    text->setParent(block);
    text->setObjectName(u"blockLabel"_s);
    text->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    return block;
}

// Bounded before the text goes in: a line edit lays out all it holds, and a theme from an older
// library may carry megabytes where a few thousand characters are allowed now.
QLineEdit* field(const QString& placeholder, const QString& text, qsizetype maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(int(maxLength));
    edit->setText(OutsideText::cut(text, maxLength));
    edit->setPlaceholderText(placeholder);
    // A placeholder is gone once there is text; a screen reader keeps the name.
    edit->setAccessibleName(placeholder);
    return edit;
}

} // namespace

PackEditorView::PackEditorView(PackLibrary& lib, const std::optional<ThemePack>& theme, QWidget* parent)
    : SheetDialog(u"编辑主题"_s, parent)
    , m_lib(lib)
{
    // Without a theme the draft starts under a new id from the library. draft() later begins with
    // this pack and overwrites what has a field here, so whatever has none is carried through
    // unchanged to saving.
    const ThemeDraft start = theme ? ThemeDraft::forTheme(*theme) : ThemeDraft::forNewTheme(lib.newThemeId());
    m_pack = start.pack;
    connect(addLeadingButton(u"取消"_s), &QPushButton::clicked, this, &PackEditorView::reject);
    connect(addTrailingButton(u"保存"_s), &QPushButton::clicked, this, &PackEditorView::save);
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &PackEditorView::save);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(16);
    column->setContentsMargins(16, 12, 16, 16);
    m_name = field(u"主题名"_s, m_pack.name, ThemeLimits::nameLength, content);
    m_author = field(u"作者"_s, m_pack.author, ThemeLimits::nameLength, content);
    m_description = field(u"简介"_s, m_pack.packDescription, ThemeLimits::descriptionLength, content);
    column->addWidget(m_name);
    column->addWidget(m_author);
    column->addWidget(m_description);

    addPalettes(column, content, start);
    addContrastBlock(column, content);
    // Kept for arrange(), which puts the contrast block back into this column when the sheet turns
    // narrow.
    m_column = column;

    column->addWidget(blockLabel(u"chevron.left.forwardslash.chevron.right",
                                 new QLabel(u"额外 CSS（可选，应用于两种形态）"_s), content));
    m_extraCSS = codeEditor(m_pack.extraCSS, 80, 10, content);
    m_extraCSS->setAccessibleName(u"额外 CSS"_s);
    column->addWidget(m_extraCSS);

    auto* preview =
        new QPushButton(Symbols::tinted(u"eye", Qt::white, Qt::white), u"实时预览（明暗切换）"_s, content);
    preview->setObjectName(u"prominentButton"_s);
    connect(preview, &QPushButton::clicked, this, &PackEditorView::openPreview);
    column->addWidget(preview);
    column->addStretch();

    QScrollArea* scroll = scrollPage(content, this);
    auto* sides = new QWidget(this);
    m_sides = new QHBoxLayout(sides);
    m_sides->setContentsMargins(0, 0, 0, 0);
    m_sides->setSpacing(0);
    m_sides->addWidget(scroll, 1);
    setContent(sides);

    // Typing goes on undisturbed: the preview follows once the keys rest.
    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    // Starting a running timer sets it back to the full interval: keys at 0, 100 and 200 ms give
    // one update, at 500 ms.
    m_typing->setInterval(300);
    connect(m_typing, &QTimer::timeout, this, &PackEditorView::updateLivePreview);
    const auto typed = [this] {
        // While the sheet is narrow no preview is on show to update; arrange() catches up when it
        // turns wide again.
        if (m_wide)
            m_typing->start();
    };
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (QPlainTextEdit* text :
         {static_cast<QPlainTextEdit*>(m_lightText), static_cast<QPlainTextEdit*>(m_darkText), m_extraCSS})
        connect(text, &QPlainTextEdit::textChanged, this, typed);

    // The index is cast straight to Appearance, so the order of the switch's segments, like that
    // of the pages in m_palettes, must stay that of the enum: light, then dark.
    connect(m_switch, &SegmentedControl::currentChanged, this,
            [this](int index) { setAppearance(Appearance(index)); });
    // Called outright, as the palette's caption and the completion button have no text until this
    // sets it.
    setAppearance(Appearance::Light);
    // Read back from the widgets rather than taken from `start`: a name that field() cut to its
    // limit would otherwise count as a change the user never made. It has to come after every
    // widget is filled.
    m_start = draft();

    // Enter in a one-line field goes no further: saving is the bar's button or Ctrl+S.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // A push button in a dialog is auto-default from the start, and Enter in a line edit would
        // press one. The loop finds the buttons that exist by now, so one added to the constructor
        // belongs above it.
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    // Opened, the sheet is for typing: the name first, not a button of the bar.
    m_name->setFocus();
}

// The light/dark switch, the two palettes' texts, and the generator's button under them.
void PackEditorView::addPalettes(QVBoxLayout* column, QWidget* content, const ThemeDraft& start)
{
    m_switch = new SegmentedControl({u"浅色 Light"_s, u"深色 Dark"_s}, content);
    m_switch->setAccessibleName(u"形态"_s);
    column->addWidget(m_switch);

    m_paletteLabel = new QLabel;
    column->addWidget(blockLabel(u"paintbrush", m_paletteLabel, content));
    m_palettes = new QStackedWidget(content);
    m_lightText = codeEditor<PaletteEditor>(start.lightText, 200, 12, m_palettes);
    m_darkText = codeEditor<PaletteEditor>(start.darkText, 200, 12, m_palettes);
    m_lightText->setAccessibleName(u"浅色配色"_s);
    m_darkText->setAccessibleName(u"深色配色"_s);
    m_palettes->addWidget(m_lightText);
    m_palettes->addWidget(m_darkText);
    column->addWidget(m_palettes);
    // Each text is read once a key, here, for all that follows it: a palette of thousands of
    // lines read again for each would hold every key.
    m_parsedLight = PaletteText::parsePalette(m_lightText->toPlainText());
    m_parsedDark = PaletteText::parsePalette(m_darkText->toPlainText());
    // These two connections come before the others on the same texts because Qt calls slots in the
    // order they were connected: offerCompletion and updateContrast then find the parse of the
    // text as it now stands. A listener connected earlier would work with the parse from one
    // change before.
    connect(m_lightText, &QPlainTextEdit::textChanged, this,
            [this] { m_parsedLight = PaletteText::parsePalette(m_lightText->toPlainText()); });
    connect(m_darkText, &QPlainTextEdit::textChanged, this,
            [this] { m_parsedDark = PaletteText::parsePalette(m_darkText->toPlainText()); });
    auto* generate =
        new QPushButton(Symbols::tinted(u"paintpalette.fill", UiColours::purple, UiColours::purple),
                        u"从主色生成…"_s, content);
    generate->setObjectName(u"borderedButton"_s);
    generate->setToolTip(u"由一个颜色生成浅色和深色两套对比度达标的配色"_s);
    connect(generate, &QPushButton::clicked, this, &PackEditorView::openGenerator);
    m_complete = new QPushButton(
        Symbols::tinted(u"circle.lefthalf.filled", UiColours::purple, UiColours::purple), QString(), content);
    m_complete->setObjectName(u"borderedButton"_s);
    connect(m_complete, &QPushButton::clicked, this, &PackEditorView::completeShownMode);
    // Asks the switch and not appearance(): this is connected to the switch ahead of the slot that
    // turns m_palettes, so on a change the stack still shows the old page when this runs.
    const auto offerCompletion = [this] {
        // Drawn from the other palette, so there must be one to draw from.
        const bool light = m_switch->current() == int(Appearance::Light);
        m_complete->setEnabled(!(light ? m_parsedDark : m_parsedLight).isEmpty());
    };
    connect(m_lightText, &QPlainTextEdit::textChanged, this, offerCompletion);
    connect(m_darkText, &QPlainTextEdit::textChanged, this, offerCompletion);
    connect(m_switch, &SegmentedControl::currentChanged, this, offerCompletion);
    offerCompletion();
    auto* fromPicture = new QPushButton(Symbols::tinted(u"photo", UiColours::purple, UiColours::purple),
                                        u"从图片生成…"_s, content);
    fromPicture->setObjectName(u"borderedButton"_s);
    fromPicture->setToolTip(u"从一张图片的主要颜色生成浅色和深色两套对比度达标的配色"_s);
    connect(fromPicture, &QPushButton::clicked, this, &PackEditorView::openGeneratorFromPicture);
    QWidget::setTabOrder(fromPicture, m_complete); // the row above it first, as it reads
    // Two rows, so that a narrow sheet holds them.
    auto* generateRow = new QHBoxLayout;
    generateRow->addWidget(generate);
    generateRow->addWidget(fromPicture);
    generateRow->addStretch(1);
    column->addLayout(generateRow);
    auto* completeRow = new QHBoxLayout;
    completeRow->addWidget(m_complete);
    completeRow->addStretch(1);
    column->addLayout(completeRow);
}

// The contrast of the palettes' pairs, kept up to date as they are typed.
void PackEditorView::addContrastBlock(QVBoxLayout* column, QWidget* content)
{
    // It moves under the live preview in a wide sheet.
    m_contrastBlock = new QWidget(content);
    auto* contrastColumn = new QVBoxLayout(m_contrastBlock);
    contrastColumn->setContentsMargins(0, 0, 0, 0);
    contrastColumn->setSpacing(16);
    contrastColumn->addWidget(
        blockLabel(u"circle.lefthalf.filled", new QLabel(u"文字对比度（WCAG）"_s), m_contrastBlock));
    m_contrast = new ContrastPanel(m_contrastBlock);
    // Set before the first updateContrast() below, so that the panel is drawn with its fix buttons
    // from the start.
    m_contrast->setOffersFixes(true);
    contrastColumn->addWidget(m_contrast);
    column->addWidget(m_contrastBlock);
    // Both palettes are passed whichever text changed: with an empty dark one the dark side is
    // drawn from the light, so a key typed in the light text can change both sides.
    const auto updateContrast = [this] { m_contrast->setPalettes(m_parsedLight, m_parsedDark); };
    connect(m_contrast, &ContrastPanel::fixRequested, this, &PackEditorView::fixPair);
    connect(m_lightText, &QPlainTextEdit::textChanged, this, updateContrast);
    connect(m_darkText, &QPlainTextEdit::textChanged, this, updateContrast);
    updateContrast();
}

// Compares two states instead of keeping a flag, so text typed and then taken out again is no
// change.
bool PackEditorView::hasChanges() const
{
    return draft().differsFrom(m_start);
}

// The cancel button comes here, and QDialog sends Escape and the closing of the window the same
// way, so this one question covers them all. Returning without QDialog::reject() leaves the sheet
// open.
void PackEditorView::reject()
{
    if (!hasChanges())
        return QDialog::reject();
    auto* box = new QMessageBox(QMessageBox::Question, u"未保存的修改"_s, u"这个主题有未保存的修改。"_s,
                                QMessageBox::NoButton, this);
    QPushButton* keep = box->addButton(u"保存"_s, QMessageBox::AcceptRole);
    QPushButton* discard = box->addButton(u"放弃"_s, QMessageBox::DestructiveRole);
    box->setDefaultButton(box->addButton(u"取消"_s, QMessageBox::RejectRole));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The answer comes after reject() has returned, since open() does not wait. Cancelling the
    // box, by its button or Escape, matches neither branch and the sheet stays; choosing to save
    // may leave it open too, when the theme is refused.
    connect(box, &QMessageBox::finished, this, [this, box, keep, discard] {
        if (box->clickedButton() == keep)
            save();
        else if (box->clickedButton() == discard)
            QDialog::reject();
    });
    box->open();
}

// The page shown in the stack is the answer; setAppearance() keeps the switch in step with it.
Appearance PackEditorView::appearance() const
{
    return Appearance(m_palettes->currentIndex());
}

// The one place that turns switch, stack, caption and completion button together. The button names
// the palette now shown, which is the one it fills, and its tooltip names the other, which it
// draws from.
void PackEditorView::setAppearance(Appearance appearance)
{
    m_switch->setCurrent(int(appearance));
    m_palettes->setCurrentIndex(int(appearance));
    m_paletteLabel->setText(appearance == Appearance::Light ? u"浅色配色（每行 --变量: 值）"_s
                                                            : u"深色配色（每行 --变量: 值）"_s);
    const bool light = appearance == Appearance::Light;
    m_complete->setText(light ? u"补全浅色"_s : u"补全深色"_s);
    m_complete->setToolTip(light
                               ? u"按深色配色画出浅色配色：色相不变，文字对比度达到生成器的目标（可撤销）"_s
                               : u"按浅色配色画出深色配色：色相不变，文字对比度达到生成器的目标（可撤销）"_s);
}

// Draws the shown palette from the other one. With light shown, the dark text is the source and
// the light editor the target, and complete() is given Dark, the appearance of the source and not
// of the result.
void PackEditorView::completeShownMode()
{
    const bool light = m_switch->current() == int(Appearance::Light);
    const Palette source = PaletteText::parsePalette((light ? m_darkText : m_lightText)->toPlainText());
    if (source.isEmpty())
        return;
    PaletteEditor* target = light ? m_lightText : m_darkText;
    // Captures by value because it may run from the box below, long after this method has
    // returned. The whole document is replaced through a cursor, which keeps the undo history;
    // setPlainText() would clear it.
    const auto redraw = [target, source, light] {
        const Palette made = ModeCompletion::complete(source, light ? Appearance::Dark : Appearance::Light);
        QTextCursor cursor(target->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(PaletteText::paletteText(made));
    };
    // Nothing missing: every line would be drawn anew, which a careful user is asked about first.
    const Palette shown = PaletteText::parsePalette(target->toPlainText());
    const QStringList keys = source.keys();
    // One missing variable is enough to redraw without asking. With 10 variables in the source, a
    // target that has 9 of them is redrawn at once; one that has all 10 and 2 of its own brings up
    // the question, which speaks of 12 lines.
    if (!std::ranges::all_of(keys, [&shown](const QString& name) { return shown.contains(name); }))
        return redraw();
    auto* box = new QMessageBox(
        QMessageBox::Question, light ? u"补全浅色"_s : u"补全深色"_s,
        (light ? u"浅色配色已有深色配色的全部变量。按深色重新画出浅色，替换现有的 %1 行？（可撤销）"_s
               : u"深色配色已有浅色配色的全部变量。按浅色重新画出深色，替换现有的 %1 行？（可撤销）"_s)
            .arg(shown.size()),
        QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    QPushButton* replace = box->addButton(u"替换"_s, QMessageBox::AcceptRole);
    box->setDefaultButton(box->addButton(u"取消"_s, QMessageBox::RejectRole));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [box, replace, redraw] {
        if (box->clickedButton() == replace)
            redraw();
    });
    box->open();
}

void PackEditorView::showEvent(QShowEvent* event)
{
    // The call below is queued, so it runs once the event loop is back, after the focus has been
    // given and the name selected; made directly, it would be undone by that selection.
    SheetDialog::showEvent(event);
    // A dialog shown gives its first field the focus as Tab would, which selects the whole name:
    // the first key typed would replace it. The cursor goes to its end instead.
    QMetaObject::invokeMethod(
        m_name, [name = m_name] { name->end(false); }, Qt::QueuedConnection);
}

// A snapshot of the widgets, with both palettes as raw text and not as parsed, so that lines the
// parser does not take as variables are still in the draft.
ThemeDraft PackEditorView::draft() const
{
    ThemeDraft draft{m_pack, m_lightText->toPlainText(), m_darkText->toPlainText(), appearance()};
    draft.pack.name = m_name->text();
    draft.pack.author = m_author->text();
    draft.pack.packDescription = m_description->text();
    draft.pack.extraCSS = m_extraCSS->toPlainText();
    return draft;
}

ThemePack PackEditorView::composedTheme() const
{
    return draft().composedTheme(m_lib);
}

// Reached from the bar's button, the shortcut and the question in reject(). Nothing is returned:
// accept() goes along as a callback, so callers must not assume that the sheet has closed.
void PackEditorView::save()
{
    // Stays open when the disk refuses the theme, so that nothing typed is lost.
    // A theme past a limit is refused the same way, saying which.
    closeOnceSaved(this, m_lib, draft().save(m_lib), [this] { accept(); });
}

// Replaces just the characters of one value and leaves the rest of the text as typed. The new
// value is worked out for the pair's variable, but the span is looked up for the holder that
// PaletteReferences names, so the line that changes may be another variable's.
void PackEditorView::fixPair(int pair, Appearance appearance)
{
    // An empty dark palette is the light one in the preview; its fix is the light one's too.
    PaletteEditor* editor = appearance == Appearance::Dark && !m_darkText->toPlainText().trimmed().isEmpty()
                                ? m_darkText
                                : m_lightText;
    const QString text = editor->toPlainText();
    const Palette palette = PaletteText::parsePalette(text);
    const QString name = ContrastFix::variableOf(pair);
    const std::optional<QString> value = ContrastFix::fixedValue(palette, name);
    const std::optional<std::pair<qsizetype, qsizetype>> span =
        ContrastFix::valueSpan(text, PaletteReferences::holder(palette, name));
    // Left before anything is touched, so a pair that cannot be mended does not even turn the
    // switch.
    if (!value || !span)
        return;
    setAppearance(editor == m_darkText ? Appearance::Dark : Appearance::Light); // where the change shows
    QTextCursor cursor(editor->document());
    // Both numbers are positions in `text`, not a start and a length: a span of 10 and 17 replaces
    // seven characters. They hold as long as nothing edits the document between reading `text` and
    // this.
    cursor.setPosition(int(span->first));
    cursor.setPosition(int(span->second), QTextCursor::KeepAnchor);
    cursor.insertText(*value);
}

ThemeGeneratorView* PackEditorView::openGenerator()
{
    // It starts from the theme's own --blue where that is a colour.
    const std::optional<CssColour> blue =
        CssColour::parse(PaletteText::parsePalette(m_lightText->toPlainText()).value(u"--blue"_s));
    // value_or() evaluates its argument even when --blue is a colour, and the result of parse() is
    // dereferenced unchecked, so the literal must remain one that parse() accepts.
    auto* generator = new ThemeGeneratorView(blue.value_or(*CssColour::parse(u"#3A6FE0"_s)), this);
    generator->setAttribute(Qt::WA_DeleteOnClose);
    // Runs on acceptance alone; a generator that is cancelled changes neither text. Its result is
    // read here, while the dialog still exists.
    connect(generator, &QDialog::accepted, this, [this, generator] {
        const ThemeGenerator::Result& made = generator->generated();
        for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
            PaletteEditor* editor = paletteEditor(appearance);
            const QString text = editor->toPlainText();
            const QString next =
                ContrastFix::withValues(text, appearance == Appearance::Light ? made.light : made.dark);
            // An unchanged text is skipped, or undo would gain a step that does nothing.
            if (next == text)
                continue;
            // One step of each text's undo.
            QTextCursor cursor(editor->document());
            cursor.select(QTextCursor::Document);
            cursor.insertText(next);
        }
    });
    generator->open();
    return generator;
}

ThemeGeneratorView* PackEditorView::openGeneratorFromPicture()
{
    ThemeGeneratorView* generator = openGenerator();
    // A picker, where one is set, has to be handed over before choosePicture() asks for the file.
    if (m_pickPicture)
        generator->setFilePicker(m_pickPicture);
    generator->choosePicture();
    return generator;
}

// Null until the sheet has been wide for the first time. After that the page exists even while the
// sheet is narrow and the preview hidden, so a result that is not null does not mean it can be
// seen.
MiniBoardWebView* PackEditorView::livePreview(Appearance appearance) const
{
    return m_live ? m_live->page(appearance) : nullptr;
}

ThemePreviewView* PackEditorView::openPreview()
{
    // Shows the theme as it stands at this moment, saved or not; what is typed afterwards is not
    // passed on to it.
    auto* preview = new ThemePreviewView(m_lib, composedTheme(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->open();
    return preview;
}

void PackEditorView::resizeEvent(QResizeEvent* event)
{
    SheetDialog::resizeEvent(event);
    arrange();
}

// Acts only when the width crosses the line between narrow and wide; other resizes return at once.
// The first time it is wide the preview is built, later times it is brought up to date, and
// turning narrow hides it without deleting it.
void PackEditorView::arrange()
{
    const bool wide = WideLayout::isWide(this);
    if (wide == m_wide)
        return;
    // Set before the layout is changed, so that a resize caused by the changes below finds nothing
    // left to do.
    m_wide = wide;
    if (wide && !m_beside) {
        m_beside = new QWidget(this);
        m_beside->setObjectName(u"livePreview"_s);
        auto* column = new QVBoxLayout(m_beside);
        column->setContentsMargins(8, 12, 16, 16);
        column->setSpacing(16);
        m_live = new PreviewPair(composedTheme(), 0, m_beside);
        column->addWidget(m_live, 1);
        m_sides->addWidget(m_beside, 1);
    } else if (wide) {
        updateLivePreview(); // what was typed while narrow
    }
    // Adding the block to one layout takes it out of the other. While it is away the column holds
    // the extra CSS at index 9 and its caption at 8, so indexOf() - 1 gives 8: the block lands
    // above the caption, under the completion row, where addContrastBlock() first put it. A widget
    // put between caption and editor would upset this.
    if (m_beside) {
        m_beside->setVisible(wide);
        // The contrast of what the preview shows sits under it, or in the column when narrow.
        if (wide)
            static_cast<QVBoxLayout*>(m_beside->layout())->addWidget(m_contrastBlock);
        else
            m_column->insertWidget(m_column->indexOf(m_extraCSS) - 1, m_contrastBlock);
    }
}

// Does nothing until arrange() has built the preview; both the typing timer and arrange() call it.
void PackEditorView::updateLivePreview()
{
    if (m_live)
        m_live->showTheme(composedTheme());
}

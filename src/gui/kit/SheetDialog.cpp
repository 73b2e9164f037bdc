/*
 * Builds a modal dialog from a bar, with the title between two button areas, and content added
 * below it. The constructor gives it the size of a page, taken from the outermost window;
 * setContent shrinks it when the content is a form. The add methods put buttons into the layouts
 * made in the constructor and return them for the caller to connect.
 */
#include "SheetDialog.h"

#include "ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SheetDialog::SheetDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_title(new ElidedLabel(u"inlineTitle"_s, this))
    , m_leading(new QWidget(this))
    , m_trailing(new QWidget(this))
{
    setObjectName(u"sheet"_s);
    setModal(true);
    setWindowTitle(title);
    resize(room(parent));

    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFullText(title);
    for (QWidget* side : {m_leading, m_trailing}) {
        auto* layout = new QHBoxLayout(side);
        layout->setContentsMargins(0, 0, 0, 0);
        // Both sides keep this width even when empty, so that a button on one side alone does not
        // push a short title far off centre.
        side->setMinimumWidth(64);
    }

    auto* bar = new QWidget(this);
    bar->setObjectName(u"navigationBar"_s);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(10, 8, 10, 8);
    barLayout->addWidget(m_leading);
    barLayout->addWidget(m_title, 1);
    barLayout->addWidget(m_trailing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
}

QSize SheetDialog::room(const QWidget* parent)
{
    // A sheet opened from a sheet still measures itself against the main window, not against
    // the sheet, which would make each one smaller than the last.
    const QWidget* window = parent ? parent->window() : nullptr;
    // Climbs from window to parent window until one has no parent; that is the main window.
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    if (!window)
        return {420, 800};
    // A window of 1000 by 800 gives 968 by 752. One 400 wide loses 400 / 16 = 25 instead of 32.
    return {window->width() - std::min(32, window->width() / 16), int(window->height() * 0.94)};
}

void SheetDialog::setTitle(const QString& title)
{
    m_title->setFullText(title);
    setWindowTitle(title);
}

QPushButton* SheetDialog::addLeadingButton(const QString& text)
{
    auto* button = new QPushButton(text, m_leading);
    button->setObjectName(u"barButton"_s);
    m_leading->layout()->addWidget(button);
    return button;
}

QPushButton* SheetDialog::addTrailingButton(const QString& text)
{
    auto* button = new QPushButton(text, m_trailing);
    button->setObjectName(u"barButton"_s);
    // Enter in the sheet presses this button.
    button->setDefault(true);
    m_trailing->layout()->addWidget(button);
    return button;
}

void SheetDialog::setContent(QWidget* content, Size size)
{
    layout()->addWidget(content);
    if (size == Size::Form) {
        const QSize room = SheetDialog::room(parentWidget());
        // The layout must take in the new content first, or sizeHint() would still describe the
        // sheet without it.
        layout()->activate();
        resize(std::min(room.width(), 480), std::min(room.height(), sizeHint().height()));
    }
}

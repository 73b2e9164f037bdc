#include "SheetDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SheetDialog::SheetDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_title(new QLabel(this))
    , m_leading(new QWidget(this))
    , m_trailing(new QWidget(this))
{
    setObjectName(u"sheet"_s);
    setModal(true);
    setWindowTitle(title);
    resize(parent ? parent->window()->size() * 0.94 : QSize(420, 800));

    m_title->setObjectName(u"inlineTitle"_s);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setText(title);
    for (QWidget* side : {m_leading, m_trailing}) {
        auto* layout = new QHBoxLayout(side);
        layout->setContentsMargins(0, 0, 0, 0);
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

void SheetDialog::setTitle(const QString& title)
{
    m_title->setText(title);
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
    button->setDefault(true);
    m_trailing->layout()->addWidget(button);
    return button;
}

void SheetDialog::setContent(QWidget* content)
{
    layout()->addWidget(content);
}

#pragma once

#include <QLabel>

// One line of plain text that ends in "…" where it does not fit, with the whole text as its
// tool tip: for names and outcomes that come from outside and may be of any length.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& style, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return m_text; }

    // As wide as the whole text wants; it gives way down to nothing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_text;
};

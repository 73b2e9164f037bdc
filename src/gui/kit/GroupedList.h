#pragma once

#include <QScrollArea>

class ElidedLabel;
class QLabel;
class QVBoxLayout;

// One row of a grouped list: an optional symbol, a title with an optional second line, and an
// optional value at the trailing end. A link row shows a chevron and emits clicked().
class ListRow : public QWidget {
    Q_OBJECT

public:
    ListRow(QStringView symbol, const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // An empty subtitle hides its line, unless the line is to show even when empty.
    void setSubtitle(const QString& subtitle, bool keepEmptyLine = false);
    void setValue(const QString& value);
    void setLink(bool link);
    void setTint(const QColor& color);
    // A picture of its own in the symbol's place, such as colour swatches.
    void setPicture(const QPixmap& picture);

    QString title() const;
    QString subtitle() const;
    QString value() const;
    bool isLink() const { return m_link; }
    // What a click does, for a link row; a screen reader's press comes here.
    void activate();

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_symbol;
    QLabel* m_title;
    QLabel* m_subtitle;
    ElidedLabel* m_value;
    QLabel* m_chevron;
    bool m_link = false;
};

// A rounded group of rows with an optional header above and footer below.
class ListSection : public QWidget {
    Q_OBJECT

public:
    ListSection(const QString& header, const QString& footer, QWidget* parent = nullptr);

    ListRow* addRow(QStringView symbol, const QString& title);
    // Any widget as a row, with the same separators.
    void addWidget(QWidget* row);
    void clearRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A separator only between two rows shown: none above a hidden row, none below the last.
    void placeSeparators();

    QWidget* m_card;
    QVBoxLayout* m_rows;
    QList<QWidget*> m_rowWidgets;
    QList<QWidget*> m_separators; // m_separators[i] sits above m_rowWidgets[i + 1]
};

// Sections of rows on the grouped ground, scrolling as one.
class GroupedList : public QScrollArea {
    Q_OBJECT

public:
    explicit GroupedList(QWidget* parent = nullptr);

    ListSection* addSection(const QString& header = {}, const QString& footer = {});
    void addWidget(QWidget* widget);

private:
    QVBoxLayout* m_column;
};

#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;

// A title bar with a back button over a stack of pages: the desktop form of a phone's
// navigation stack. The root page shows its title large; pushed pages show it inline.
class NavigationStack : public QWidget {
    Q_OBJECT

public:
    // `trailing`, if given, sits at the right end of the bar while the root page shows.
    explicit NavigationStack(QWidget* root, const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    // Takes ownership. `trailing`, if given, sits at the right end of the bar while the page shows.
    void push(QWidget* page, const QString& title, QWidget* trailing = nullptr);
    // Removes and deletes the top page; the root stays.
    void pop();
    // Back to the root page.
    void popToRoot();

    int depth() const;

    // The stack that holds `widget`, looking up its parents; null when there is none.
    static NavigationStack* of(QWidget* widget);
    QWidget* top() const;

Q_SIGNALS:
    void depthChanged(int depth);

private:
    struct Entry {
        QString title;
        QWidget* trailing;
    };

    void showTop();

    QStackedWidget* m_pages;
    QToolButton* m_back;
    QLabel* m_inlineTitle;
    QLabel* m_largeTitle;
    QHBoxLayout* m_barLayout;
    QList<Entry> m_entries;
};

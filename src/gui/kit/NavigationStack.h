#pragma once

#include <QWidget>

#include <functional>

class ElidedLabel;
class QLabel;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;

// A title bar with a back button over a stack of pages: the desktop form of a phone's
// navigation stack. The root page shows its title large; pushed pages show it inline. A stack
// may also go side by side in a wide window: the root page stays at the left and the pages
// pushed on it show at the right, where a placeholder stands while none is open. The pages are
// the same either way, so a window that changes width keeps the user where they were.
class NavigationStack : public QWidget {
    Q_OBJECT

public:
    // `trailing`, if given, sits at the right end of the bar while the root page shows.
    explicit NavigationStack(QWidget* root, const QString& title, QWidget* trailing = nullptr,
                             QWidget* parent = nullptr);

    // Lets the stack go side by side in a wide window; `placeholder` builds what shows beside
    // the root page while nothing is open, when first needed.
    void setSideBySide(std::function<QWidget*()> placeholder);
    bool isSideBySide() const { return m_sideBySide; }

    // Takes ownership. `trailing`, if given, sits at the right end of the bar while the page shows.
    void push(QWidget* page, const QString& title, QWidget* trailing = nullptr);
    // Removes and deletes the top page; the root stays.
    void pop();
    // Back to the root page.
    void popToRoot();
    // Removes `page` and whatever was opened from it; nothing when it is the root or not here.
    void close(QWidget* page);

    int depth() const;
    // A page's title, when what it shows has been renamed.
    void setTitle(QWidget* page, const QString& title);

    // The stack that holds `widget`, looking up its parents; null when there is none.
    static NavigationStack* of(QWidget* widget);
    QWidget* top() const;

Q_SIGNALS:
    void depthChanged(int depth);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Entry {
        QString title;
        QWidget* trailing;
    };

    void arrange();
    void showTop();

    QWidget* m_root;
    QWidget* m_rootColumn;
    QLabel* m_rootTitle;
    QHBoxLayout* m_rootHeader;
    QWidget* m_divider;
    QStackedWidget* m_pages;
    QToolButton* m_back;
    ElidedLabel* m_inlineTitle;
    QLabel* m_largeTitle;
    QHBoxLayout* m_barLayout;
    QList<Entry> m_entries;
    std::function<QWidget*()> m_placeholderBuilder;
    QWidget* m_placeholder = nullptr;
    bool m_sideBySide = false;
};

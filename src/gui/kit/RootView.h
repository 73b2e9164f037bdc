#pragma once

#include "Tabs.h"

#include <QWidget>

#include <array>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QSpacerItem;
class QStackedWidget;

// The tab shell: four screens over a bottom bar of tab buttons, the icon above the label; in a
// wide window the buttons stand in a sidebar at the left, the icon beside the label. Each screen
// is built when its tab is first shown, so that the window appears without waiting for screens
// nobody has looked at; once built, a screen stays.
class RootView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)

public:
    static constexpr int tabCount = Tabs::Count;

    using ScreenBuilder = std::function<QWidget*()>;

    // The screens' builders in tag order: bundles, editor, LAN, settings.
    explicit RootView(std::array<ScreenBuilder, tabCount> builders, QWidget* parent = nullptr);

    int tab() const;
    void setTab(int tab);
    // The tab's screen; null until the tab has been shown.
    QWidget* screen(int tab) const;

    bool isWide() const { return m_wide; }

Q_SIGNALS:
    void tabChanged(int tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(int tab);
    void arrange(bool wide);

    std::array<ScreenBuilder, tabCount> m_builders;
    std::array<QWidget*, tabCount> m_screens{};
    QStackedWidget* m_stack;
    QButtonGroup* m_buttons;
    QWidget* m_bar;
    QBoxLayout* m_barLayout;
    QSpacerItem* m_barEnd;
    QBoxLayout* m_layout;
    bool m_wide = false;
};

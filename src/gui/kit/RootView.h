#pragma once

#include <QWidget>

#include <array>

class QButtonGroup;
class QStackedWidget;

// The tab shell: four screens over a bottom bar of tab buttons, the icon above the label.
class RootView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)

public:
    static constexpr int tabCount = 4;

    // The screens in tag order: bundles, editor, LAN, settings.
    explicit RootView(const std::array<QWidget*, tabCount>& screens, QWidget* parent = nullptr);

    int tab() const;
    void setTab(int tab);

Q_SIGNALS:
    void tabChanged(int tab);

private:
    QStackedWidget* m_stack;
    QButtonGroup* m_buttons;
};

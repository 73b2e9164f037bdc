#pragma once

#include <QWidget>

class ListRow;
class QLabel;

// How themes are signed, in fixed words: no key or signature is ever shown here.
class ForgeSecurityView : public QWidget {
    Q_OBJECT

public:
    // `showSecret` belongs to the settings screen, which outlives this one.
    explicit ForgeSecurityView(bool& showSecret, QWidget* parent = nullptr);

    static QString explanation();

private:
    void redraw();

    bool& m_showSecret;
    ListRow* m_toggle;
    QLabel* m_explanation;
};

#pragma once

#include <QWidget>

class QButtonGroup;

// A row of mutually exclusive choices, like a phone's segmented picker.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    SegmentedControl(const QStringList& choices, QWidget* parent = nullptr);

    int current() const;
    void setCurrent(int index);

Q_SIGNALS:
    void currentChanged(int index);

private:
    QButtonGroup* m_group;
};

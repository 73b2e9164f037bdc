#pragma once

#include <QWidget>

class ForgeChannel;
class QComboBox;
class QLabel;

// Picks the release channel; shows the message of the last switch.
class ForgeChannelView : public QWidget {
    Q_OBJECT

public:
    explicit ForgeChannelView(ForgeChannel& channel, QWidget* parent = nullptr);

private:
    void redraw();

    ForgeChannel& m_channel;
    QComboBox* m_picker;
    QLabel* m_message;
};

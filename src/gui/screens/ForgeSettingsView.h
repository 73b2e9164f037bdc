#pragma once

#include <QWidget>

class AppearanceChoice;
class CloudClient;
class ForgeChannel;
class ListRow;
class QComboBox;
class QLabel;
class PackLibrary;

// The settings tab: the title card, the channel, update notes, the library's counts, the
// documents and how signing works, then the look. Counts, channel and look follow their sources
// live.
class ForgeSettingsView : public QWidget {
    Q_OBJECT

public:
    ForgeSettingsView(PackLibrary& lib, ForgeChannel& channel, CloudClient& cloud,
                      AppearanceChoice& appearance, QWidget* parent = nullptr);

private:
    QWidget* lookRow();
    void redraw();
    void open(QWidget* page, const QString& title);

    PackLibrary& m_lib;
    ForgeChannel& m_channel;
    CloudClient& m_cloud;
    AppearanceChoice& m_appearance;
    bool m_showSecret = false; // lives as long as the tab: the security screen's explanation
    ListRow* m_channelRow;
    ListRow* m_packCount;
    ListRow* m_folderCount;
    QComboBox* m_look;
    QLabel* m_lookProblem;
};

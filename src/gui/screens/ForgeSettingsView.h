#pragma once

#include <QWidget>

class CloudClient;
class ForgeChannel;
class ListRow;
class PackLibrary;

// The settings tab: the title card, the channel, update notes, the library's counts, the
// documents and how signing works. Counts and channel follow their sources live.
class ForgeSettingsView : public QWidget {
    Q_OBJECT

public:
    ForgeSettingsView(PackLibrary& lib, ForgeChannel& channel, CloudClient& cloud, QWidget* parent = nullptr);

private:
    void redraw();
    void open(QWidget* page, const QString& title);

    PackLibrary& m_lib;
    ForgeChannel& m_channel;
    CloudClient& m_cloud;
    bool m_showSecret = false; // lives as long as the tab: the security screen's explanation
    ListRow* m_channelRow;
    ListRow* m_packCount;
    ListRow* m_folderCount;
};

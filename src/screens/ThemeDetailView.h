#pragma once

#include "model/ThemePack.h"

#include <QWidget>

class PackLibrary;
class QPushButton;

// One theme: its texts, how many variables each palette holds, which bundle it is in, and the
// push to the companion app. Shows the copy it was opened with.
class ThemeDetailView : public QWidget {
    Q_OBJECT

public:
    ThemeDetailView(PackLibrary& lib, ThemePack pack, QString folderID, QWidget* parent = nullptr);

    void push();
    // A bundle's id, or none to take the theme out of its bundle.
    void moveTo(const std::optional<QString>& folderID);

private:
    void redrawMoveMenu();

    PackLibrary& m_lib;
    ThemePack m_pack;
    QString m_folderID;
    class ListRow* m_current;
    QPushButton* m_move;
};

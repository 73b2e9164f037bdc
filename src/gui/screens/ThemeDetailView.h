#pragma once

#include <functional>

#include "ExportFile.h"
#include "core/model/ThemePack.h"

#include <QWidget>

class BridgeSender;
class PackLibrary;
class QLabel;
class QPushButton;

// One theme: its texts, how many variables each palette holds, which bundle it is in, the push
// to the companion app and the export to a file; editing it, copying it and deleting it. Shows
// the copy it was opened with, or the one saved from its editor.
class ThemeDetailView : public QWidget {
    Q_OBJECT

public:
    ThemeDetailView(PackLibrary& lib, BridgeSender& sender, ThemePack pack, QString folderID,
                    QWidget* parent = nullptr);

    void push();
    // A bundle's id, or none to take the theme out of its bundle.
    void moveTo(const std::optional<QString>& folderID);
    // "导出主题…": the theme, signed, as a .themepack file.
    void exportTheme();
    // "导出为 CSS…": the palettes as a stylesheet for a web page (see CssTheme).
    void exportCss();
    // "导出为设计令牌…" (DesignTokens) and "导出为网页 CSS…" (WebCss, for Tailwind and shadcn/ui)
    // go the same way.
    void exportAs(const QString& suffix, const std::function<QByteArray()>& write);
    // A Base16 or Base24 scheme for each mode the theme has, named from the file chosen.
    void exportSchemes(bool base24);
    void setExportChooser(ExportFile::Chooser choose) { m_chooseExport = std::move(choose); }
    QString exportResult() const;

    // The editor sheet on the theme; once saved, this screen shows what was saved.
    class PackEditorView* edit();
    // "与其他主题比较…": what differs between this theme and another of the library.
    class ThemeCompareView* compare();
    // A copy with a new id and "副本" after its name, in the same bundle, opened in place of this.
    void duplicate();
    // The theme goes from the library, and this screen with it.
    void remove();

private:
    void redrawMoveMenu();
    void showPack(const ThemePack& pack);

    PackLibrary& m_lib;
    BridgeSender& m_sender;
    ThemePack m_pack;
    QString m_folderID;
    QLabel* m_name;
    QLabel* m_description;
    QLabel* m_author;
    class ListRow* m_lightCount;
    class ListRow* m_darkCount;
    class ListRow* m_current;
    QPushButton* m_move;
    QLabel* m_exportResult;
    ExportFile::Chooser m_chooseExport;
};

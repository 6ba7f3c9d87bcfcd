#pragma once
// The main window: toolbar, project tree, option tabs. The option tabs' controls and
// their handlers live with the options they edit (Bracket_Options, Font_Options,
// Page_Options); the main window is all of them.
#include <QIcon>
#include <QMainWindow>
#include <string>
#include "options/brackets/Bracket_Options.h"
#include "options/fonts/Font_Options.h"
#include "options/page/Page_Options.h"
#include "platform/Common_Dialog.h"

class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class Toolbar;
class TreeView;
class CodeAnalysis;

class FrmMain : public QMainWindow,
                public Bracket_Options,
                public Font_Options,
                public Page_Options {
    Q_OBJECT
public:
    FrmMain();
    ~FrmMain() override;

    // Frame
    Toolbar* Toolbar1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdMark_All = nullptr;
    QPushButton* cmdUnmark_All = nullptr;
    TreeView* TreeView1 = nullptr;
    QTabWidget* SSTab1 = nullptr;   // tabs: 0 Fonts, 1 Brackets, 2 General, 3 Page Layout, 4 Project Info.
    Common_Dialog CommonDialog1;
    QMenu* Fileitem = nullptr;
    QAction* openitem = nullptr;
    QAction* previewitem = nullptr;
    QAction* printitem = nullptr;
    QAction* defaultitem = nullptr;
    QAction* sourceitem = nullptr;
    QAction* helpitem = nullptr;

    // Set around Set_Defaults: the option handlers then take values quietly.
    int Loading_Settings = 0;

    // Loads the window once (runs Form_Load) and shows it.
    void Show();
    bool Loaded() const { return loaded_; }

    // Life cycle
    void Form_Load();
    void Form_Unload(int& Cancel);
    // Commands
    void Toolbar1_ButtonClick(const std::string& key);
    void openitem_Click();
    void previewitem_Click();
    void printitem_Click();
    void defaultitem_Click();
    void sourceitem_Click();
    void helpitem_Click();
    void Form_KeyDown(int KeyCode, int Shift);
    // Tabs
    void SSTab1_Click(int PreviousTab);
    // Tree marking
    void TreeView1_NodeClick(int index);
    void TreeView1_Collapse(int index);
    void TreeView1_KeyDown(int KeyCode, int Shift);
    void cmdMark_All_Click();
    void cmdUnmark_All_Click();
    // Reads the open project or file into the tree again (its files were rewritten), with
    // its folder current as when it was opened. The marks, the nodes shown open, the current
    // node and the scroll position stay on the nodes that still exist (a file by its key, a
    // section by its file, its text and its place among sections of the same text); a new
    // section takes its file's mark. Layout_Changed ends set.
    void Read_Tree_Again();
    // Toggles the node at ThisIndex within its picture pair, as Clicked_Node shows it.
    void imageformat(int& ThisIndex);
    // Enables or disables the preview and print commands together: the toolbar buttons
    // "preview" and "print", the menu items previewitem and printitem, and the preview
    // button's picture (normal or greyed). Print_Enabled is left to the caller.
    void Set_Print_Commands(bool enabled);
    // Tree marking state: the key code of the last key pressed in the tree, a node was
    // just collapsed (the next node click is ignored), the node of the current click.
    int ArrowKeyHit = 0;
    int Collapse_Pending = 0;
    int Clicked_Node = 0;
    // The preview button's two pictures (toolbar images 2 and 9), set by the frame when it
    // builds the toolbar; Set_Print_Commands switches between them.
    QIcon Preview_Normal_Picture;
    QIcon Preview_Greyed_Picture;
    // Settings
    void Do_Input();
    void Load_Default();
    void Set_Defaults();
    // Reads a settings file into the record and shows it in the controls.
    void Load_Settings_File(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build_Frame();
    bool loaded_ = false;
    int previousTab_ = 0;
};

namespace Forms {
// The one main window, created on first use.
::FrmMain& FrmMain();
bool FrmMain_Exists();
// Destroys the main window (tests start each case with a fresh one).
void Unload_FrmMain();
}

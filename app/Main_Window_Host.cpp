// The listing engine's and the project reader's view of the main window.
#include "app/Main_Window_Host.h"
#include "listing/Listing_Host.h"
#include "app/FrmMain.h"
#include "options/fonts/frmKeyword.h"
#include "project/Load_Progress.h"
#include "project/Project_Model.h"
#include "app/settings/Settings_Store.h"
#include "platform/Printer.h"
#include "platform/TreeView.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QRadioButton>

namespace {

// Every call looks up the window through Forms::FrmMain(), which creates the window when none
// exists, so the host is never left holding a stale window pointer.
class Main_Window_Host : public Listing_Host {
public:
    int Node_Count() override { return Project().Tree.Count(); }
    const Tree_Node& Node(int index) override { return Project().Tree.Nodes(index); }
    void Show_Node(int index) override
    {
        TreeView* tree = Forms::FrmMain().TreeView1;
        tree->Ensure_Visible(index);
        tree->Set_DropHighlight(index);
    }
    // The bar is a child of the toolbar, so it is raised above the buttons; its range restarts at
    // 0..max for each run.
    void Progress_Start(int max) override
    {
        QProgressBar* bar = Forms::FrmMain().ProgressBar1;
        if (!bar)
            return;
        bar->setMinimum(0);
        bar->setMaximum(max);
        bar->setValue(0);
        bar->setVisible(true);
        bar->raise();
    }
    void Progress_Value(int value) override
    {
        if (QProgressBar* bar = Forms::FrmMain().ProgressBar1)
            bar->setValue(value);
        // A long run keeps the windows painted and the progress moving; the user's input
        // waits until the run is over, so nothing can change the tree or the settings
        // under it.
        if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceRepaint_.restart();
        }
    }
    void Progress_Hide() override
    {
        if (QProgressBar* bar = Forms::FrmMain().ProgressBar1)
            bar->setVisible(false);
    }
    void Save_Default() override { Mod_Main::Save_Default(); }
    // The printer takes the saved orientation and Portrait is set from savedPortrait; Landscape is
    // checked only when Portrait ends up unchecked.
    void Restore_Orientation(int savedOrientation, int savedPortrait) override
    {
        Printer().Set_Orientation(savedOrientation);
        FrmMain& f = Forms::FrmMain();
        if (f.optPortrait)
            f.optPortrait->setChecked(savedPortrait != 0);
        if (f.optPortrait && !f.optPortrait->isChecked() && f.optLandscape)
            f.optLandscape->setChecked(true);
    }
    void Show_Keyword_Font_Dialog() override { frmKeyword::Show_Modal(); }
    // The windows stay painted while a long word is broken; the user's input waits until
    // the run is over.
    void Let_Events_Run() override
    {
        // This shares sinceRepaint_ with Progress_Value, so the 50 ms spacing holds across both
        // kinds of call.
        if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceRepaint_.restart();
        }
    }

private:
    QElapsedTimer sinceRepaint_;
};

// This is the project reader's progress: Open_Command attaches it to the CodeAnalysis object it
// creates.
class Main_Window_Load_Progress : public Load_Progress {
public:
    void Show(int value, int maximum) override
    {
        QProgressBar* bar = Forms::FrmMain().ProgressBar1;
        if (!bar)
            return;
        // The maximum is set before the value, because QProgressBar ignores a value outside its
        // current range.
        bar->setMaximum(maximum);
        bar->setValue(value);
        bar->raise();
        bar->show();
    }
    void Hide() override
    {
        // Checked first, so that hiding never creates a main window just to hide its bar.
        if (!Forms::FrmMain_Exists())
            return;
        if (QProgressBar* bar = Forms::FrmMain().ProgressBar1) {
            bar->hide();
            // The bar is emptied as well as hidden, so the next load starts it from its minimum.
            bar->setValue(bar->minimum());
        }
    }
};

} // namespace

void Use_Main_Window_Host()
{
    static Main_Window_Host host;
    // An already installed host is kept; the static host lives for the rest of the program, so the
    // pointer handed over stays valid.
    if (!Current_Listing_Host())
        Install_Listing_Host(&host);
}

Load_Progress& Main_Window_Progress()
{
    // The same object is returned on every call, so the pointer that CodeAnalysis keeps to it
    // stays valid.
    static Main_Window_Load_Progress progress;
    return progress;
}

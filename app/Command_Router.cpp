// The command router of the main window: every toolbar button, menu item and the F6 and
// F7 keys.
#include "app/ContextIDs.h"
#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "app/Shell_Windows.h"
#include "app/frmDefault.h"
#include "app/settings/Option_Controls.h"
#include "settings/Print_Settings.h"
#include "app/settings/Settings_Store.h"
#include "listing/Listing_State.h"
#include "output/Print_Job.h"
#include "output/Print_Job_Guard.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"
#include "app/Main_Window_Host.h"
#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"
#include <QApplication>
#include <QCheckBox>
#include <QTreeWidget>

namespace {
const char* const Open_Filter =
    "Projects (*.VBP,*.MAK)|*.vbp;*.mak|Form Files (*.FRM,*.CTL,*.PAG,*.DOB)|*.frm;*.ctl;*.pag;*.dob|"
    "Code Files (*.BAS,*.CLS)|*.bas;*.cls|";
constexpr long File_Must_Exist = 0x1000;

// Writes Print_Settings to the settings file of a project or source file. A settings file
// has no settings file of its own: nothing is written for it.
void Write_Settings_Of(const std::string& path)
{
    const std::string settingsFile = Settings_File_Name(path);
    if (settingsFile.empty()) return;
    Settings_File::Open_For_Output(settingsFile);
    Mod_Main::Save_File();
    Settings_File::Close();
}

// The file whose settings the save prompt writes: the file last chosen in the open dialog;
// before the dialog was used, the file that LastOpen.fil names (its folder too), or on a
// first start the sample project when it is open. No file: nothing to save the settings to.
struct Save_Target {
    std::string File;
    std::string Folder;
    bool From_Last_Open = false;
};

Save_Target File_To_Save_To(FrmMain& form)
{
    Save_Target target;
    if (!form.CommonDialog1.FileName.empty()) {
        target.File = form.CommonDialog1.FileName;
    } else if (Files::Exists(Last_Open::Path())) {
        // Read without taking its values yet: they become the last file's only when the
        // settings are saved to it.
        const std::string path = Shell().Last_File_Path;
        const std::string folder = Shell().Last_File_Folder;
        try {
            Last_Open::Read();
            target.File = Shell().Last_File_Path;
            target.Folder = Shell().Last_File_Folder;
            target.From_Last_Open = true;
        } catch (const VbError&) {
            // An empty, damaged or unreadable LastOpen.fil names no file.
        }
        Shell().Last_File_Path = path;
        Shell().Last_File_Folder = folder;
        if (target.Folder.empty()) target.File.clear();
    } else if (form.TreeView1->Count() > 0 && !Shell().Last_File_Folder.empty()) {
        target.File = Shell().Last_File_Path;
    }
    // A settings file has no settings file of its own.
    if (Settings_File_Name(target.File).empty()) target.File.clear();
    return target;
}

void Save_Current_Settings(const Save_Target& target)
{
    // The blank-line box holds the user's value again once a formatting run is over.
    Listing().Formatting_Source = 0;
    Mod_Main::Save_Default();
    if (target.From_Last_Open) {
        Mod_Main::Make_Folder_Current(Files::Program_Folder());
        Shell().Last_File_Path = target.File;
        Shell().Last_File_Folder = target.Folder;
    }
    Write_Settings_Of(target.File);
}

void Open_Command(FrmMain& form)
{
    Common_Dialog& CommonDialog1 = form.CommonDialog1;
    // Settings the user changed are offered for saving when there is a file to keep them.
    if (Settings().Settings_Changed) {
        Settings().Settings_Changed = 0;
        const Save_Target target = File_To_Save_To(form);
        const int answer = target.File.empty()
                               ? Vb::vbNo
                               : MsgBox("Do you want to save the settings for the current open file ?",
                                        Vb::vbYesNo + Vb::vbExclamation);
        if (answer == Vb::vbYes) {
            try {
                Save_Current_Settings(target);
            } catch (const VbError& e) {
                // The settings could not be written: say so and keep them, changed, as
                // they are, rather than replacing them by the defaults.
                Settings_File::Close();
                Settings().Settings_Changed = -1;
                if (Settings_File::Is_Write_Error(e.Number))
                    Settings_File::Say_Not_Saved(Settings_File_Name(target.File), e.Number);
                else
                    Report_Error(e, "FrmMain.Toolbar1_ButtonClick");
                return;
            }
        }
    }

    if (!Shell().Last_File_Path.empty() && !Shell().Last_File_Folder.empty())
        CommonDialog1.FileName = Shell().Last_File_Path;
    if (CommonDialog1.Filter.empty()) {
        CommonDialog1.Filter = Open_Filter;
        CommonDialog1.FilterIndex = 1;
    }
    CommonDialog1.Flags = File_Must_Exist;
    CommonDialog1.CancelError = true;
    const std::string preset = CommonDialog1.FileName;
    CommonDialog1.ShowOpen();   // a cancel raises 32755

    const std::string chosen = CommonDialog1.FileName;
    if (Settings_File_Name(chosen).empty()) {
        // A settings file holds no code: it is refused as a cancelled dialog would leave
        // things, so that the current file keeps its tree and settings and is saved at exit.
        CommonDialog1.FileName = preset;
        MsgBox(Files::Name_Text(Files::File_Name(chosen)) +
                   " is a settings file of Tamberlox, not a project or source file. "
                   "Open the project or source file whose settings it holds.",
               Vb::vbOKOnly + Vb::vbExclamation);
        return;
    }
    Shell().Last_File_Path = chosen;
    form.Set_Print_Commands(false);
    Project().Print_Enabled = 0;
    Shell().Last_File_Folder = Files::Current_Folder();
    std::string path = chosen;
    if (!Shell().CodeAnalysis_Object) {
        Shell().CodeAnalysis_Object = std::make_shared<CodeAnalysis>();
        Shell().CodeAnalysis_Object->Progress = &Main_Window_Progress();
    }
    Shell().CodeAnalysis_Object->FirstProcess(path);

    const std::string settingsFile = Settings_File_Name(chosen);
    if (Files::Exists(settingsFile)) {
        form.Load_Settings_File(settingsFile);
    } else {
        form.Load_Default();
    }
}

// Fits the margin sample to the printer's paper, which may show the margins in the paper's
// own unit: the same margins, no change of the user's.
void Fit_Margin_Sample(FrmMain& form)
{
    Settings_Kept_Unchanged shown;
    form.Check_Paper();
    form.Move_Margin();
}

void Preview_Command(FrmMain& form)
{
    Listing().Formatting_Source = 0;
    Fit_Margin_Sample(form);
    Shell_Windows::Show_Preview_Modal();
}

void Print_Command(FrmMain& form)
{
    Listing().Formatting_Source = 0;
    Fit_Margin_Sample(form);
    // A refused paper leaves nothing to print.
    if (!Shell_Windows::Load_Preview_Hidden()) return;
    Forms::frmWhile_Printing().show();
    Listing().To_Printer = -1;
    Print_Job_Guard running;
    Printing::Print_Pages();
}
} // namespace

void FrmMain::Toolbar1_ButtonClick(const std::string& key)
{
    try {
        // While pages are laid out or printed no command may start another run or replace
        // the pages in use; help alone stays at hand.
        if (Listing().Listing_Busy) return;
        if (Listing().Print_Job_Running && key != "help") return;

        if ((key == "print" || key == "preview") && TreeView1->Count() == 0) {
            MsgBox("The Project Tree is empty: there is nothing to preview or print. Open a project or "
                   "source file and mark what to list.",
                   Vb::vbOKOnly);
            return;
        }
        if (key == "source" && TreeView1->Count() == 0) {
            MsgBox("The Project Tree is empty: there is nothing to format. Open a project or source file and mark "
                   "the files to format.",
                   Vb::vbOKOnly);
            return;
        }
        if ((key == "print" || key == "preview") && Project().VB3_Project) {
            Set_Check_Value(chkPrint_Attributes, 1);
            Project().Partial_Selection = 0;
            Check_Tree();
            if (Project().Partial_Selection) {
                MsgBox("You must select whole files in the Project Tree when processing VB3 projects.",
                       Vb::vbOKOnly);
                return;
            }
        }

        if (key == "open") {
            Open_Command(*this);
        } else if (key == "preview") {
            Preview_Command(*this);
        } else if (key == "print") {
            Print_Command(*this);
        } else if (key == "default") {
            frmDefault::Show_Modal(this);
        } else if (key == "help") {
            ContextIDs::Show_Help_Context(ContextIDs::Help_Contents);
        } else if (key == "about") {
            Shell_Windows::Show_About_Modal();
        } else if (key == "source") {
            {
                // A formatting run puts the listing in portrait and gives the orientation
                // back at its end: the settings are as they were.
                Settings_Kept_Unchanged formatting;
                Shell_Windows::Show_Source_Modal();
            }
            // The formatting run is over: a later save takes every setting from the
            // controls again.
            Listing().Formatting_Source = 0;
        }
    } catch (const VbError& e) {
        switch (e.Number) {
        case Err::File_Not_Found:
        case Err::Path_File_Access:
        case Err::Path_Not_Found:
            Load_Default();
            break;
        case 364: // a window was unloaded while it was being shown
            break;
        case Err::Cancel:
            Listing().To_Printer = 0;
            break;
        default:
            Report_Error(e, "FrmMain.Toolbar1_ButtonClick");
            break;
        }
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.Toolbar1_ButtonClick");
    }
}

namespace {
// A menu item calls the router with the toolbar button at its position.
void Menu_Command(FrmMain& form, int position, const char* where)
{
    try {
        form.Toolbar1_ButtonClick(form.Toolbar1->Buttons(position).Key);
    } catch (const VbError& e) {
        Report_Error(e, where);
    } catch (const std::exception& e) {
        Report_Error(e, where);
    }
}
}

void FrmMain::openitem_Click() { Menu_Command(*this, 1, "FrmMain.openitem_Click"); }
void FrmMain::previewitem_Click() { Menu_Command(*this, 2, "FrmMain.previewitem_Click"); }
void FrmMain::printitem_Click() { Menu_Command(*this, 3, "FrmMain.printitem_Click"); }
void FrmMain::defaultitem_Click() { Menu_Command(*this, 4, "FrmMain.defaultitem_Click"); }
void FrmMain::sourceitem_Click() { Menu_Command(*this, 5, "FrmMain.sourceitem_Click"); }
void FrmMain::helpitem_Click() { Menu_Command(*this, 6, "FrmMain.helpitem_Click"); }

void FrmMain::Form_KeyDown(int KeyCode, int Shift)
{
    (void)Shift;
    try {
        if (KeyCode == Keys::vbKeyF6) {
            const Toolbar_Button& print = Toolbar1->Buttons(3);
            if (Toolbar1->Enabled(print.Key)) Toolbar1_ButtonClick(print.Key);
        } else if (KeyCode == Keys::vbKeyF7) {
            TreeView1->Widget()->setFocus(Qt::ShortcutFocusReason);
        } else if (KeyCode == Keys::vbKeyF1) {
            // Help for the control that has the focus, or for the tab it lies on.
            const long context = ContextIDs::Help_Context_For(QApplication::focusWidget());
            if (context != 0) ContextIDs::Show_Help_Context(context);
        }
    } catch (const VbError& e) {
        Report_Error(e, "FrmMain.Form_KeyDown");
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.Form_KeyDown");
    }
}

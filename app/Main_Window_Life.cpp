// The main window's load (reopening the last file with its settings) and unload (saving
// the last file and its settings).
#include "app/ContextIDs.h"
#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "settings/Print_Settings.h"
#include "app/settings/Settings_Check.h"
#include "app/settings/Settings_Store.h"
#include "listing/Listing_State.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/VbError.h"
#include "app/Main_Window_Host.h"
#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"
#include <QComboBox>
#include <QScrollBar>
#include <QTabWidget>

namespace {
const char* const Sample_Project = "Quillet.vbp";
const char* const Sample_Settings = "Quillet.kov";
const char* const Last_Open_Damaged =
    "LastOpen.fil in the program folder, which names the file that was open when Tamberlox last "
    "closed, is empty or damaged: no file is opened, and the default settings are used.";

// Loads a remembered file: its settings first, then the file into the tree with its folder
// current. Returns false when the file failed to load and was forgotten: the reader failed
// on the project file itself, or it left the tree empty (a source file of the project is
// gone or cannot be read), so that the next start does not try it again.
bool Load_Remembered_File(FrmMain& form, const std::string& folder, const std::string& settingsFile)
{
    Mod_Main::Make_Folder_Current(folder);
    form.Load_Settings_File(settingsFile);
    std::string path = Shell().Last_File_Path;
    Shell().CodeAnalysis_Object->FirstProcess(path);
    if (Project().Project_Load_Failed || Project().Tree.Count() == 0) {
        Shell().Last_File_Folder.clear();
        Shell().Last_File_Path.clear();
        form.Load_Default();
        Project().Project_Load_Failed = 0;
        return false;
    }
    return true;
}

// Reopens the file that was open when the program last closed, or on the first start the
// sample project. Returns false when the load ended early.
bool Reopen_Last_File(FrmMain& form)
{
    const std::string programFolder = Files::Program_Folder();
    if (Files::Exists(Last_Open::Path())) {
        Mod_Main::Make_Folder_Current(programFolder);
        try {
            Last_Open::Read();
        } catch (const VbError& e) {
            if (e.Number != Err::Input_Past_End) throw;
            // An empty or damaged record names no file: said in plain words, and the
            // defaults are shown rather than the controls' design values.
            MsgBox(std::string(Last_Open_Damaged), Vb::vbOKOnly + Vb::vbExclamation);
            form.Load_Default();
            return false;
        }
        const std::string& path = Shell().Last_File_Path;
        const std::string& folder = Shell().Last_File_Folder;
        if (!path.empty() && Settings_File_Name(path).empty()) {
            // A settings file named as the last file is no project or source file: it is
            // forgotten, as a project that fails to load is.
            Shell().Last_File_Path.clear();
            Shell().Last_File_Folder.clear();
            form.Load_Default();
            return true;
        }
        if (!path.empty() && !folder.empty() && Files::Exists(Settings_File_Name(path)))
            return Load_Remembered_File(form, folder, Settings_File_Name(path));
        form.Load_Default();
        return true;
    }
    // First start: the sample project becomes the last file either way.
    Mod_Main::Make_Folder_Current(programFolder);
    Shell().Last_File_Folder = programFolder;
    Shell().Last_File_Path = Files::Join(programFolder, Sample_Project);
    if (Files::Exists(Files::Join(programFolder, Sample_Settings)))
        return Load_Remembered_File(form, programFolder, Files::Join(programFolder, Sample_Settings));
    form.Load_Default();
    return true;
}
}

void FrmMain::Form_Load()
{
    // Failures of the set-up reach the start procedure, which reports them.
    if (IndentScroll) IndentScroll->setRange(0, Settings_Check::Largest_Spacing);
    if (LinesScroll) LinesScroll->setRange(0, Settings_Check::Largest_Spacing);
    SSTab1->setCurrentIndex(2);
    ContextIDs::Init_Help(this);
    Shell().CodeAnalysis_Object = std::make_shared<CodeAnalysis>();
    Shell().CodeAnalysis_Object->Progress = &Main_Window_Progress();
    Mod_Main::CntrForm(this);

    try {
        if (!Reopen_Last_File(*this)) return;
        const std::string& keyword = Print_Settings().Keyword1;
        if (!keyword.empty() && cboKeywords) cboKeywords->setCurrentText(Files::Decode(keyword));
    } catch (const VbError& e) {
        if (Is_File_Access_Error(e.Number)) {
            MsgBox("Could not locate or access your last loaded project", Vb::vbOKOnly);
            Load_Default();
        } else {
            Report_Error(e, "FrmMain.Form_Load");
        }
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.Form_Load");
    }
}

void FrmMain::Form_Unload(int& Cancel)
{
    (void)Cancel; // the window always closes
    // Files that could not be written (a full disk, a folder that cannot be written), in
    // plain words, told in one message at the end.
    std::string unsaved;
    const auto Note = [&unsaved](const std::string& text) { unsaved += (unsaved.empty() ? "" : "\r\n") + text; };
    try {
        ContextIDs::Quit_Help();
        const std::string programFolder = Files::Program_Folder();
        Settings_File::Close();
        Mod_Main::Make_Folder_Current(programFolder);
        try {
            Last_Open::Write();
        } catch (const VbError& e) {
            if (!Settings_File::Is_Write_Error(e.Number)) throw;
            Note("The last open file could not be noted in " + Last_Open::Path() + " (" +
                 VbError::Describe(e.Number) + "). The file keeps what it held before.");
        }
        if (CommonDialog1.FileName.empty()) CommonDialog1.FileName = Shell().Last_File_Path;
        // A file without a settings file of its own (a settings file named as the last
        // file) keeps nothing.
        const std::string settingsFile = Settings_File_Name(CommonDialog1.FileName);
        if (!Shell().Last_File_Folder.empty() && Files::Exists(Shell().Last_File_Path) && !settingsFile.empty()) {
            // A formatting run is over by now: the blank-line box holds the user's value again.
            Listing().Formatting_Source = 0;
            Mod_Main::Save_Default();
            Settings_File::Close();
            bool opened = true;
            try {
                Settings_File::Open_For_Output(settingsFile);
            } catch (const VbError& e) {
                // A folder that cannot be written (read-only media, a name taken by a folder).
                if (!Settings_File::Is_Write_Error(e.Number)) throw;
                Note(Settings_File::Not_Saved_Text(settingsFile, e.Number));
                opened = false;
            }
            if (opened) {
                Mod_Main::Save_File(&unsaved);
                Settings_File::Close();
            }
        }
    } catch (const VbError& e) {
        Report_Error(e, "FrmMain.Form_Unload");
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.Form_Unload");
    }
    if (!unsaved.empty()) MsgBox(unsaved, Vb::vbExclamation);
}

// Start-up, centring, and the record of the last opened file.
#include "app/Mod_Main.h"
#include "app/FrmMain.h"
#include "app/Shell_Windows.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Program_Font.h"
#include "platform/Screen.h"
#include "platform/Temp_Files.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <QApplication>
#include <QWidget>
#include <vector>

Shell_Group& Shell()
{
    static Shell_Group group;
    return group;
}

namespace Mod_Main {

void Make_Folder_Current(const std::string& folder)
{
    // Where the platform has drives, switch to the folder's drive first.
    const std::string targetDrive = Files::Get_Drive_Name(folder);
    const std::string currentDrive = Files::Get_Drive_Name(Files::Current_Folder());
    if (!Vb::EqualText(targetDrive, currentDrive) && !targetDrive.empty())
        Files::Change_Folder(targetDrive);
    Files::Change_Folder(folder);
}

bool Start()
{
    bool splashShown = false;
    // Print files left by runs that were ended before they could remove them.
    Temp_Files::Remove_Orphans_In_Usual_Folders();
    try {
        Make_Folder_Current(Files::Program_Folder());
        Shell_Windows::Show_Splash();
        splashShown = true;
        QCoreApplication::processEvents();
        Forms::FrmMain().Show();
        QCoreApplication::processEvents();
        Shell_Windows::Unload_Splash();
        return true;
    } catch (const VbError& e) {
        Report_Error(e, "Mod_Main.Main");
    } catch (const std::exception& e) {
        Report_Error(e, "Mod_Main.Main");
    }
    // The main window could not be loaded: nothing is left open, so the program ends.
    try {
        if (splashShown) Shell_Windows::Unload_Splash();
        if (Forms::FrmMain_Exists()) Forms::Unload_FrmMain();
    } catch (...) {
    }
    return false;
}

int Main()
{
    Fonts::Use_Program_Font();
    if (!Start()) return 1;
    const int code = QApplication::exec();
    // The main window has been unloaded; release it while the application still exists.
    if (Forms::FrmMain_Exists()) Forms::Unload_FrmMain();
    return code;
}

void CntrForm(QWidget* form)
{
    try {
        if (!form) return;
        const double width = form->frameGeometry().width() * Screen::TwipsPerPixelX();
        const double height = form->frameGeometry().height() * Screen::TwipsPerPixelY();
        double left = double(Vb::Round_Even((Screen::Width() - width) / 2));
        double top = double(Vb::Round_Even((Screen::Height() - height) / 2));
        if (left < 0) left = 0;
        if (top < 0) top = 0;
        form->move(Px(left), Px(top));
    } catch (const VbError& e) {
        Report_Error(e, "Mod_Main.CntrForm");
    } catch (const std::exception& e) {
        Report_Error(e, "Mod_Main.CntrForm");
    }
}

} // namespace Mod_Main

namespace Last_Open {

namespace {
// Items of a sequential file in the input form: a quoted item runs to its closing quote,
// any other to the next comma or line end; blanks before an item are skipped.
std::vector<std::string> Input_Items(const std::string& text)
{
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= n) break;
        if (text[i] == '\r' || text[i] == '\n') {
            // A line end with no item before it: nothing is read from it.
            ++i;
            continue;
        }
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') item += text[i++];
            if (i < n) ++i; // closing quote
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
        } else {
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') item += text[i++];
            item = Vb::RTrim(item);
        }
        items.push_back(item);
        if (i < n && text[i] == ',') ++i;
    }
    return items;
}
}

std::string Path()
{
    return Files::Join(Files::Program_Folder(), "LastOpen.fil");
}

void Read()
{
    const std::vector<std::string> items = Input_Items(Files::Read_Bytes(Path()));
    if (items.size() < 2) Raise(Err::Input_Past_End);
    // Paths are text in the code page: a name there finds the file that carries it in UTF-8.
    Shell().Last_File_Path = Files::On_Disk(items[0]);
    Shell().Last_File_Folder = Files::On_Disk(items[1]);
}

void Write()
{
    const std::string record = "\"" + Files::Path_Text(Shell().Last_File_Path) + "\",\"" +
                               Files::Path_Text(Shell().Last_File_Folder) + "\"\r\n";
    Files::Write_Bytes_Atomic(Path(), record);
}

} // namespace Last_Open

// Settings files: the one file handle, the writer and reader of the 22 records, and the
// loader of the user default.
#include "app/settings/Settings_Store.h"

#include <QFileInfo>
#include <unistd.h>
#include <utility>

#include "app/FrmMain.h"
#include "settings/Print_Settings.h"
#include "app/settings/Settings_Check.h"
#include "app/settings/Settings_Text.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace {

enum class Mode { Closed, Input, Output };

struct File_Number_1 {
    Mode mode = Mode::Closed;
    std::string path;
    Settings_Text::Item_Reader reader;
};

File_Number_1& Handle()
{
    static File_Number_1 handle;
    return handle;
}

} // namespace

namespace Settings_File {

void Open_For_Input(const std::string& path)
{
    auto& h = Handle();
    if (h.mode != Mode::Closed) Raise(Err::File_Already_Open);
    if (path.empty()) Raise(Err::Bad_File_Name_Or_Number);
    std::string bytes = Files::Read_Bytes(path);
    h.reader = Settings_Text::Item_Reader(std::move(bytes));
    h.path = path;
    h.mode = Mode::Input;
}

void Open_For_Output(const std::string& path)
{
    auto& h = Handle();
    if (h.mode != Mode::Closed) Raise(Err::File_Already_Open);
    if (path.empty()) Raise(Err::Bad_File_Name_Or_Number);
    std::string folder = Files::Folder_Of(path);
    if (!folder.empty() && !Files::Folder_Exists(folder)) Raise(Err::Path_Not_Found);
    if (Files::Folder_Exists(path)) Raise(Err::Path_File_Access);
    std::string dir = folder.empty() ? "." : folder;
    if (::access(dir.c_str(), W_OK) != 0) Raise(Err::Path_File_Access);
    if (Files::Exists(path) && ::access(path.c_str(), W_OK) != 0) Raise(Err::Path_File_Access);
    h.reader = Settings_Text::Item_Reader();
    h.path = path;
    h.mode = Mode::Output;
}

void Close()
{
    auto& h = Handle();
    h.mode = Mode::Closed;
    h.reader = Settings_Text::Item_Reader();
    h.path.clear();
}

bool Is_Open()
{
    return Handle().mode != Mode::Closed;
}

Settings_Text::Item_Reader& Input()
{
    auto& h = Handle();
    if (h.mode == Mode::Closed) Raise(Err::Bad_File_Name_Or_Number);
    if (h.mode != Mode::Input) Raise(Err::Bad_File_Mode);
    return h.reader;
}

void Write_And_Close(const std::string& text)
{
    auto& h = Handle();
    if (h.mode == Mode::Closed) Raise(Err::Bad_File_Name_Or_Number);
    if (h.mode != Mode::Output) Raise(Err::Bad_File_Mode);
    Files::Write_Bytes_Atomic(h.path, text);
    Close();
}

bool Is_Write_Error(int number)
{
    return Is_File_Access_Error(number) || number == Err::Disk_Full || number == Err::Permission_Denied;
}

std::string Not_Saved_Text(const std::string& path, int number)
{
    return "The settings could not be saved in " + Files::Name_Text(path) + " (" + VbError::Describe(number) +
           "). The file keeps the settings it held before.";
}

void Say_Not_Saved(const std::string& path, int number)
{
    MsgBox(Not_Saved_Text(path, number), Vb::vbExclamation);
}

} // namespace Settings_File

std::string Settings_File_Name(const std::string& path)
{
    if (path.size() < 3) return std::string();
    std::string tail = path.substr(path.size() - 3);
    if (Vb::EqualText(tail, "kov")) return std::string();
    return path.substr(0, path.size() - 3) + "kov";
}

void Mod_Main::Save_File(std::string* unsaved)
{
    const std::string path = Handle().path;
    try {
        Settings_File::Write_And_Close(Settings_Text::All_Records(Print_Settings()));
    } catch (const VbError& e) {
        if (Settings_File::Is_Write_Error(e.Number) && !path.empty()) {
            if (unsaved)
                *unsaved += (unsaved->empty() ? "" : "\r\n") + Settings_File::Not_Saved_Text(path, e.Number);
            else
                Settings_File::Say_Not_Saved(path, e.Number);
        } else
            Report_Error(e, "Mod_Main.Save_File");
    } catch (const std::exception& e) {
        Report_Error(e, "Mod_Main.Save_File");
    }
}

void FrmMain::Do_Input()
{
    int record = 0;
    try {
        auto& reader = Settings_File::Input();
        const std::vector<std::string> lines = Settings_Text::Record_Lines(reader.Data());
        if (lines.size() == size_t(Settings_Text::Record_Count)) {
            // One record a line, as the program writes them: a line with an item too few
            // (that item takes its default) or too many (the extra ones are dropped), or an
            // empty line (its record takes its defaults), costs nothing of the other records.
            for (record = 1; record <= Settings_Text::Record_Count; ++record) {
                Settings_Text::Item_Reader line(lines[size_t(record - 1)]);
                line.Read_One_Line();
                if (Settings_Text::Read_Record(line, Print_Settings(), record))
                    Settings_Check::Note_Records(Settings().Replaced_Records, {record});
            }
        } else {
            // Lines that are not the records: a record is missing, lines ran together, a
            // record was broken over two lines, empty lines were put between the records or
            // more follow. The items are read in their order, past empty lines, until the
            // first that does not fit.
            for (record = 1; record <= Settings_Text::Record_Count; ++record)
                if (Settings_Text::Read_Record(reader, Print_Settings(), record))
                    Settings_Check::Note_Records(Settings().Replaced_Records, {record});
        }
        Settings_File::Close();
    } catch (const VbError& e) {
        // A file that ends early, or whose items stop fitting their fields (its lines were
        // cut or damaged), gives no more records: those from here on take their defaults.
        const bool damaged = e.Number == Err::Input_Past_End || e.Number == Err::Type_Mismatch ||
                             e.Number == Err::Overflow;
        if (!damaged || record < 1 || record > Settings_Text::Record_Count) {
            Report_Error(e, "FrmMain.Do_Input", record);
            return;
        }
        for (int r = record; r <= Settings_Text::Record_Count; ++r)
            Settings_Check::Default_Record(Print_Settings(), r);
        Settings().Unread_From = record;
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.Do_Input", record);
    }
}

void FrmMain::Load_Settings_File(const std::string& path)
{
    Settings().Replaced_Records.clear();
    Settings().Unread_From = 0;
    Settings_File::Open_For_Input(path);
    Do_Input();
    Settings_File::Close();
    Loading_Settings = -1;
    Set_Defaults();
    Loading_Settings = 0;
    // Values that could not be used were replaced by their defaults: one word for them all.
    std::vector<int> replaced;
    replaced.swap(Settings().Replaced_Records);
    const int unread = std::exchange(Settings().Unread_From, 0);
    if (unread != 0 || !replaced.empty())
        MsgBox(Settings_Check::Load_Message(Files::Name_Text(Files::File_Name(path)), unread, replaced),
               Vb::vbExclamation);
}

void FrmMain::Load_Default()
{
    Settings_Kept_Unchanged loaded;
    int step = 1;
    try {
        Files::Change_Folder(Files::Program_Folder());
        step = 2;
        std::string path = Files::Join(Files::Program_Folder(), "Default");
        if (Files::Exists(path)) {
            step = 3;
            Load_Settings_File(path);
        } else {
            step = 4;
            Mod_Main::Reset_Default();
        }
    } catch (const VbError& e) {
        if (Is_File_Access_Error(e.Number)) {
            Mod_Main::Reset_Default();
            return;
        }
        Report_Error(e, "FrmMain.Load_Default", step);
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.Load_Default", step);
    }
}

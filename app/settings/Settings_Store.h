#pragma once
// The settings store: the option controls to and from Print_Settings, and the settings
// files. File number 1 is the one shared settings file handle: the caller that decides
// which file is meant opens it, Do_Input/Save_File read or write the 22 records and close
// it, and the caller closes it once more.
#include <string>
#include "app/settings/Settings_Text.h"
#include "settings/Print_Settings.h"

namespace Mod_Main {
// Copies the option controls into Print_Settings.
void Save_Default();
// Puts the system defaults into the option controls.
void Reset_Default();
// Writes Print_Settings to file number 1 (open for output) and closes it. A file that
// cannot be written is told in plain words: in a message box, or, when `unsaved` is given,
// added there as a line for the caller's own message.
void Save_File(std::string* unsaved = nullptr);
}

namespace Settings_File {
// File number 1. Opening it while it is open raises 55; a missing file for input 53.
void Open_For_Input(const std::string& path);
void Open_For_Output(const std::string& path);
void Close();           // does nothing when it is closed
bool Is_Open();
// For the settings store: the items of the file open for input (52 when it is closed, 54
// when it is open for output).
Settings_Text::Item_Reader& Input();
// Writes the whole text of the file open for output and closes it. The text goes to a
// temporary file in the same folder that is then renamed over the file, so a failed write
// leaves the old file whole (the handle then stays open for the caller's close). Closing
// an output file without this writes nothing and leaves any old file as it was.
void Write_And_Close(const std::string& text);
// Whether a failure to write a settings file is the file system's (a folder that cannot be
// written, a full disk, a path that is gone), not the program's.
bool Is_Write_Error(int number);
// Tells the user in plain words that the settings could not be written to path.
void Say_Not_Saved(const std::string& path, int number);
// The words of Say_Not_Saved.
std::string Not_Saved_Text(const std::string& path, int number);
}

// The settings file of a project or source file: its last three characters become "kov".
// A file whose name already ends in "kov" (in any letter case) is not given one: the
// result is "" (opening "" raises 52), so the file itself is never overwritten.
std::string Settings_File_Name(const std::string& path);

// Keeps Settings_Changed as it was for as long as it lives. Settings that are loaded or
// shown (a settings file, the user default, the system defaults of a file without settings,
// the margin unit of the printer's paper, the orientation given back after a formatting run)
// are no change of the user's: only what the user changes is offered for saving.
class Settings_Kept_Unchanged {
public:
    Settings_Kept_Unchanged() : saved_(Settings().Settings_Changed) {}
    ~Settings_Kept_Unchanged() { Settings().Settings_Changed = saved_; }
    Settings_Kept_Unchanged(const Settings_Kept_Unchanged&) = delete;
    Settings_Kept_Unchanged& operator=(const Settings_Kept_Unchanged&) = delete;
private:
    int saved_;
};

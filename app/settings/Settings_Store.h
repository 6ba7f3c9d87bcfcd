#pragma once
// The settings store: the option controls to and from Print_Settings, and the settings
// files. File number 1 is the one shared settings file handle: the caller that decides
// which file is meant opens it, Do_Input/Save_File read or write the 22 records and close
// it, and the caller closes it once more.
#include <string>

namespace Mod_Main {
// Copies the option controls into Print_Settings.
void Save_Default();
// Puts the system defaults into the option controls.
void Reset_Default();
// Writes Print_Settings to file number 1 (open for output) and closes it.
void Save_File();
}

namespace Settings_File {
// File number 1. Opening it while it is open raises 55; a missing file for input 53.
void Open_For_Input(const std::string& path);
void Open_For_Output(const std::string& path);
void Close();           // does nothing when it is closed
bool Is_Open();
}

// The settings file of a project or source file: its last three characters become "kov".
std::string Settings_File_Name(const std::string& path);

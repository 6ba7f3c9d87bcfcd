#pragma once
// Start-up and the shell's shared state.
#include <memory>
#include <string>
class QWidget;
class CodeAnalysis;

namespace Mod_Main {
// The start procedure: splash, main window, event loop. Returns the exit code.
int Main();
// The start without the event loop: makes the program folder current, shows the splash
// window, shows (and so loads) the main window, unloads the splash. Main runs this and
// then the event loop; the test driver runs only this. Returns false when it failed
// (the failure has been reported).
bool Start();
// Centres a window on the screen.
void CntrForm(QWidget* form);
// Makes a folder current, switching drives first where the platform has them.
// Raises 76 when the folder does not exist.
void Make_Folder_Current(const std::string& folder);
}

// The last opened file, and the one project reader, kept for the whole run.
struct Shell_Group {
    std::string Last_File_Path;     // "" when none is known
    std::string Last_File_Folder;   // "" when none is known
    std::shared_ptr<CodeAnalysis> CodeAnalysis_Object;
    void reset() { *this = Shell_Group(); }
};
Shell_Group& Shell();

namespace Last_Open {
// "LastOpen.fil" in the program folder.
std::string Path();
// Reads its record into Last_File_Path and Last_File_Folder (both replaced only when two
// items were read). Raises the file errors of the read, and 62 when it holds fewer than
// two items.
void Read();
// Writes the record of Last_File_Path and Last_File_Folder anew.
void Write();
}

#pragma once
// The test driver: runs the real main window headless from a script of commands, one a
// line. Other files of this folder add commands with a registration object:
//
//     static Driver::Command format_command("format", [](const Driver::Args& args) { ... });
//
// A command prints only what it is asked for. Driver::Fail ends the run with a message on
// standard error and a non-zero exit code.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class FrmMain;
class Scripted_Dialogs;
struct Shown_Box;

namespace Driver {
using Args = std::vector<std::string>;   // the words after the command name
using Handler = std::function<void(const Args&)>;

struct Command {
    Command(const std::string& name, Handler handler);
};

// The main window, started (program folder prepared, start-up run) on first use.
FrmMain& Window();
bool Started();
// The scripted dialog service every command answers through.
Scripted_Dialogs& Scripted();
// Where commands print.
std::ostream& Out();
// Prints the message boxes shown since the first `before` boxes, "title<TAB>text" on one
// line each (line breaks as \n), except those `skip` holds for.
void Print_Message_Boxes(size_t before, const std::function<bool(const Shown_Box&)>& skip = nullptr);
// A path argument: an absolute path as it is, a relative one from the folder the driver
// was started in.
std::string Path_Arg(const std::string& path);
// The program folder of the run.
std::string Program_Folder();
[[noreturn]] void Fail(const std::string& message);
// Integer argument i, or Fail.
int Int_Arg(const Args& args, size_t i, const std::string& command);
// Runs the script's next commands, one at a time, while `going` holds (a command that
// shows a modal window runs the rest of the script inside it this way). False when the
// script ended first.
bool Run_Commands_While(const std::function<bool()>& going);
// Modal windows of this object name are left open (others are closed as soon as they
// show); "" closes every one again.
void Keep_Open(const std::string& objectName);
// Runs start (a command that shows the modal window of that object name) and, while the
// window is open, the script's next commands; the end of the script closes the window.
void Drive_Modal(const std::string& objectName, const std::function<void()>& start);
}

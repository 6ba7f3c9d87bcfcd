// The test driver's main program and its basic commands: folder, open, tree, click,
// mark-all, unmark-all, key, answer, messages, quit.
#include "Driver.h"
#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "app/ContextIDs.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "platform/Code_Page.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Program_Font.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include "project/Project_Model.h"
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Driver {
namespace {

struct Run_State {
    std::map<std::string, Handler>* commands = nullptr;
    std::string start_folder;
    std::string program_folder;
    bool started = false;
    bool temporary_folder = false;
    Scripted_Dialogs* dialogs = nullptr;
    std::istream* in = nullptr;    // the script
    std::string keep_open;         // object name of a modal window the closer leaves open
    std::string held_line;         // a command kept for the window under the driven modal one
};

Run_State& State()
{
    static Run_State state;
    return state;
}

std::map<std::string, Handler>& Commands()
{
    static std::map<std::string, Handler> commands;
    return commands;
}

// The files shipped in the program folder, copied into a fresh folder for each run.
const char* const Shipped_Files[] = {
    "Quillet.vbp", "Quillet.kov", "frmJournal.frm", "modLedger.bas", "clsEntry.cls",
    "ctlInkGauge.ctl", "TAMBER~1.HLP",
};

std::string Executable_Folder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string Make_Program_Folder()
{
    std::string pattern = (fs::temp_directory_path() / "tamberlox-driver-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a temporary program folder");
    const fs::path from = Executable_Folder();
    for (const char* name : Shipped_Files) {
        std::error_code ec;
        if (fs::exists(from / name))
            fs::copy_file(from / name, fs::path(pattern) / name, fs::copy_options::overwrite_existing, ec);
    }
    return pattern;
}

void Reset_State_Groups()
{
    Settings().reset();
    Project().reset();
    Listing().reset();
    Shell().reset();
    ContextIDs::reset();
}

// Closes every modal window that a command opens, so that a command that shows a dialog
// returns (message boxes and file dialogs are answered by the scripted service).
void Close_Modal_Windows()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A window that the script goes on working in stays open.
        if (!State().keep_open.empty() && modal->objectName().toStdString() == State().keep_open) return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

std::string Escape_Breaks(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

int Answer_Of(const std::string& word)
{
    if (word == "yes") return Vb::vbYes;
    if (word == "no") return Vb::vbNo;
    if (word == "ok") return Vb::vbOK;
    if (word == "cancel") return Vb::vbCancel;
    Fail("answer: unknown answer '" + word + "' (yes, no, ok or cancel)");
}

std::vector<std::string> Split_Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The rest of the line after the command word, blanks around it removed (for paths
// with blanks).
std::string Rest_Of(const std::string& line, const std::string& command)
{
    size_t at = line.find(command);
    std::string rest = at == std::string::npos ? std::string() : line.substr(at + command.size());
    const size_t first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const size_t last = rest.find_last_not_of(" \t\r");
    return rest.substr(first, last - first + 1);
}

std::string Current_Line;

// Reads and runs the script's next command; false at the end of the script.
bool Run_Next_Command()
{
    std::string line;
    while (!State().held_line.empty() || std::getline(*State().in, line)) {
        if (!State().held_line.empty()) line = std::exchange(State().held_line, std::string());
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = Split_Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        // quit closes a driven modal window first: the main window goes only once that
        // window's own event loop has returned.
        if (words[0] == "quit" && !State().keep_open.empty()) {
            State().held_line = line;
            return false;
        }
        auto it = Commands().find(words[0]);
        if (it == Commands().end()) Fail("unknown command '" + words[0] + "'");
        Current_Line = line;
        it->second(Args(words.begin() + 1, words.end()));
        std::cout.flush();
        return true;
    }
    return false;
}

} // namespace

void Keep_Open(const std::string& objectName)
{
    State().keep_open = objectName;
}

bool Run_Commands_While(const std::function<bool()>& going)
{
    while (going())
        if (!Run_Next_Command()) return false;
    return true;
}

Command::Command(const std::string& name, Handler handler)
{
    Commands()[name] = std::move(handler);
}

Scripted_Dialogs& Scripted()
{
    return *State().dialogs;
}

std::ostream& Out()
{
    return std::cout;
}

std::string Path_Arg(const std::string& path)
{
    if (path.empty() || path.front() == '/') return path;
    return (fs::path(State().start_folder) / path).lexically_normal().string();
}

std::string Program_Folder()
{
    if (State().program_folder.empty()) {
        State().program_folder = Make_Program_Folder();
        State().temporary_folder = true;
    }
    return State().program_folder;
}

bool Started()
{
    return State().started && Forms::FrmMain_Exists();
}

FrmMain& Window()
{
    if (!Started()) {
        Files::Set_Program_Folder(Program_Folder());
        Reset_State_Groups();
        Reset_Printer();   // each run starts on the default printer
        State().started = true;
        if (!Mod_Main::Start()) Fail("the program did not start");
    }
    return Forms::FrmMain();
}

void Remove_Temporary_Folder()
{
    if (State().temporary_folder && !State().program_folder.empty()) {
        std::error_code ec;
        fs::current_path(State().start_folder, ec);
        fs::remove_all(State().program_folder, ec);
    }
}

[[noreturn]] void Fail(const std::string& message)
{
    Remove_Temporary_Folder();
    std::cout.flush();
    std::cerr << "tamberlox-driver: " << message << std::endl;
    std::_Exit(2);
}

int Int_Arg(const Args& args, size_t i, const std::string& command)
{
    if (i >= args.size()) Fail(command + ": missing argument");
    try {
        size_t used = 0;
        const int value = std::stoi(args[i], &used);
        if (used != args[i].size()) throw std::invalid_argument(args[i]);
        return value;
    } catch (const std::exception&) {
        Fail(command + ": '" + args[i] + "' is not a number");
    }
}

} // namespace Driver

namespace {
using namespace Driver;

Command folder_command("folder", [](const Args& args) {
    if (Started()) Fail("folder: must come before the program starts");
    if (args.empty()) Fail("folder: missing folder");
    const std::string folder = Path_Arg(Rest_Of(Current_Line, "folder"));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) Fail("folder: cannot use " + folder);
    // A given folder is used as it is, with what it holds.
    std::string chosen = fs::absolute(folder).lexically_normal().string();
    if (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    Driver::State().program_folder = chosen;
    Driver::State().temporary_folder = false;
});

Command open_command("open", [](const Args&) {
    FrmMain& form = Window();
    const std::string path = Rest_Of(Current_Line, "open");
    Scripted().Open_Answers.push_back(path.empty() ? std::string() : Path_Arg(path));
    form.Toolbar1->Click("open");
    Scripted().Open_Answers.clear();
});

Command tree_command("tree", [](const Args&) {
    FrmMain& form = Window();
    for (int i = 1; i <= form.TreeView1->Count(); ++i) {
        const Tree_Node& node = form.TreeView1->Nodes(i);
        Out() << i << '\t' << node.Image << '\t' << node.Tag << '\t' << node.Text << '\n';
    }
});

Command click_command("click", [](const Args& args) {
    FrmMain& form = Window();
    const int index = Int_Arg(args, 0, "click");
    if (index < 1 || index > form.TreeView1->Count()) Fail("click: no node " + args[0]);
    form.TreeView1->Set_SelectedItem(index);
    form.TreeView1_NodeClick(index);
});

Command mark_all_command("mark-all", [](const Args&) { Window().cmdMark_All->click(); });
Command unmark_all_command("unmark-all", [](const Args&) { Window().cmdUnmark_All->click(); });

Command key_command("key", [](const Args& args) {
    FrmMain& form = Window();
    if (args.empty()) Fail("key: missing key");
    // The Format Source Code and Defaults dialogs stay open: the next commands work in
    // them until they close.
    if (args[0] == "source") {
        Drive_Modal("frmSource", [&form] { form.Toolbar1->Click("source"); });
        return;
    }
    if (args[0] == "default") {
        Drive_Modal("frmDefault", [&form] { form.Toolbar1->Click("default"); });
        return;
    }
    form.Toolbar1->Click(args[0]);
});

Command answer_command("answer", [](const Args& args) {
    if (args.empty()) Fail("answer: missing answer");
    Scripted().Msg_Answers.push_back(Answer_Of(args[0]));
});

Command messages_command("messages", [](const Args&) {
    for (const std::string& m : Scripted().Messages()) Out() << Escape_Breaks(m) << '\n';
});

// snapshot PATH: a picture of the main window as it is shown, saved as PNG.
Command snapshot_command("snapshot", [](const Args&) {
    FrmMain& form = Window();
    const std::string path = Path_Arg(Rest_Of(Current_Line, "snapshot"));
    if (path.empty()) Fail("snapshot: missing file name");
    QApplication::processEvents();
    if (!form.grab().save(QString::fromStdString(path), "PNG")) Fail("snapshot: cannot write " + path);
});

Command quit_command("quit", [](const Args&) {
    if (!Started()) return;
    Forms::FrmMain().close();
    if (Forms::FrmMain_Exists()) Forms::Unload_FrmMain();
});

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The code page of the locale, as the program takes it.
    Code_Page::Set_Active(Code_Page::For_Locale(Code_Page::Locale_Name()));
    QApplication app(argc, argv);
    app.setApplicationName("Tamberlox");
    app.setQuitOnLastWindowClosed(false);
    Fonts::Use_Program_Font();

    Driver::State().start_folder = fs::current_path().string();
    Driver::State().dialogs = &Install_Scripted_Dialogs();

    std::ifstream file;
    std::istream* in = &std::cin;
    if (argc > 1 && std::string(argv[1]) != "-") {
        file.open(argv[1]);
        if (!file) Driver::Fail(std::string("cannot read ") + argv[1]);
        in = &file;
    }

    // Modal windows opened by a command are closed as soon as they show.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] { Driver::Close_Modal_Windows(); });
    closer.start(10);

    Driver::State().in = in;
    while (Driver::Run_Next_Command()) {
    }
    Driver::Remove_Temporary_Folder();
    return 0;
}

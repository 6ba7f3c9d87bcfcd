#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"
#include "project/Strip_Function_Name.h"
#include "project/Load_Progress.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/Tree_Model.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

#include <array>
#include <string_view>
#include <vector>
#include <cstring>

namespace {

const char* const Message_Not_A_Project = "This is not a valid Visual Basic project.";
const char* const Message_Later_Version =
    "This VB3 project has been saved under a later version of VB.  To analyze this project "
    "rename the .mak to .vbp and save all the files in the project under the later version of VB.";
const char* const Message_Disk = "Error with disk drive.";
const char* const Message_Duplicate =
    "Error Loading File: Open only one Visual Basic project file at a time!";

// Lines that open a procedure begin with one of these, case and blanks exactly as written.
const std::array<const char*, 28> Declaration_Prefixes = {
    "Function ", "Sub ", "Private Function ", "Public Function ", "Static Function ",
    "Private Sub ", "Public Sub ", "Static Sub ", "Public Property Set ",
    "Public Property Get ", "Public Property Let ", "Private Property Set ",
    "Private Property Get ", "Private Property Let ", "Static Property Set ",
    "Static Property Get ", "Static Property Let ", "Property Set ", "Property Get ",
    "Property Let ", "Public Static ", "Private Static ", "Friend Static ",
    "Friend Property Set ", "Friend Property Get ", "Friend Property Let ",
    "Friend Function ", "Friend Sub "};

constexpr int Max_Progress = 32767;

// A path made whole against the current folder, its "." and ".." parts taken out.
std::string Full_Path(const std::string& path)
{
    return Files::Clean_Path(!path.empty() && path[0] == '/' ? path : Files::Join(Files::Current_Folder(), path));
}

bool Begins(const std::string& s, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return s.size() >= n && s.compare(0, n, prefix) == 0;
}

bool Has(std::string_view s, const char* text)
{
    return s.find(text) != std::string::npos;
}

// The line without the blanks and tabs it is indented by.
std::string_view Unindented(std::string_view line)
{
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// A procedure's declaration line, also when it is indented (inside a module-level #If,
// say).
bool Is_Declaration(std::string_view line)
{
    const std::string_view code = Unindented(line);
    for (const char* prefix : Declaration_Prefixes) {
        if (code.starts_with(prefix))
            return true;
    }
    return false;
}

// A word at the start of the code, followed by a blank, a tab, a colon, a quote or nothing.
bool Statement_Is(std::string_view code, std::string_view words)
{
    if (!code.starts_with(words))
        return false;
    if (code.size() == words.size())
        return true;
    const char after = code[words.size()];
    return after == ' ' || after == '\t' || after == ':' || after == '\'';
}

bool Opens_If(std::string_view code) { return Statement_Is(code, "#If") || code.starts_with("#If("); }

bool Ends_Procedure(std::string_view code)
{
    return Statement_Is(code, "End Sub") || Statement_Is(code, "End Function") ||
           Statement_Is(code, "End Property");
}

bool Is_Comment(std::string_view code) { return code.starts_with('\'') || Statement_Is(code, "Rem"); }

// A line that goes on in the next one: it ends with a "_" that stands as a word of its own,
// outside a comment. (The line after a comment that ends so is read as a statement of its
// own, as the listing reads it.)
bool Goes_On(std::string_view line)
{
    const size_t end = line.find_last_not_of(" \t");
    if (end == std::string_view::npos || line[end] != '_')
        return false;
    if (end > 0 && line[end - 1] != ' ' && line[end - 1] != '\t')
        return false;
    if (Is_Comment(Unindented(line)))
        return false;
    bool quoted = false;
    for (size_t k = 0; k < end; ++k) {
        if (line[k] == '"')
            quoted = !quoted;
        else if (line[k] == '\'' && !quoted)
            return false;
    }
    return true;
}

// The declarations part and the procedures of one reading of a file. The file is read
// statement by statement: a statement split over lines that end in " _" is taken whole, at
// its first line, so that a header or a Declare statement counts the same however it is split.
//
// Code that also compiles as 64-bit VBA declares some procedures twice, once in each branch
// of a module-level "#If VBA7 Then ... #Else ... #End If", and shares one body between the
// two. Such alternative declarations make one procedure, which starts at its first header,
// or at the module-level #If before it when nothing but blank lines, comments and other
// such #If lines stands between them.
class Procedure_Scan {
public:
    Procedure_Scan(Tree_Model& tree, int file, bool vb3) : tree_(tree), file_(file), vb3_(vb3) {}

    // The next line of the file, numbered from 1.
    void Line(const std::string& line, int number)
    {
        const bool goesOn = Goes_On(line);
        if (!goesOn && !pending_) {
            Statement(line, number);
            return;
        }
        std::string_view part = pending_ ? Unindented(line) : std::string_view(line);
        if (goesOn) {
            part = part.substr(0, part.find_last_of('_'));
            const size_t kept = part.find_last_not_of(" \t");
            part = part.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
        }
        if (!pending_) {
            pending_ = true;
            joinedAt_ = number;
            joined_.clear();
        } else {
            joined_ += ' ';
        }
        joined_ += part;
        if (!goesOn)
            End();
    }

    // The end of the file: a statement that its last line leaves open is taken as it stands.
    void End()
    {
        if (!pending_)
            return;
        pending_ = false;
        Statement(joined_, joinedAt_);
    }

private:
    // One statement, which starts at line `at`.
    void Statement(std::string_view text, int at)
    {
        const std::string_view code = Unindented(text);
        const bool moduleIf = node_ == 0 && Opens_If(code);
        if (!decided_ && !vb3_ && !text.empty()) {
            // Only a procedure's own declaration means the file has no declarations part. A
            // first statement that merely mentions Sub or Function (an external Declare, a
            // comment) opens the part, so that the lines before the first procedure stay in
            // the listing. An #If that a procedure's declaration follows belongs to that
            // procedure, also across blank lines and comments.
            if (moduleIf) {
                if (firstIf_ == 0)
                    firstIf_ = at;
            } else if (!(firstIf_ != 0 && (code.empty() || Is_Comment(code)))) {
                decided_ = true;
                if (!Is_Declaration(code)) {
                    const int node = tree_.Add_Child(file_, "", "Declarations", 9);
                    tree_.Set_Tag(node, std::to_string(firstIf_ != 0 ? firstIf_ : at));
                }
            }
        }
        if (code.starts_with('#'))
            Directive(code, at);
        else if (node_ != 0 && Ends_Procedure(code))
            node_ = 0;
        const int quietIf = quietIf_;
        if (moduleIf) {
            if (quietIf_ == 0)
                quietIf_ = at;
        } else if (!code.empty() && !Is_Comment(code)) {
            quietIf_ = 0;
        }
        if (!Has(code, "Property") && !Has(code, "Function ") && !Has(code, "Sub "))
            return;
        if (!Is_Declaration(code))
            return;
        // Another header form of the procedure being read, in another branch of an #If
        // that was open before it began: part of that procedure, which it neither moves nor
        // names.
        if (node_ != 0 && Alternatives_Open())
            return;
        node_ = tree_.Add_Child(file_, "", Printing::Strip_Function_Name(std::string(code)), 9);
        tree_.Set_Tag(node_, std::to_string(quietIf != 0 ? quietIf : at));
    }

    void Directive(std::string_view code, int line)
    {
        if (Opens_If(code))
            ifs_.emplace_back(line, node_ == 0);
        else if (Statement_Is(code, "#End If") && !ifs_.empty())
            ifs_.pop_back();
    }

    // An #If opened outside a procedure is still open.
    bool Alternatives_Open() const
    {
        for (const auto& [line, outside] : ifs_)
            if (outside)
                return true;
        return false;
    }

    Tree_Model& tree_;
    const int file_;
    const bool vb3_;       // a VB3 file has no declarations part
    bool decided_ = false; // whether the file has a declarations part is decided
    int firstIf_ = 0;      // a module-level #If that the file's code starts with
    // The first module-level #If of the run of statements up to here that holds only such
    // #If lines, blank lines and comments; 0 when the last other statement ended the run.
    int quietIf_ = 0;
    int node_ = 0; // the procedure being read, until its End line; 0 outside one
    // The open #If blocks: the line each starts at, and whether it opened outside a procedure.
    std::vector<std::pair<int, bool>> ifs_;
    // A statement whose lines end in " _" so far: its lines joined, and its first line.
    bool pending_ = false;
    std::string joined_;
    int joinedAt_ = 0;
};

// One line of a project file as sequential comma-separated input: blanks before an item
// are dropped; an item that begins with a double quote runs to the next double quote
// (without the quotes) and the rest up to the next comma is passed over.
std::vector<std::string> Split_Items(const std::string& line)
{
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::string item;
        if (i < n && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                item = line.substr(i + 1);
                i = n;
            } else {
                item = line.substr(i + 1, close - i - 1);
                const size_t comma = line.find(',', close + 1);
                i = comma == std::string::npos ? n : comma;
            }
        } else {
            const size_t comma = line.find(',', i);
            const size_t end = comma == std::string::npos ? n : comma;
            item = line.substr(i, end - i);
            i = end;
        }
        items.push_back(std::move(item));
        if (i >= n)
            break;
        ++i; // the comma: another item follows, empty when the line ends here
    }
    return items;
}

// The file name of a .vbp item, or "" when the item names no file.
std::string Vbp_File_Name(const std::string& item, bool& names_file)
{
    names_file = true;
    if (Begins(item, "Module=") || Begins(item, "Class=")) {
        // "Module=Name; File.bas": the name follows the "; ".
        const size_t semi = item.find(';');
        if (semi == std::string::npos)
            return item.substr(item.find('=') + 1);
        size_t start = semi + 1;
        while (start < item.size() && item[start] == ' ')
            ++start;
        return item.substr(start);
    }
    if (Begins(item, "Form=") || Begins(item, "UserDocument=") || Begins(item, "PropertyPage=") ||
        Begins(item, "UserControl="))
        return item.substr(item.find('=') + 1);
    names_file = false;
    return std::string();
}

// Hides the progress bar however a load ends.
struct Progress_Done {
    Load_Progress* bar;
    ~Progress_Done()
    {
        if (bar)
            bar->Hide();
    }
};

} // namespace

std::string CodeAnalysis::TrueName(const std::string& text)
{
    try {
        const size_t at = Code_Page::Find_Last_Of(text, "\\/;=:");
        return at == std::string::npos ? text : text.substr(at + 1);
    } catch (const std::exception& e) {
        Report_Error(e, "CodeAnalysis.TrueName");
    }
    return std::string();
}

std::string CodeAnalysis::Resolve_Name(const std::string& name) const
{
    const std::string found = Files::Resolve(name, Files::Current_Folder());
    if (!found.empty())
        return Files::Clean_Path(found);
    // Not found here: the path as the project writes it, for the message.
    if (name.find(':') != std::string::npos || (!name.empty() && name[0] == '/'))
        return name;
    return Project_Folder + name;
}

void CodeAnalysis::FirstProcess(std::string filename)
{
    Project_Group& model = Project();
    Tree_Model& tree = model.Tree;
    Load_Progress* bar = Progress;

    tree.Clear();
    model.Source_Paths.clear();
    named_Paths_.clear();
    named_Files_.clear();

    const std::string kind = Vb::UCase(filename.size() >= 4 ? filename.substr(filename.size() - 4) : filename);
    if (kind != ".MAK" && kind != ".VBP") {
        model.VB3_Project = 0;
        Progress_Done done{bar};
        ProcessFile(filename, 0);
        return;
    }
    const bool mak = kind == ".MAK";

    Progress_Done done{bar};
    try {
        const std::string current = Files::Current_Folder();
        // The project's path without the current folder and its separator.
        std::string text = filename;
        if (!current.empty() && filename.compare(0, current.size(), current) == 0) {
            if (current.back() == '/')
                text = filename.substr(current.size());
            else if (filename.size() > current.size() && filename[current.size()] == '/')
                text = filename.substr(current.size() + 1);
        }
        const int project = tree.Add("", "PROJECT", Files::Name_Text(text), 1);
        tree.Set_Path(project, Full_Path(filename));
        tree.Set_Expanded(project, true);

        Project_Folder = current;
        if (Project_Folder.empty() || Project_Folder.back() != '/')
            Project_Folder += '/';

        const std::vector<std::string> lines = Files::Split_Lines(Files::Read_Bytes(filename));

        int counter = 0;
        bool ended = false;
        for (const std::string& line : lines) {
            for (std::string& item : Split_Items(line)) {
                if (counter + 1 + 5 > Max_Progress)
                    Raise(Err::Overflow);
                ++counter;
                if (bar)
                    bar->Show(counter, counter + 5);
                Current_Item = std::move(item);
                if (Current_Item.empty())
                    continue;
                if (!mak) {
                    model.VB3_Project = 0;
                    bool names_file = false;
                    const std::string name = Vbp_File_Name(Current_Item, names_file);
                    if (names_file && ProcessFile(Resolve_Name(name), counter) == Load_Step::End_Load)
                        ended = true;
                } else if (Begins(Current_Item, "PROJ")) {
                    model.VB3_Project = 0;
                    MsgBox(Message_Not_A_Project, Vb::vbOKOnly | Vb::vbCritical);
                    ended = true;
                } else {
                    model.VB3_Project = -1;
                    const std::string last4 = Vb::UCase(
                        Current_Item.size() >= 4 ? Current_Item.substr(Current_Item.size() - 4) : Current_Item);
                    if (last4 == ".FRM") {
                        if (Begins(Current_Item, "Form=")) {
                            MsgBox(Message_Later_Version, Vb::vbOKOnly | Vb::vbCritical);
                            tree.Clear();
                            ended = true;
                        } else if (ProcessFile(Resolve_Name(Current_Item), counter) == Load_Step::End_Load) {
                            ended = true;
                        }
                    } else if (last4 == ".BAS") {
                        if (Begins(Current_Item, "Module=")) {
                            MsgBox(Message_Later_Version, Vb::vbOKOnly | Vb::vbCritical);
                            ended = true;
                        } else if (ProcessFile(Resolve_Name(Current_Item), counter) == Load_Step::End_Load) {
                            ended = true;
                        }
                    }
                }
                if (ended)
                    break;
            }
            if (ended)
                break;
        }
    } catch (const VbError& e) {
        model.Project_Load_Failed = -1;
        tree.Clear();
        Report_Error(e, "CodeAnalysis.FirstProcess");
    } catch (const std::exception& e) {
        model.Project_Load_Failed = -1;
        tree.Clear();
        Report_Error(e, "CodeAnalysis.FirstProcess");
    }
}

CodeAnalysis::Load_Step CodeAnalysis::ProcessFile(const std::string& path, int position)
{
    Project_Group& model = Project();
    Tree_Model& tree = model.Tree;

    try {
        Current_Extension = Vb::UCase(path.size() >= 3 ? path.substr(path.size() - 3) : path);
        const bool single = position == 0;
        if (single) {
            if (Progress)
                Progress->Hide();
            position = 1;
        }
        model.Source_Paths.resize(static_cast<size_t>(position));
        model.Source_Paths[static_cast<size_t>(position - 1)] = path;
        // A name holding a control character, or longer than a file name may be, is no
        // name of a file the program reads, even where the disk holds one.
        if (Files::Unusable_Name(path))
            Raise(Err::Bad_File_Name_Or_Number);

        // The file's name as the disk spells it.
        const std::string name = path.size() <= 1 ? std::string() : Files::Name_Text(TrueName(path));

        int image = 0;
        if (Current_Extension == "FRM") image = 3;
        else if (Current_Extension == "BAS") image = 5;
        else if (Current_Extension == "CLS") image = 7;
        else if (Current_Extension == "DOB") image = 11;
        else if (Current_Extension == "PAG") image = 13;
        else if (Current_Extension == "CTL") image = 15;

        std::string bytes;
        bool read = false;
        if (image == 0) {
            // Another extension: the kind shows in the file's first line.
            bytes = Files::Read_Bytes(path);
            read = true;
            const size_t end = bytes.find_first_of("\r\n");
            const std::string first = bytes.substr(0, end);
            image = Has(first, "CLASS") ? 7 : Has(first, "VB_Name =") ? 5 : 3;
        }

        // A file that an earlier item named already is read once. Files of one name in
        // other folders are files of their own: a node is keyed by its file's path.
        const std::string identity = Files::File_Identity(path);
        const bool named = !named_Paths_.insert(path).second;
        if (named || (!identity.empty() && !named_Files_.insert(identity).second)) {
            if (!Reading_Again)
                MsgBox(Message_Duplicate, Vb::vbOKOnly);
            return Load_Step::Go_On;
        }
        const std::string parent = single ? std::string() : std::string("PROJECT");
        int file = 0;
        try {
            file = tree.Add(parent, File_Key(path, position, false), name, image);
        } catch (const VbError& e) {
            if (e.Number != Err::Key_Not_Unique)
                throw;
            // Keys ignore letter case; this path differs from another only in case.
            file = tree.Add(parent, File_Key(path, position, true), name, image);
        }
        tree.Set_Path(file, Full_Path(path));

        if (!read)
            bytes = Files::Read_Bytes(path);
        const std::vector<std::string> lines = Files::Split_Lines(bytes);
        bytes.clear();
        bytes.shrink_to_fit();

        // A file of a VB3 project has no designer header. Any other file is read a second
        // time, as code from its first line, when no attribute line ends its header.
        bool header_ended = model.VB3_Project != 0;
        while (true) {
            int counter = 0;
            Procedure_Scan scan(tree, file, model.VB3_Project != 0);
            for (const std::string& line : lines) {
                ++counter;
                if (!header_ended) {
                    if (Begins(line, "Attribute"))
                        header_ended = true;
                    continue;
                }
                if (Begins(line, "Attribute"))
                    continue;
                scan.Line(line, counter);
            }
            scan.End();
            if (header_ended)
                break;
            header_ended = true;
        }
        return Load_Step::Go_On;
    } catch (const VbError& e) {
        switch (e.Number) {
        case Err::File_Not_Found:
        case Err::Path_Not_Found:
        case Err::Path_File_Access:
        case Err::Bad_File_Name_Or_Number: // a name no file system takes
            MsgBox("Error with " + Files::Name_Text(path) + " during process file.", Vb::vbOKOnly);
            tree.Clear();
            return Load_Step::End_Load;
        case Err::Device_IO_Error:
        case Err::Disk_Not_Ready:
            MsgBox(Message_Disk, Vb::vbOKOnly);
            tree.Clear();
            return Load_Step::End_Load;
        default:
            Report_Error(e, "CodeAnalysis.ProcessFile");
            return Load_Step::Go_On;
        }
    } catch (const std::exception& e) {
        Report_Error(e, "CodeAnalysis.ProcessFile");
        return Load_Step::Go_On;
    }
}

// The listing driver: walks the marked nodes of the project tree in order, reads each
// node's source file from the node's start line and hands every line that is not blank to
// the line processor. A layout run lays out the pages; a formatting run rewrites each
// marked file, keeping a copy beside it.
#include "listing/Printing.h"
#include "listing/Listing_State.h"
#include "listing/Listing_Host.h"
#include "listing/Format_Files.h"
#include "listing/Page_Composition.h"
#include "settings/Print_Settings.h"
#include "project/Project_Model.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/Surface.h"
#include "platform/Tree_Model.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace Printing {

std::string& Expand_Tabs(std::string& line)
{
    size_t pos;
    while ((pos = line.find('\t')) != std::string::npos)
        line.replace(pos, 1, "    ");
    return line;
}

namespace {

// A file of a formatting run that is left as it was, with the reason in plain words ("" when
// an error report told it).
void Leave_As_It_Was(const std::string& path, const std::string& reason)
{
    auto& L = Listing();
    L.Failed_Files.push_back(path);
    L.Failed_Reasons.push_back(reason);
}

bool Is_Blank(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

// The file-name part of a path, as the disk spells it: the text after its last separator.
std::string Name_Part(const std::string& path)
{
    size_t cut = Code_Page::Find_Last_Of(path, "\\:/");
    return Files::Name_Text(cut == std::string::npos ? path : path.substr(cut + 1));
}

int Tag_Number(const Tree_Node& n)
{
    return static_cast<int>(Vb::Val(n.Tag));
}

std::string Replace_Last_Three(const std::string& path, const char* with)
{
    return (path.size() >= 3 ? path.substr(0, path.size() - 3) : std::string()) + with;
}

// Paths, and the files they name, for telling whether another path names one of them: by
// its text, or as the same file. The disk is asked about each path once, when it is added,
// and again by Refresh once the run has replaced its file, so that telling takes the same
// time however many paths there are.
class Named_Files {
public:
    void Add(const std::string& path)
    {
        if (path.empty() || !paths_.insert(path).second)
            return;
        Note_Identity(path);
    }
    void Refresh(const std::string& path)
    {
        const auto old = identityOf_.find(path);
        if (old != identityOf_.end()) {
            if (--identities_[old->second] == 0)
                identities_.erase(old->second);
            identityOf_.erase(old);
        }
        if (paths_.count(path))
            Note_Identity(path);
    }
    // `identity` is Files::File_Identity of `path`.
    bool Names(const std::string& path, const std::string& identity) const
    {
        return paths_.count(path) != 0 || (!identity.empty() && identities_.count(identity) != 0);
    }

private:
    void Note_Identity(const std::string& path)
    {
        const std::string identity = Files::File_Identity(path);
        if (identity.empty())
            return;
        identityOf_[path] = identity;
        ++identities_[identity];
    }
    std::unordered_set<std::string> paths_;
    std::unordered_map<std::string, std::string> identityOf_; // path -> the file it named
    std::unordered_map<std::string, int> identities_;         // file -> how many paths name it
};

// What a formatting run keeps of the files it meets: the project's files, the copies it
// made, the files it took to rewrite, and the file names two files of the project share.
struct Run_Files {
    Named_Files Project_Files;
    Named_Files Copies;
    Named_Files Formatted;
    std::unordered_set<std::string> Shared_Names;
};

// Why `name` cannot hold the copy of `source` ("" when it can). A copy never takes the
// place of the file itself, of another file of the project, of another copy of this run or
// of any file or folder that exists.
std::string Taken_Because(const std::string& name, const std::string& source, const Run_Files& files)
{
    if (name == source || Files::Same_File(name, source))
        return "is the file itself";
    const std::string identity = Files::File_Identity(name);
    if (files.Copies.Names(name, identity))
        return "holds the copy of another file";
    if (files.Project_Files.Names(name, identity))
        return "is a file of the project";
    if (Format_Files::Exists(name))
        return "already exists";
    return std::string();
}

// The file names, in lower case, that two or more files of the project have.
std::unordered_set<std::string> Shared_Names()
{
    std::unordered_set<std::string> seen, shared;
    for (const std::string& p : Project().Source_Paths)
        if (!p.empty()) {
            std::string name = Vb::LCase(Name_Part(p));
            if (!seen.insert(name).second)
                shared.insert(std::move(name));
        }
    return shared;
}

// How the back-up report names `path`, the file `source` or its copy: by its file name, or,
// where another file of the project has the name of `source` (one of `shared`), by its path
// from the project's folder, so that the user can tell the two apart.
std::string Report_Name(const std::string& path, const std::string& source, const std::unordered_set<std::string>& shared)
{
    const Tree_Model& tree = Project().Tree;
    if (!shared.count(Vb::LCase(Name_Part(source))) || tree.Count() == 0 || tree.Nodes(1).Key != "PROJECT")
        return Name_Part(path);
    const std::string folder = Files::Folder_Of(tree.Nodes(1).Path);
    const std::string relative = std::filesystem::path(path).lexically_relative(folder).generic_string();
    return Files::Name_Text(relative.empty() ? path : relative);
}

// A copy's name: the path with "bak" or "zak" for its last three letters; when that name
// is taken (see Taken_Because), the file's whole name followed by ".bak" or ".zak", then a
// number. The run notes where a back-up went; a temporary copy goes at the end of the run
// wherever it stood.
std::string Copy_Name(const std::string& path, const char* ext, bool backup, const Run_Files& files)
{
    const std::unordered_set<std::string>& shared = files.Shared_Names;
    std::string name = Replace_Last_Three(path, ext);
    const std::string why = Taken_Because(name, path, files);
    if (why.empty())
        return name;
    std::string other = path + "." + ext;
    for (int n = 2; !Taken_Because(other, path, files).empty(); ++n)
        other = path + "." + std::to_string(n) + "." + ext;
    if (backup)
        Listing().Run_Notes.push_back(Report_Name(path, path, shared) + ": " + Report_Name(other, path, shared) +
                                      " (" + Report_Name(name, path, shared) + " " + why + ")");
    return other;
}

// The source file being read.
struct Source_File {
    bool Open = false;
    std::string Path;
    std::string Original;             // the bytes as read (format mode)
    std::vector<std::string> Lines;
    size_t Read = 0;                  // lines read so far
    std::string Copy;                 // the copy made beside it (format mode)
    bool Copy_Is_Temporary = false;
};

class Driver {
public:
    explicit Driver(Listing_Host& host) : host_(host) {}
    void Run();
    void Finish(bool completed);
    // The file a formatting run was working on when it stopped ("" when none).
    const std::string& Unfinished_File() const { return formatting_; }

private:
    void Walk_Node(int index);
    void Index_From_First_Line();
    void Make_Entry(const std::string& name, int page);
    void Renumber_Entries_Of_Page(int number);
    void File_Entry(const Tree_Node& node, int index);
    void Name_Lines_Before_Procedures(int fileIndex);
    void Take_Sections(int fileIndex);
    void Enter_Sections(size_t line);
    void Index_Waiting_Section(bool written = false);
    bool Open_Source(const std::string& fileName, const std::string& path, const Tree_Node& node, int index);
    void File_Banner();
    void Close_File_Structures();
    void Section_Loop(const Tree_Node& node, bool alreadyOpen);
    void Commit_Formatted_File();
    void Step_Progress();

    Listing_Host& host_;
    Source_Path_Finder paths_; // the path behind each file node, found once per run
    Run_Files runFiles_; // a formatting run's files, copies and shared names
    Source_File file_;
    // In a formatting run every failure report names the file being formatted.
    Report_Context fileContext_;
    std::string formatting_; // the file being formatted, until it is written or left as it was
    int nodes_ = 0;
    int filesOpened_ = 0;
    int progress_ = 0;
    int progressMax_ = 0;
    bool fromFirstLine_ = false; // a file node without children, or a file listed from its attributes
    // The sections of the file listed whole, by start line, and the next one to begin.
    struct Section_Start {
        size_t Line;
        std::string Name;
    };
    std::vector<Section_Start> sections_;
    size_t nextSection_ = 0;
    std::string waitingEntry_; // a section begun whose index entry waits for its first line
    std::vector<int> entryPages_; // the layout page of each index entry's first line, 0 when earlier
};

void Driver::Step_Progress()
{
    if (progress_ < progressMax_)
        host_.Progress_Value(++progress_);
}

// The section named Current_Sub is indexed once its first text line is written, on that
// line's page.
void Driver::Index_From_First_Line()
{
    auto& L = Listing();
    Index_Waiting_Section();
    waitingEntry_ = L.Current_Sub;
    L.Section_Page = 0;
}

void Driver::Make_Entry(const std::string& name, int page)
{
    auto& L = Listing();
    L.Function_Name_Width = std::max<int>(L.Function_Name_Width, static_cast<int>(name.size()));
    L.Function_List.push_back(name + "," + L.Current_File + "," + std::to_string(page));
    // Within a file every page has a number of its own: the section starts on the page
    // being laid out exactly when it has that page's number.
    entryPages_.resize(L.Function_List.size() - 1, 0);
    entryPages_.push_back(page == L.Page_Number ? L.Layout_Page : 0);
}

// Numbered by module, a page on which a file starts shows the new file's numbers: the
// sections of the file before that start on this page are indexed with the number it shows.
void Driver::Renumber_Entries_Of_Page(int number)
{
    auto& L = Listing();
    for (size_t k = 0; k < entryPages_.size() && k < L.Function_List.size(); ++k) {
        if (entryPages_[k] != L.Layout_Page)
            continue;
        std::string& entry = L.Function_List[k];
        const size_t comma = entry.rfind(',');
        if (comma != std::string::npos)
            entry = entry.substr(0, comma + 1) + std::to_string(number);
    }
}

// A file listed whole names each line by the section it lies in: the part of the tree whose
// start line is the last one at or before it. Each child of the file's node starts its
// section at its start line.
void Driver::Take_Sections(int fileIndex)
{
    auto& L = Listing();
    sections_.clear();
    nextSection_ = 0;
    if (L.Formatting_Source || !L.Whole_File || fileIndex < 1 || fileIndex > nodes_)
        return;
    const Tree_Node file = host_.Node(fileIndex);
    for (int k = fileIndex + 1; k <= fileIndex + file.Children && k <= nodes_; ++k) {
        const Tree_Node child = host_.Node(k);
        if (child.Parent == fileIndex)
            sections_.push_back({static_cast<size_t>(std::max(0, Tag_Number(child))), child.Text});
    }
    std::stable_sort(sections_.begin(), sections_.end(),
                     [](const Section_Start& a, const Section_Start& b) { return a.Line < b.Line; });
}

// The line numbered `line` is about to be handed over: the sections that start at or before
// it begin. A procedure's section is indexed on the page of its first text line; one that
// begins at the line being handed over starts the procedure there, so that its separator
// stands before that line (an #If that holds alternative declarations of it, say).
void Driver::Enter_Sections(size_t line)
{
    auto& L = Listing();
    while (nextSection_ < sections_.size() && sections_[nextSection_].Line <= line) {
        const Section_Start& start = sections_[nextSection_++];
        if (start.Name == "Declarations") {
            L.Current_Sub = start.Name; // indexed from the file's start (Index_From_First_Line)
            continue;
        }
        L.Current_Sub = start.Name;
        Index_From_First_Line();
        if (start.Line == line) {
            L.Procedure_Started = -1;
            L.Section_Starts = -1;
        }
    }
}

// The entry of the section begun last, once its first text line is written (or when the
// next section begins or the file ends without one).
void Driver::Index_Waiting_Section(bool written)
{
    auto& L = Listing();
    if (waitingEntry_.empty())
        return;
    if (written && !L.Section_Page)
        return;
    Make_Entry(waitingEntry_, L.Section_Page ? L.Section_Page : L.Page_Number);
    L.Procedure_Count += 1;
    waitingEntry_.clear();
}

// A file with procedures and no Declarations part: the lines before its first procedure,
// its attribute lines, are listed when attributes are printed. They are the file's
// declarations, named and indexed so; a file with procedures has no "File Attributes"
// section. Otherwise its listing begins with its first procedure.
void Driver::Name_Lines_Before_Procedures(int fileIndex)
{
    auto& L = Listing();
    const Tree_Node first = fileIndex < nodes_ ? host_.Node(fileIndex + 1) : Tree_Node();
    if (Print_Settings().Print_Attributes != 0 && Tag_Number(first) > 1) {
        L.Current_Sub = "Declarations";
        Index_From_First_Line();
    } else if (!Is_File_Node(first.Text)) {
        L.Current_Sub = first.Text;
    } else {
        L.Current_Sub = "File Attributes"; // a project's node: its files follow
    }
}

// The entry of a file listed whole, made as its listing starts: its Declarations part, or
// "File Attributes" for a file without procedure nodes. Also tells the position lookups
// whether the file's first child is a Declarations node. No text line of the file stands on a
// page yet: a page the file's banner begins takes its section from its first text line.
void Driver::File_Entry(const Tree_Node& node, int index)
{
    auto& L = Listing();
    const std::string nextText = index < nodes_ ? host_.Node(index + 1).Text : std::string();
    if (node.Children > 0 && nextText == "Declarations") {
        L.No_Declarations = 0;
        L.Current_Sub = "Declarations";
        Index_From_First_Line();
    } else if (node.Children > 0) {
        L.No_Declarations = -1;
        Name_Lines_Before_Procedures(index);
    } else {
        L.Current_Sub = "File Attributes";
        Index_From_First_Line();
    }
}

void Driver::Run()
{
    auto& L = Listing();
    auto& S = Print_Settings();
    const bool fmt = L.Formatting_Source != 0;

    L.Listing_Busy = -1;
    paths_ = Source_Path_Finder(Project().Source_Paths);
    if (fmt) {
        runFiles_ = Run_Files();
        runFiles_.Shared_Names = Shared_Names();
        for (const std::string& p : Project().Source_Paths)
            runFiles_.Project_Files.Add(p);
    }
    L.Indent_Unit = L.Zoom * 150;
    L.Twips_Per_Pixel_X = L.Layout_Picture ? static_cast<int>(L.Layout_Picture->TwipsPerPixelX()) : 15;
    L.Reset_Run();

    if (!fmt) {
        if (Settings().Layout_Changed) {
            host_.Save_Default();
            Settings().Layout_Changed = 0;
            L.PageArray.clear();
            L.Placed_Pages.clear();
            L.Placed_Fonts.clear();
            L.Function_List.clear();
            L.Footer_Info.clear();
            L.Header_Info.clear();
            L.Footer_Info_Count = 0;
            L.Header_Info_Count = 0;
            L.Footer_Measured = 0;
            L.Selected_Pages.clear();
            L.Section_Ended = 0;
            L.Start_Line = 0;
        }
        if (S.Title_Page == 1 &&
            !(S.Project_Name.empty() && S.Code_Author1.empty() && S.Code_Author2.empty() && S.Code_Author3.empty() &&
              S.Code_Author4.empty() && S.Client.empty() && S.Report_Author.empty())) {
            Print_Title_Page();
            L.Has_Title_Page = -1;
        }
        L.Layout_Page = L.Has_Title_Page ? 2 : 1;
        L.Sheet_Page = L.Layout_Page;
        L.Page_Number = 1;
    }
    Margins_To_Twips();

    nodes_ = host_.Node_Count();
    int marked = 0;
    for (int i = 1; i <= nodes_; ++i)
        if (Is_Marked(host_.Node(i)))
            ++marked;
    progressMax_ = marked + 1;
    host_.Progress_Start(progressMax_);

    // An empty tree has no first node: the lookup fails and the run reports it.
    const int first = host_.Node(1).Text.ends_with("VBP") ? 2 : 1;

    if (fmt && L.Layout_Picture) {
        Surface& pic = *L.Layout_Picture;
        pic.FontName = "Courier";
        pic.FontSize = 10;
        pic.FontBold = pic.FontItalic = pic.FontStrikethru = pic.FontUnderline = false;
    }

    for (int i = first; i <= nodes_; ++i)
        Walk_Node(i);
}

void Driver::Walk_Node(int index)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    const bool fmt = L.Formatting_Source != 0;
    const Tree_Node node = host_.Node(index);
    L.Node_Index = index;

    if (Is_Marked(node)) {
        std::string fileName;
        int fileIndex = index;
        if (Is_File_Node(node.Text)) {
            if (!node.Expanded)
                host_.Show_Node(index);
            fileName = node.Text;
            L.Whole_File = -1;
            if (node.Children == 0)
                fromFirstLine_ = true;
        } else {
            const Tree_Node parent = node.Parent > 0 ? host_.Node(node.Parent) : node;
            if (parent.Expanded)
                host_.Show_Node(index);
            fileName = parent.Text;
            fileIndex = node.Parent > 0 ? node.Parent : index;
            if (!Is_Marked(parent))
                L.Whole_File = 0;
        }
        L.Current_File = fileName;
        L.Current_File_Node = fileIndex;

        // A rewritten file is always written whole: a procedure marked on its own is not
        // formatted, since the rest of its file would be lost.
        const bool skip = fmt && !L.Whole_File;

        // A file listed whole after another one makes its entry once its separator is
        // written, on the page where its listing starts, whatever sections ended before it.
        const bool laterFile = !fmt && L.Whole_File && Is_File_Node(node.Text) && filesOpened_ >= 1;

        if (!fmt) {
            L.Declarations_Section = (!L.Whole_File && node.Text == "Declarations") ? -1 : 0;
            // A section listed on its own is named from its first line on, and indexed once,
            // on the page of its first line.
            if (!L.Whole_File) {
                L.Current_Sub = node.Text;
                Index_From_First_Line();
            }
            if (!L.Section_Ended && !laterFile) {
                bool header = true;
                const std::string nextText = index < nodes_ ? host_.Node(index + 1).Text : std::string();
                if (L.Whole_File && node.Children > 0 && nextText == "Declarations") {
                    L.No_Declarations = 0;
                    L.Current_Sub = "Declarations";
                    Index_From_First_Line();
                } else if (L.Whole_File && node.Children > 0) {
                    L.No_Declarations = -1;
                    Name_Lines_Before_Procedures(index);
                } else if (L.Whole_File && Is_File_Node(node.Text)) {
                    L.Current_Sub = "File Attributes";
                    Index_From_First_Line();
                    fromFirstLine_ = true;
                } else if (L.Whole_File) {
                    // A part of a file listed whole: the file's listing has named and
                    // indexed it already.
                    header = false;
                }
                if (header && !L.Header_Printed)
                    Print_Header();
            }
        }

        if (!skip) {
            bool alreadyOpen = false;
            bool haveFile = true;
            // Two files of a project may share a name: the file is told by its path.
            const std::string path = paths_.Path_Of(fileIndex == index ? node : host_.Node(fileIndex));
            if (file_.Open && !path.empty() && path == file_.Path) {
                alreadyOpen = true;
                if (!L.Whole_File) {
                    const size_t start = static_cast<size_t>(std::max(0, Tag_Number(node)));
                    while (file_.Read < start) {
                        if (file_.Read >= file_.Lines.size())
                            Raise(Err::Input_Past_End);
                        ++file_.Read;
                    }
                }
            } else {
                haveFile = Open_Source(fileName, path, node, index);
                if (haveFile && laterFile)
                    File_Entry(node, index);
            }
            if (haveFile)
                Section_Loop(node, alreadyOpen && !L.Whole_File);
            else
                waitingEntry_.clear(); // a section whose file is missing has no lines
        }
    }

    // End of the walk: the last page is closed.
    if (!fmt && index == nodes_) {
        Close_File_Structures();
        if (!L.Footer_Printed)
            L.Section_Ended = -1;
        if (L.Section_Ended)
            Print_Final_Footer();
        if (S.Function_Index == 1)
            Print_FunctionIndex();
    }
}

bool Driver::Open_Source(const std::string& fileName, const std::string& path, const Tree_Node& node, int index)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    const bool fmt = L.Formatting_Source != 0;

    if (path.empty())
        return false;
    if (!fmt && filesOpened_ >= 1)
        Close_File_Structures();
    if (fmt) {
        if (runFiles_.Formatted.Names(path, Files::File_Identity(path)))
            return false; // two nodes naming one file: it is rewritten once
        L.Formatted_Paths.push_back(path);
        runFiles_.Formatted.Add(path);
        if (Format_Files::Read_Only(path)) {
            // A read-only file stays as it is, and the run goes on with the next file.
            Leave_As_It_Was(path, "it is read-only");
            L.Run_Failed = -1;
            return false;
        }
    }

    file_ = Source_File();
    if (fmt) {
        L.Format_Output_File = path;
        formatting_ = path;
        fileContext_.Set("File: " + Files::Name_Text(path));
        file_.Original = Format_Files::Read(path);
        file_.Lines = Files::Split_Lines(file_.Original);
        if (L.Backup_Originals) {
            file_.Copy = Copy_Name(path, "bak", true, runFiles_);
            Format_Files::Write_Copy(file_.Copy, path, file_.Original, false);
        } else {
            file_.Copy = Copy_Name(path, "zak", false, runFiles_);
            Format_Files::Write_Copy(file_.Copy, path, file_.Original, false);
            file_.Copy_Is_Temporary = true;
        }
        L.Run_Copies.push_back(file_.Copy);
        runFiles_.Copies.Add(file_.Copy);
        Listing().Reset_File();
        L.Format_Output.reserve(file_.Original.size() + file_.Original.size() / 4 + 64);
    } else {
        file_.Lines = Files::Split_Lines(Format_Files::Read(path));
    }
    file_.Path = path;
    file_.Open = true;
    ++filesOpened_;
    Take_Sections(L.Whole_File && !fmt ? index : 0);

    L.Separator_Count = 0;
    L.Declaration_Line = 0;
    L.Procedure_Started = 0;
    L.Procedure_End = 0;
    L.Procedure_Count = 0;
    // Numbered by module: the file's first page is page 1. When a new page separates the
    // files, the number starts again with that page, not on the last page of the file before.
    const bool newPageFirst = !fmt && filesOpened_ >= 2 && S.File_Sep_Page && !S.File_Sep_Line;
    if (S.Page_Num_Mod && !newPageFirst) {
        L.Page_Number = 1;
        if (!fmt)
            Renumber_Entries_Of_Page(1);
    }
    L.Open_File_Name = fileName;
    file_.Read = 0;

    int start;
    if (!L.Whole_File)
        start = Tag_Number(node);
    else if (fmt || S.Print_Attributes != 0 || fromFirstLine_) // a rewritten file is read whole
        start = 0;
    else
        start = index < nodes_ ? Tag_Number(host_.Node(index + 1)) : 0;
    L.Start_Line = start;
    for (int k = 1; k < start; ++k) {
        if (file_.Read >= file_.Lines.size())
            Raise(Err::Input_Past_End);
        ++file_.Read;
    }

    if (!fmt && filesOpened_ >= 2) {
        L.No_Declarations = 0;
        if (S.File_Sep_Line) {
            File_Banner();
        } else if (S.File_Sep_Page) {
            L.Page_Number_Restarts = S.Page_Num_Mod ? -1 : 0;
            Print_Final_Footer();
            L.Page_Number_Restarts = 0;
            L.Section_Ended = 0;
        }
    }
    return true;
}

// A file's listing ends with no structure open: whatever the file left open (a structure
// that its source never closes) ends at its last line, before the separator, so that the
// next file starts at the margin. A page that holds nothing yet starts with nothing open.
void Driver::Close_File_Structures()
{
    auto& L = Listing();
    if (L.Bracket_Level >= 0) {
        if (Page_Writer::Holds_Only_Prefix())
            L.Page_Text = "~|";
        else if (!L.Page_Text.empty())
            Page_Writer::Structures_End();
    }
    Clear_Brackets();
    L.Close_After_Line = 0;
    L.Closing_Line = 0;
    L.Single_Line_Pending = 0;
    L.If_Condition_Open = 0;
    L.Then_Continued = 0;
    L.If_Statement_Open = 0;
    L.If_Statement_Marked = 0;
    L.In_Procedure = 0; // a file that ends inside a procedure does not start the next in one
    L.Separator_Held = 0;
}

void Driver::File_Banner()
{
    auto& L = Listing();
    auto& S = Print_Settings();
    Surface* pic = L.Layout_Picture;
    if (!pic)
        return;
    auto lineStart = [&] {
        if (S.Landscape)
            Move_LandscapeX();
        else
            pic->CurrentX = L.Line_Start_X;
    };
    lineStart();
    CodeLine();
    L.Blank_Line_Pending = 0;
    if (pic->CurrentY > 0.75 * pic->ScaleHeight())
        Check_Footer(L.Font_Height);
    if (!L.At_Page_Top && !Page_Writer::Ends_With_Blank() && !Page_Writer::Ends_With_Rule()) {
        pic->CurrentY += 2 * L.Line_Height;
        L.Line_No += 1;
        Page_Writer::Blank();
        Page_Writer::Blank();
    }
    if (!L.At_Page_Top)
        L.Last_Line_Height = L.Font_Height;
    L.Word_Height = Vb::Round_Even(pic->TextHeight("W"));
    // The banner and the file's first line stand on one page.
    if (pic->CurrentY > 0.75 * pic->ScaleHeight())
        Check_Footer(static_cast<int>(
            Vb::Round_Even(4 * pic->TwipsPerPixelY() + 100 + L.Word_Height + std::max<double>(L.Font_Height, L.Word_Height))));
    pic->DrawWidth = 1;
    Page_Writer::Rule();
    L.Line_No += 1;
    pic->CurrentY += 50;
    Page_Writer::Gap();
    lineStart();
    Page_Writer::Rule();
    L.Line_No += 1;
    lineStart();
    // The name is printed as a line of its own: the pen goes down by its height.
    Begin_Placed_Line();
    L.Line_Placed.Top = pic->CurrentY;
    Place_Word(*pic, L.Current_File, Measure_Width(L.Current_File));
    pic->CurrentY += pic->TextHeight(L.Current_File);
    Page_Writer::Banner_Line(L.Current_File + " ");
    Begin_Placed_Line();
    L.Word_Height = Vb::Round_Even(pic->TextHeight("W"));
    L.Next_Line_Offset = L.Line_Advance = L.Last_Line_Height = static_cast<int>(L.Word_Height);
    L.Line_Height = L.Word_Height;
    L.Line_No += 1;
    Page_Writer::Blank();
    pic->CurrentX = L.Line_Start_X;
    Page_Writer::Rule();
    L.Line_No += 1;
    pic->CurrentY += 50;
    Page_Writer::Gap();
    pic->CurrentX = L.Line_Start_X;
    Page_Writer::Rule();
    L.Line_No += 1;
}

void Driver::Section_Loop(const Tree_Node& node, bool handOverLast)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    const bool fmt = L.Formatting_Source != 0;
    const size_t nodeStart = static_cast<size_t>(std::max(0, Tag_Number(node)));
    // Where the node's own section ends at the latest: the start of the next node of its file.
    size_t sectionEnd = 0;
    if (!L.Whole_File && L.Node_Index < nodes_) {
        const Tree_Node next = host_.Node(L.Node_Index + 1);
        if (next.Parent == node.Parent && next.Parent > 0)
            sectionEnd = static_cast<size_t>(std::max(0, Tag_Number(next)));
    }

    for (;;) {
        if (file_.Read >= file_.Lines.size() && !(handOverLast && file_.Read >= nodeStart && file_.Read > 0)) {
            if (!fmt)
                Index_Waiting_Section();
            fromFirstLine_ = false;
            if (fmt && file_.Open)
                Commit_Formatted_File();
            return;
        }
        // Sections are indexed from their first lines.
        if (!fmt) {
            L.Declaration_Line = 0;
            Index_Waiting_Section(true);
        }
        // A Declarations part listed on its own ends where the file's next section starts,
        // or at a procedure's declaration.
        const bool nextSectionStarts =
            L.Declarations_Section && sectionEnd > 0 && file_.Read + 1 >= sectionEnd && !handOverLast;
        if (!fmt && ((L.Procedure_Started && L.Declarations_Section) || nextSectionStarts)) {
            Index_Waiting_Section();
            L.Procedure_Started = 0;
            L.No_Declarations = -1;
            L.Section_Ended = -1;
            return;
        }

        const std::string* raw;
        if (handOverLast && file_.Read >= nodeStart && file_.Read > 0) {
            raw = &file_.Lines[file_.Read - 1];
            handOverLast = false;
        } else {
            raw = &file_.Lines[file_.Read];
            ++file_.Read;
            handOverLast = false;
        }
        L.Tallest_Height = 0;
        L.Tallest_Font_Twips = 0;

        std::string line = *raw;
        if (!fmt && L.Whole_File)
            Enter_Sections(file_.Read);
        if (!L.Whole_File) {
            if (L.Procedure_End) {
                Index_Waiting_Section();
                Step_Progress();
                L.Procedure_End = 0;
                L.Blank_Line_Count = 0;
                L.Section_Ended = -1;
                return;
            }
            if (line.find('\t') != std::string::npos)
                Expand_Tabs(line);
            if (Is_Blank(line)) {
                if (!L.Separator_Written)
                    L.Blank_Line_Pending = -1;
            } else {
                Process_Line(line);
            }
            continue;
        }

        if (L.Procedure_End) {
            Step_Progress();
            if (L.Module_Directive)
                L.Module_Directive = 0;
            else
                L.Procedure_End = 0;
            L.Blank_Line_Count = 0;
            L.Section_Ended = -1;
        }
        if (line.find('\t') != std::string::npos)
            Expand_Tabs(line);
        if (Is_Blank(line)) {
            if (!S.Only_Comment && !L.Separator_Written)
                L.Blank_Line_Pending = -1;
            if (fmt)
                L.Blank_Source_Lines += 1;
        } else {
            if (!fmt && !Page_Writer::Ends_With_Blank())
                L.Blank_Line_Count = 0;
            L.Format_Source_Line = fmt ? raw : nullptr;
            Process_Line(line);
            L.Format_Source_Line = nullptr;
        }
    }
}

void Driver::Commit_Formatted_File()
{
    auto& L = Listing();
    if (L.Format_File_Failed) {
        // A line could not be formatted: the file stays as it was, and so does its copy.
        file_.Open = false;
        formatting_.clear();
        fileContext_.Set(std::string());
        Leave_As_It_Was(file_.Path, std::string());
        L.Run_Failed = -1;
        return;
    }
    if (L.Format_Output != file_.Original) {
        Format_Files::Replace(file_.Path, L.Format_Output);
        // The path now names the new file.
        runFiles_.Project_Files.Refresh(file_.Path);
        runFiles_.Formatted.Refresh(file_.Path);
    }
    file_.Open = false;
    formatting_.clear();
    fileContext_.Set(std::string());
    if (file_.Copy_Is_Temporary)
        L.Temporary_Copies.push_back(file_.Copy);
    L.Format_Output.clear();
}

void Driver::Finish(bool completed)
{
    auto& L = Listing();
    const bool fmt = L.Formatting_Source != 0;
    host_.Progress_Hide();
    L.Whole_File = 0;
    if (fmt && completed) {
        host_.Restore_Orientation(L.Saved_Orientation, L.Saved_Portrait);
        Settings().Layout_Changed = -1;
    }
    L.Separator_Written = 0;
    Clear_Brackets();
    L.Listing_Busy = 0;
    // The temporary copies of the files rewritten in this run go; the copy of a file that
    // could not be rewritten stays beside it.
    for (const std::string& copy : L.Temporary_Copies)
        Format_Files::Remove_Quietly(copy);
    L.Temporary_Copies.clear();
    L.Format_Output.clear();
    L.Format_Output.shrink_to_fit();
    if (fmt && !L.Run_Notes.empty()) {
        std::string text = "Some back-up names were taken, so these copies were kept under other names:";
        for (const std::string& note : L.Run_Notes)
            text += "\r\n" + note;
        host_.Message_Box(text, Vb::vbInformation, std::string());
    }
}

} // namespace

void Build_Listing()
{
    auto& L = Listing();
    L.Run_Failed = 0;
    Listing_Host* host = Current_Listing_Host();
    if (!host) {
        Report_Error(VbError(Err::Invalid_Procedure_Call), "Printing.Build_Listing");
        L.Run_Failed = -1;
        return;
    }
    Driver driver(*host);
    bool completed = false;
    // A layout failure that repeats at every line or word is reported once for the run.
    std::optional<Report_Once> once;
    if (!L.Formatting_Source)
        once.emplace();
    std::string reason; // a failure the user can mend, in plain words
    try {
        driver.Run();
        completed = true;
    } catch (const VbError& e) {
        L.Run_Failed = -1;
        // A full disk while a file is formatted is named with that file at the end of the
        // run (the file keeps its text), not reported as an internal error.
        if (L.Formatting_Source && e.Number == Err::Disk_Full && !driver.Unfinished_File().empty())
            reason = "the disk is full";
        else
            Report_Error(e, "Printing.Build_Listing");
    } catch (const std::exception& e) {
        L.Run_Failed = -1;
        Report_Error(e, "Printing.Build_Listing");
    }
    if (!completed && !driver.Unfinished_File().empty()) {
        Leave_As_It_Was(driver.Unfinished_File(), reason);
    }
    try {
        driver.Finish(completed);
    } catch (...) {
        L.Listing_Busy = 0;
    }
    L.Listing_Busy = 0;
    if (L.Format_File_Failed)
        L.Run_Failed = -1;
}

} // namespace Printing

// Reading projects and source files into the tree.
#include "Project_Fixture.h"
#include "support/Without_Permission_Override.h"
#include "project/Strip_Function_Name.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

using Lines = std::vector<std::string>;

namespace {

const Lines Form_Main = {
    "VERSION 5.00",                                   // 1
    "Begin VB.Form frmMain ",                         // 2
    "   Caption         =   \"Main\"",                // 3
    "End",                                            // 4
    "Attribute VB_Name = \"frmMain\"",                // 5
    "Attribute VB_GlobalNameSpace = False",           // 6
    "Option Explicit",                                // 7
    "Private Sub Form_Load()",                        // 8
    "    ' this Sub is called (once) at start",       // 9
    "End Sub",                                        // 10
    "",                                               // 11
    "Public Property Get Value() As Long",            // 12
    "Attribute Value.VB_UserMemId = 0",               // 13
    "End Property",                                   // 14
    "Function GetTotal(a As Long) As Long",           // 15
    "End Function",                                   // 16
    "Sub Settings()",                                 // 17
    "End Sub",                                        // 18
    "  Public Sub Indented()",                        // 19: indented, a declaration all the same
};

const Lines Module_Main = {
    "Attribute VB_Name = \"Mod_Main\"",
    "Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
    "Public Sub Main()",
    "End Sub",
};

const Lines Only_Attribute = {"Attribute VB_Name = \"x\""};

} // namespace

TEST(Strip_Function_Name, NamesAsDeclared)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Private Sub Form_Load()", "Form_Load"},
        {"Public Static Function Total(a As Long) As Long", "Total"},
        {"Public Property Get Value() As Long", "Get Value"},
        {"Property Let Value(v As Long)", "Let Value"},
        {"Friend Property Set Item(o As Object)", "Set Item"},
        {"Private Static Property Get Cached()", "Get Cached"},
        {"Sub Settings()", "Settings"},
        {"Function GetTotal()", "GetTotal"},
        {"Public Function Letters ()", "Letters"},
        {"Sub Helper (x As Integer)", "Helper"},
        {"Public Sub NoParen", ""},
        {"Sub(", ""},
        {"Foo()", ""},
        {"", ""},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(Printing::Strip_Function_Name(line), name) << line;
}

TEST(TrueName, FileNamePartOfAnyPath)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Work\\frmMain.frm", "frmMain.frm"},
        {"/home/me/proj/Mod.bas", "Mod.bas"},
        {"Module=Mod; Mod.bas", " Mod.bas"},
        {"Form=frmA.frm", "frmA.frm"},
        {"C:frm.frm", "frm.frm"},
        {"plain.bas", "plain.bas"},
        {"C:\\Work\\", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(CodeAnalysis::TrueName(path), name) << path;
}

TEST_F(Project_Test, VbpProjectWithWindowsPathsAndLetterCase)
{
    Write("Proj/frmMain.frm", Form_Main);
    Write("Shared/Mod_Main.bas", Module_Main);
    Write("Proj/FRMABOUT.FRM", Only_Attribute);
    Write("Proj/clsThing.cls", Only_Attribute);
    Write("Proj/ctlBox.ctl", Only_Attribute);
    Write("Proj/pagOpts.pag", Only_Attribute);
    Write("Proj/docHome.dob", Only_Attribute);
    Write("Proj/Proj.vbp", {
        "Type=Exe",
        "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\System32\\stdole2.tlb#OLE Automation",
        "Form=frmMain.frm",
        "Module=Mod_Main; ..\\SHARED\\mod_main.BAS",
        "Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0; COMDLG32.OCX",
        "Form=C:\\Work\\frmAbout.frm",
        "Class=clsThing; clsThing.cls",
        "UserControl=ctlBox.ctl",
        "PropertyPage=pagOpts.pag",
        "UserDocument=docHome.dob",
        "Startup=\"frmMain\"",
        "Title=\"Quillet, the sample\"",
    });

    Load("Proj/Proj.vbp");

    EXPECT_TRUE(Messages().empty());
    const Lines expected = {
        "Proj.vbp|1|0|",
        "frmMain.frm|3|1|",
        "Declarations|9|2|7",
        "Form_Load|9|2|8",
        "Get Value|9|2|12",
        "GetTotal|9|2|15",
        "Settings|9|2|17",
        "Indented|9|2|19",
        "Mod_Main.bas|5|1|",
        "Declarations|9|9|2",
        "Main|9|9|3",
        "FRMABOUT.FRM|3|1|",
        "clsThing.cls|7|1|",
        "ctlBox.ctl|15|1|",
        "pagOpts.pag|13|1|",
        "docHome.dob|11|1|",
    };
    EXPECT_EQ(Nodes(), expected);

    Tree_Model& tree = Tree();
    EXPECT_EQ(tree.Nodes(1).Key, "PROJECT");
    EXPECT_TRUE(tree.Nodes(1).Expanded);
    // A file's node is keyed by its file's path: files of one name in two folders differ.
    EXPECT_EQ(tree.Nodes(2).Key, Path("Proj/frmMain.frm"));
    EXPECT_FALSE(tree.Nodes(2).Expanded);
    EXPECT_EQ(tree.Nodes(2).Children, 6);
    EXPECT_EQ(tree.Nodes(3).Key, "");
    EXPECT_EQ(tree.Index_Of_Key(Path("shared/mod_main.bas")), 9);

    const Lines paths = {
        "", "", Path("Proj/frmMain.frm"), Path("Shared/Mod_Main.bas"), "", Path("Proj/FRMABOUT.FRM"),
        Path("Proj/clsThing.cls"), Path("Proj/ctlBox.ctl"), Path("Proj/pagOpts.pag"), Path("Proj/docHome.dob"),
    };
    EXPECT_EQ(Project().Source_Paths, paths);
    EXPECT_EQ(Project().VB3_Project, 0);
    EXPECT_EQ(Project().Project_Load_Failed, 0);
    // The current folder is left as it was.
    EXPECT_EQ(Files::Current_Folder(), Path("Proj"));
}

TEST_F(Project_Test, LineEndsDoNotMoveTags)
{
    // LF only and a lone CR count lines just as CRLF does.
    Write("lf/frmMain.frm", Form_Main, "\n");
    Load("lf/frmMain.frm");
    const Lines lf = Nodes();
    Write("cr/frmMain.frm", Form_Main, "\r");
    Load("cr/frmMain.frm");
    EXPECT_EQ(Nodes(), lf);
    Write("crlf/frmMain.frm", Form_Main);
    Load("crlf/frmMain.frm");
    EXPECT_EQ(Nodes(), lf);
    EXPECT_EQ(lf.at(1), "Declarations|9|1|7");
}

TEST_F(Project_Test, SingleSourceFiles)
{
    Write("one/Mod_Main.bas", Module_Main);
    Load("one/Mod_Main.bas");
    EXPECT_EQ(Nodes(), (Lines{"Mod_Main.bas|5|0|", "Declarations|9|1|2", "Main|9|1|3"}));
    EXPECT_EQ(Tree().Nodes(1).Key, Path("one/Mod_Main.bas"));
    EXPECT_EQ(Project().Source_Paths, Lines{Path("one/Mod_Main.bas")});
    EXPECT_TRUE(Messages().empty());

    // Kinds of other extensions come from the first line; an empty one is a form.
    const std::vector<std::tuple<std::string, Lines, int>> kinds = {
        {"one/thing.txt", {"VERSION 1.0 CLASS", "Attribute VB_Name = \"thing\""}, 7},
        {"one/mod.inc", {"Attribute VB_Name = \"mod\""}, 5},
        {"one/other.xyz", {"VERSION 5.00", "Attribute VB_Name = \"other\""}, 3},
        {"one/empty.zzz", {}, 3},
    };
    for (const auto& [file, lines, image] : kinds) {
        Write(file, lines);
        Load(file);
        ASSERT_EQ(Tree().Count(), 1) << file;
        EXPECT_EQ(Tree().Nodes(1).Image, image) << file;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Project_Test, DeclarationsPartRules)
{
    // first line of code -> the Declarations node's tag, 0 for none
    const std::vector<std::pair<Lines, Lines>> cases = {
        // A Private Sub first: no Declarations part; tags count the designer header.
        {{"VERSION 5.00", "Begin VB.Form f", "End", "Attribute VB_Name = \"f\"", "Private Sub Go()", "End Sub"},
         {"f.frm|3|0|", "Go|9|1|5"}},
        // Declare Function and Declare Sub both open a Declarations part.
        {{"Attribute VB_Name = \"m\"", "Declare Function GetTickCount Lib \"kernel32\" () As Long", "Sub A()"},
         {"f.frm|3|0|", "Declarations|9|1|2", "A|9|1|3"}},
        {{"Attribute VB_Name = \"m\"", "Public Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "Sub A()"},
         {"f.frm|3|0|", "Declarations|9|1|2", "A|9|1|3"}},
        // A comment that mentions Sub or Function opens the Declarations part too, or the
        // module's header comment and declarations would drop out of the listing.
        {{"Attribute VB_Name = \"m\"", "' Sub Main starts the program", "Dim x As Long", "Sub Main()"},
         {"f.frm|3|0|", "Declarations|9|1|2", "Main|9|1|4"}},
        {{"Attribute VB_Name = \"m\"", "Option Explicit ' Function library", "Function A()"},
         {"f.frm|3|0|", "Declarations|9|1|2", "A|9|1|3"}},
        // A property procedure first: no Declarations part, as for a Sub or Function.
        {{"Attribute VB_Name = \"c\"", "Public Property Get V() As Long", "End Property"},
         {"f.frm|3|0|", "Get V|9|1|2"}},
        // A line of blanks is code: it decides the Declarations part.
        {{"Attribute VB_Name = \"m\"", "   ", "Sub A()"},
         {"f.frm|3|0|", "Declarations|9|1|2", "A|9|1|3"}},
        // No attribute line: read again from line 1, every line code.
        {{"Option Explicit", "Dim x As Long", "Public Function Twice(v)", "End Function"},
         {"f.frm|3|0|", "Declarations|9|1|1", "Twice|9|1|3"}},
        {{"Sub First()", "End Sub", "Sub Second()"},
         {"f.frm|3|0|", "First|9|1|1", "Second|9|1|3"}},
        // Only a header and attribute lines: a file node without children.
        {{"VERSION 5.00", "Attribute VB_Name = \"f\"", "Attribute VB_Exposed = False"}, {"f.frm|3|0|"}},
        // A declaration without "(" gives an empty name.
        {{"Attribute VB_Name = \"f\"", "Sub NoParen", "Sub A()"},
         {"f.frm|3|0|", "|9|1|2", "A|9|1|3"}},
    };
    for (const auto& [lines, expected] : cases) {
        Write("d/f.frm", lines);
        Load("d/f.frm");
        EXPECT_EQ(Nodes(), expected) << lines.at(1);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Project_Test, Vb3MakProject)
{
    Write("vb3/Global.bas", {
        "Global Const MAX = 10",
        "Sub Helper ()",
        "End Sub",
        "Function Twice (x As Integer) As Integer",
        "End Function",
    });
    Write("vb3/frmstart.frm", {"Sub Form_Load ()", "End Sub"});
    Write("vb3/START.MAK", {
        "GLOBAL.BAS",
        "frmstart.frm",
        "C:\\VB\\CMDIALOG.VBX",
        "ProjWinSize=152,402,248,215",
        "ProjWinShow=2",
        "IconForm=\"frmStart\"",
    });
    Load("vb3/START.MAK");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Nodes(), (Lines{"START.MAK|1|0|", "Global.bas|5|1|", "Helper|9|2|2", "Twice|9|2|4",
                              "frmstart.frm|3|1|", "Form_Load|9|5|1"}));
    EXPECT_EQ(Project().VB3_Project, -1);
    EXPECT_EQ(Project().Source_Paths, (Lines{Path("vb3/Global.bas"), Path("vb3/frmstart.frm")}));

    // A single file after a VB3 project is read with its header and Declarations part.
    Write("vb3/Mod_Main.bas", Module_Main);
    Load("vb3/Mod_Main.bas");
    EXPECT_EQ(Project().VB3_Project, 0);
    EXPECT_EQ(Nodes(), (Lines{"Mod_Main.bas|5|0|", "Declarations|9|1|2", "Main|9|1|3"}));
}

TEST_F(Project_Test, MakRefusals)
{
    Write("vb3/Global.bas", {"Sub Helper ()", "End Sub"});
    Write("vb3/frmstart.frm", {"Sub Form_Load ()", "End Sub"});
    const std::string later =
        "Tamberlox\tThis VB3 project has been saved under a later version of VB.  To analyze this "
        "project rename the .mak to .vbp and save all the files in the project under the later "
        "version of VB.";

    // Not a project: what was read stays, VB3 cleared, nothing further read.
    Write("vb3/A.MAK", {"GLOBAL.BAS", "PROJECTNAME=X", "frmstart.frm"});
    Load("vb3/A.MAK");
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tThis is not a valid Visual Basic project."});
    EXPECT_EQ(dialogs->Shown.back().Buttons, Vb::vbOKOnly | Vb::vbCritical);
    EXPECT_EQ(Nodes(), (Lines{"A.MAK|1|0|", "Global.bas|5|1|", "Helper|9|2|1"}));
    EXPECT_EQ(Project().VB3_Project, 0);

    // A form saved by a later version: the tree is emptied.
    dialogs->Shown.clear();
    Write("vb3/B.MAK", {"GLOBAL.BAS", "Form=frmstart.FRM"});
    Load("vb3/B.MAK");
    EXPECT_EQ(Messages(), Lines{later});
    EXPECT_EQ(Tree().Count(), 0);
    EXPECT_EQ(Project().VB3_Project, -1);

    // A module saved by a later version: what was read stays.
    dialogs->Shown.clear();
    Write("vb3/C.MAK", {"frmstart.frm", "Module=Global.BAS", "GLOBAL.BAS"});
    Load("vb3/C.MAK");
    EXPECT_EQ(Messages(), Lines{later});
    EXPECT_EQ(Nodes(), (Lines{"C.MAK|1|0|", "frmstart.frm|3|1|", "Form_Load|9|2|1"}));
    EXPECT_EQ(Project().VB3_Project, -1);
}

TEST_F(Project_Test, MissingFileEndsTheLoadWithOneMessage)
{
    Write("p/frmMain.frm", Form_Main);
    Write("p/P.vbp", {"Form=frmMain.frm", "Form=sub\\Missing.frm", "Form=AlsoMissing.frm"});
    Load("p/P.vbp");
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tError with " + Path("p/") + "sub\\Missing.frm during process file."});
    EXPECT_EQ(dialogs->Shown.back().Buttons, Vb::vbOKOnly);
    EXPECT_EQ(Tree().Count(), 0);
    EXPECT_EQ(Project().Project_Load_Failed, 0);

    // A missing single file.
    dialogs->Shown.clear();
    Files::Change_Folder(Path("p"));
    reader.FirstProcess(Path("p/Gone.bas"));
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tError with " + Path("p/Gone.bas") + " during process file."});
    EXPECT_EQ(Tree().Count(), 0);
}

TEST_F(Project_Test, UnreadableFileIsAnAccessError)
{
    Write("p/Locked.bas", Module_Main);
    QFile::setPermissions(QString::fromStdString(Path("p/Locked.bas")), QFileDevice::Permissions());
    Write("p/P.vbp", {"Module=Locked; Locked.bas"});
    {
        Without_Permission_Override bound;
        ASSERT_TRUE(bound.Ok());
        Load("p/P.vbp");
    }
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tError with " + Path("p/Locked.bas") + " during process file."});
    EXPECT_EQ(Tree().Count(), 0);
}

TEST_F(Project_Test, FolderInPlaceOfAFileIsAnAccessError)
{
    Write("p/frmMain.frm", Form_Main);
    QDir().mkpath(QString::fromStdString(Path("p/Folder.frm")));
    Write("p/P.vbp", {"Form=frmMain.frm", "Form=Folder.frm"});
    Load("p/P.vbp");
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tError with " + Path("p/Folder.frm") + " during process file."});
    EXPECT_EQ(Tree().Count(), 0);
}

TEST_F(Project_Test, SameFileTwiceGetsOneNode)
{
    Write("p/frmMain.frm", Form_Main);
    Write("p/Other.bas", Module_Main);
    // The second spelling names the same file here.
    Write("p/P.vbp", {"Form=frmMain.frm", "Form=FRMMAIN.FRM", "Module=Other; Other.bas"});
    Load("p/P.vbp");
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tError Loading File: Open only one Visual Basic project file at a time!"});
    EXPECT_EQ(dialogs->Shown.back().Buttons, Vb::vbOKOnly);
    const Lines nodes = Nodes();
    ASSERT_EQ(nodes.size(), 11u);
    EXPECT_EQ(nodes[1], "frmMain.frm|3|1|");
    EXPECT_EQ(nodes[8], "Other.bas|5|1|");
    EXPECT_EQ(Project().Source_Paths, (Lines{Path("p/frmMain.frm"), Path("p/frmMain.frm"), Path("p/Other.bas")}));
}

TEST_F(Project_Test, MissingProjectFileFailsTheLoad)
{
    Write("p/frmMain.frm", Form_Main);
    Files::Change_Folder(Path("p"));
    reader.FirstProcess(Path("p/Nope.vbp"));
    EXPECT_EQ(Project().Project_Load_Failed, -1);
    EXPECT_EQ(Tree().Count(), 0);
    const Lines messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Error 53"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("CodeAnalysis.FirstProcess"), std::string::npos) << messages[0];
}

TEST_F(Project_Test, TooManyProjectItemsFailTheLoad)
{
    Write("p/a.frm", Only_Attribute);
    Lines vbp = {"Form=a.frm"};
    vbp.resize(32763, "x");
    Write("p/P.vbp", vbp);
    Load("p/P.vbp");
    EXPECT_EQ(Project().Project_Load_Failed, -1);
    EXPECT_EQ(Tree().Count(), 0);
    const Lines messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Error 6:"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("CodeAnalysis.FirstProcess"), std::string::npos) << messages[0];
    EXPECT_LE(progress.Highest, 32767);
    EXPECT_FALSE(progress.Visible);

    // One item fewer loads.
    dialogs->Shown.clear();
    Project().Project_Load_Failed = 0;
    vbp.pop_back();
    Write("p/P.vbp", vbp);
    Load("p/P.vbp");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Tree().Count(), 2);
    EXPECT_EQ(Project().Project_Load_Failed, 0);
}

TEST_F(Project_Test, ModulesOfMoreThan32767LinesAreReadWhole)
{
    // Visual Basic itself takes modules of up to 65,534 lines.
    Lines big = {"Attribute VB_Name = \"Big\"", "Option Explicit", "Sub Early()", "End Sub"};
    big.resize(65533, "x = 1");
    big.push_back("Sub Late()");
    big.push_back("End Sub");
    Write("p/Big.bas", big);
    Write("p/Next.bas", Module_Main);
    Write("p/P.vbp", {"Module=Big; Big.bas", "Module=Next; Next.bas"});
    Load("p/P.vbp");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Nodes(), (Lines{"P.vbp|1|0|", "Big.bas|5|1|", "Declarations|9|2|2", "Early|9|2|3", "Late|9|2|65534",
                              "Next.bas|5|1|", "Declarations|9|6|2", "Main|9|6|3"}));
}

TEST_F(Project_Test, ProceduresOfCodeThatAlsoCompilesAsVba)
{
    // lines of a module after its attribute line -> the nodes under its file node
    const std::vector<std::pair<Lines, Lines>> cases = {
        // Declarations indented inside a module-level #If, by blanks or a tab; a procedure
        // declared right after a module-level #If starts at the #If.
        {{"Option Explicit", "#If ImplCrypto Then", "    Private Sub Class_Terminate()", "    End Sub",
          "\tPublic Function Hash(ByVal s As String) As Long", "\tEnd Function", "#End If", "Public Sub After()",
          "End Sub"},
         {"Declarations|9|1|2", "Class_Terminate|9|1|3", "Hash|9|1|6", "After|9|1|9"}},
        // ... across blank lines and comments, from the first #If of a run of them ...
        {{"#If A Then", "' the key", "", "Sub K()", "End Sub", "#End If", "Dim n As Long", "#If B Then", "#If C Then",
          "Rem the lock", "Sub L()", "End Sub", "#End If", "#End If"},
         {"K|9|1|2", "L|9|1|9"}},
        // ... but not after other code.
        {{"Option Explicit", "#If B Then", "Dim n As Long", "Sub L()", "End Sub", "#End If", "#If C Then", "#Else",
          "Sub M()", "End Sub", "#End If"},
         {"Declarations|9|1|2", "L|9|1|5", "M|9|1|10"}},
        // Declare statements with PtrSafe, in both branches of #If VBA7: no procedures.
        {{"Option Explicit", "#If VBA7 Then",
          "Private Declare PtrSafe Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" (ByRef D As Any, ByRef S "
          "As Any, ByVal L As LongPtr)",
          "Public Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long", "#Else",
          "Private Declare Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" (D As Any, S As Any, ByVal L As "
          "Long)",
          "#End If", "Public Sub Alpha()", "End Sub"},
         {"Declarations|9|1|2", "Alpha|9|1|9"}},
        // Alternative headers of one procedure: one node, from its #If line.
        {{"Option Explicit", "#If VBA7 Then", "Public Function Size(ByVal h As LongPtr) As Long", "#Else",
          "Public Function Size(ByVal h As Long) As Long", "#End If", "Size = PTR_SIZE", "End Function",
          "Public Sub Beta()", "End Sub"},
         {"Declarations|9|1|2", "Size|9|1|3", "Beta|9|1|10"}},
        // Four alternatives, and an #If of the procedure's own body that moves nothing.
        {{"Dim n As Long", "#If Win64 Then", "Private Function P(ByVal a As LongLong) As LongLong",
          "#ElseIf VBA7 Then", "Private Function P(ByVal a As LongPtr) As LongPtr", "#ElseIf Win32 Then",
          "Private Function P(ByVal a As Long) As Long", "#Else", "Private Function P(ByVal a As Integer) As Integer",
          "#End If", "#If Debugging Then", "Debug.Print a", "#End If", "End Function", "Sub Q()", "#If A Then",
          "n = 1", "#End If", "End Sub"},
         {"Declarations|9|1|2", "P|9|1|3", "Q|9|1|16"}},
        // Alternative headers inside an #If that holds whole procedures too; a file whose
        // code starts with a procedure inside an #If has no Declarations part.
        {{"#If Win32 Then", "", "Sub Whole()", "End Sub", "#If VBA7 Then", "Sub Alt(ByVal p As LongPtr)", "#Else",
          "Sub Alt(ByVal p As Long)", "#End If", "End Sub", "#End If"},
         {"Whole|9|1|2", "Alt|9|1|6"}},
        {{"#If Win32 Then", "Dim w As Long", "#End If", "Sub S()", "End Sub"},
         {"Declarations|9|1|2", "S|9|1|5"}},
        // Alternative headers after other code in one #If: the procedure starts at its first
        // header, and the second form moves nothing.
        {{"#If VBA7 Then", "Dim q As LongPtr", "Sub Alpha()", "a1 = 1", "End Sub", "Sub Beta(ByVal h As LongPtr)",
          "#Else", "Sub Beta(ByVal h As Long)", "#End If", "b1 = 1", "End Sub"},
         {"Declarations|9|1|2", "Alpha|9|1|4", "Beta|9|1|7"}},
        // Comments between the #If and the first header, and between the forms.
        {{"Option Explicit", "#If VBA7 Then", "' 64-bit", "Public Function Size(ByVal h As LongPtr) As Long", "#Else",
          "' 32-bit", "Public Function Size(ByVal h As Long) As Long", "#End If", "End Function"},
         {"Declarations|9|1|2", "Size|9|1|3"}},
        // A Declare statement split anywhere is a declaration, never a procedure.
        {{"Option Explicit", "Private Declare PtrSafe _", "    Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
          "Public Declare PtrSafe Function _", "    GetTickCount _", "    Lib \"kernel32\" () As Long", "Sub Main()",
          "End Sub"},
         {"Declarations|9|1|2", "Main|9|1|8"}},
        {{"Private Declare PtrSafe _", "    Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "Sub Main()", "End Sub"},
         {"Declarations|9|1|2", "Main|9|1|4"}},
        // Headers split after the name, or anywhere: named from the whole header, starting at
        // its first line.
        {{"Public Function Widen _", "    (ByVal x As Long) As Long", "Widen = x * 2", "End Function",
          "Public Property Get _", "    Value() As Long", "End Property", "Private _", "Sub Hidden()", "End Sub",
          "Sub Split(ByVal a As Long, _", "    ByVal b As Long)", "End Sub"},
         {"Widen|9|1|2", "Get Value|9|1|6", "Hidden|9|1|9", "Split|9|1|12"}},
        // A " _" in a comment goes on with nothing, as in the listing.
        {{"Private Declare Sub Beep Lib \"k\" () ' note _", "Sub Bar()", "End Sub", "' and _", "Sub Baz()", "End Sub"},
         {"Declarations|9|1|2", "Bar|9|1|3", "Baz|9|1|6"}},
        // So does one in a Rem line, indented or not.
        {{"Dim d As Long", "Rem note _", "Sub Bar()", "End Sub", "    Rem and _", "Sub Baz()", "End Sub"},
         {"Declarations|9|1|2", "Bar|9|1|4", "Baz|9|1|7"}},
        // The file's last line goes on in no line: its statement ends with the file.
        {{"Sub Bar()", "End Sub", "Public Sub Last(ByVal a As Long, _"}, {"Bar|9|1|2", "Last|9|1|4"}},
        {{"Sub Bar()", "End Sub", "Private _", "    Function Tail() As _"}, {"Bar|9|1|2", "Tail|9|1|4"}},
    };
    for (const auto& [code, expected] : cases) {
        Lines lines = {"Attribute VB_Name = \"m\""};
        lines.insert(lines.end(), code.begin(), code.end());
        Write("d/m.bas", lines);
        Load("d/m.bas");
        Lines nodes = Nodes();
        ASSERT_FALSE(nodes.empty());
        EXPECT_EQ(nodes.front(), "m.bas|5|0|");
        nodes.erase(nodes.begin());
        EXPECT_EQ(nodes, expected) << code.at(1);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Project_Test, BadInputNeverCrashes)
{
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) % 256);
    Write_Bytes("p/Binary.bas", binary);
    Write_Bytes("p/Empty.bas", "");
    Write("p/Long.bas", {"Attribute VB_Name = \"Long\"", "Sub " + std::string(100000, 'x') + "()", "Sub After()"});
    Write("p/P.vbp", {"Module=B; Binary.bas", "Module=E; Empty.bas", "Module=L; Long.bas"});
    Load("p/P.vbp");
    EXPECT_TRUE(Messages().empty());
    Tree_Model& tree = Tree();
    ASSERT_GE(tree.Count(), 6);
    EXPECT_EQ(tree.Index_Of_Key(Path("p/Empty.bas")) + 1, tree.Index_Of_Key(Path("p/Long.bas")));
    const int longFile = tree.Index_Of_Key(Path("p/Long.bas"));
    EXPECT_EQ(tree.Nodes(longFile + 1).Text, std::string(100000, 'x'));
    EXPECT_EQ(tree.Nodes(longFile + 2).Text, "After");
    EXPECT_EQ(tree.Nodes(longFile + 2).Tag, "3");
}

TEST_F(Project_Test, NextLoadReplacesTheModel)
{
    Write("a/f1.frm", Only_Attribute);
    Write("a/f2.frm", Only_Attribute);
    Write("a/A.vbp", {"Form=f1.frm", "Form=f2.frm"});
    Load("a/A.vbp");
    EXPECT_EQ(Project().Source_Paths.size(), 2u);

    Write("b/g.frm", Only_Attribute);
    Write("b/B.vbp", {"Type=Exe", "Reference=x", "Name=\"B\"", "Form=g.frm"});
    Load("b/B.vbp");
    EXPECT_EQ(Project().Source_Paths, (Lines{"", "", "", Path("b/g.frm")}));
    EXPECT_EQ(Nodes(), (Lines{"B.vbp|1|0|", "g.frm|3|1|"}));
}

TEST_F(Project_Test, ItemsSplitAtCommasAndQuotes)
{
    Write("q/a.frm", Only_Attribute);
    Write("q/b.frm", Only_Attribute);
    // Five items before b.frm: "x", "", "  y" (blanks dropped), the quoted one, "Form=a.frm".
    Write("q/Q.vbp", {"x,,  y", "\"quoted, with comma\",Form=a.frm", "", "Form=b.frm"});
    Load("q/Q.vbp");
    EXPECT_EQ(Project().Source_Paths, (Lines{"", "", "", "", Path("q/a.frm"), "", Path("q/b.frm")}));
}

TEST_F(Project_Test, LargeGeneratedProject)
{
    const int files = 300;
    Lines vbp = {"Type=Exe"};
    for (int f = 0; f < files; ++f) {
        const std::string name = "Mod" + std::to_string(f);
        Lines lines = {"Attribute VB_Name = \"" + name + "\"", "Option Explicit"};
        for (int p = 0; p < 20; ++p) {
            lines.push_back("Public Function F" + std::to_string(p) + "(a As Long) As Long");
            lines.push_back("    F" + std::to_string(p) + " = a * 2");
            lines.push_back("End Function");
        }
        Write("big/" + name + ".bas", lines);
        vbp.push_back("Module=" + name + "; " + name + ".bas");
    }
    Write("big/Big.vbp", vbp);
    Load("big/Big.vbp");
    EXPECT_TRUE(Messages().empty());
    Tree_Model& tree = Tree();
    ASSERT_EQ(tree.Count(), 1 + files * 22);
    EXPECT_EQ(Project().Source_Paths.size(), static_cast<size_t>(files + 1));
    for (int f = 0; f < files; ++f) {
        const int file = 2 + f * 22;
        const Tree_Node& node = tree.Nodes(file);
        ASSERT_EQ(node.Text, "Mod" + std::to_string(f) + ".bas");
        ASSERT_EQ(node.Children, 21);
        ASSERT_EQ(node.Parent, 1);
        EXPECT_EQ(tree.Nodes(file + 1).Tag, "2");
        EXPECT_EQ(tree.Nodes(file + 21).Text, "F19");
        EXPECT_EQ(tree.Nodes(file + 21).Tag, std::to_string(3 + 19 * 3));
        EXPECT_EQ(tree.Nodes(file + 21).Parent, file);
    }
    for (int i = 1; i <= tree.Count(); ++i)
        ASSERT_EQ(tree.Nodes(i).Image % 2, 1) << i;
    EXPECT_FALSE(progress.Visible);
    EXPECT_EQ(progress.Value, 0);
    EXPECT_EQ(progress.Maximum, files + 1 + 5);
}

TEST_F(Project_Test, RealisticFormWithEveryKindOfDeclaration)
{
    // A form as the Windows development environment saves it: designer header (whose
    // captions hold words that would look like declarations), attribute lines, then
    // declarations of every kind before the first procedure and comments between them.
    const Lines form = {
        "VERSION 5.00",
        "Object = \"{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0\"; \"COMDLG32.OCX\"",
        "Begin VB.Form frmLedger ",
        "   Caption         =   \"Sub Totals (per Property)\"",
        "   ClientHeight    =   3195",
        "   Begin VB.CommandButton cmdGo ",
        "      Caption         =   \"Function (Go)\"",
        "   End",
        "End",
        "Attribute VB_Name = \"frmLedger\"",                               // 10
        "Attribute VB_GlobalNameSpace = False",
        "Attribute VB_Creatable = False",
        "Attribute VB_PredeclaredId = True",
        "Attribute VB_Exposed = False",
        "' The ledger window",                                             // 15: Declarations
        "Option Explicit",
        "Implements IWidget",
        "Public Event Changed(ByVal Value As Long)",
        "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
        "Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",  // 20
        "Private Enum Modes",
        "    modeIdle = 0",
        "End Enum",
        "Private Type Point",
        "    X As Long",                                                   // 25
        "End Type",
        "Private m_Value As Long",
        "",
        "' Loads the window.  Sub Helper() is called from here.",
        "Private Sub Form_Load()",                                         // 30
        "    RaiseEvent Changed(1)",
        "End Sub",
        "Public Function Total(ByVal a As Long) As Long",
        "End Function",
        "Friend Function Scaled(ByVal f As Double) As Double",            // 35
        "End Function",
        "Friend Sub Refresh_View()",
        "End Sub",
        "Static Sub Counter()",
        "End Sub",                                                         // 40
        "Public Static Function Running() As Long",
        "End Function",
        "Public Property Get Value() As Long",
        "Attribute Value.VB_UserMemId = 0",
        "    Value = m_Value",                                             // 45
        "End Property",
        "Public Property Let Value(ByVal v As Long)",
        "End Property",
        "Public Property Set Target(ByVal o As Object)",
        "End Property",                                                    // 50
        "Friend Property Get Hidden() As Long",
        "End Property",
        "Private Static Property Let Cached(ByVal v As Long)",
        "End Property",
        "Property Get Plain()",                                            // 55
        "End Property",
        "Private Sub IWidget_Draw()",
        "End Sub",
        "'Private Sub Commented_Out()",
        "Private Declare Function Later Lib \"x\" () As Long",            // 60
        "Public Sub Settings_Load()",
    };
    Write("real/frmLedger.frm", form);
    Load("real/frmLedger.frm");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Nodes(), (Lines{
        "frmLedger.frm|3|0|",
        "Declarations|9|1|15",
        "Form_Load|9|1|30",
        "Total|9|1|33",
        "Scaled|9|1|35",
        "Refresh_View|9|1|37",
        "Counter|9|1|39",
        "Running|9|1|41",
        "Get Value|9|1|43",
        "Let Value|9|1|47",
        "Set Target|9|1|49",
        "Get Hidden|9|1|51",
        "Let Cached|9|1|53",
        "Get Plain|9|1|55",
        "IWidget_Draw|9|1|57",
        "Settings_Load|9|1|61",
    }));

    // The same form in a project, after a class whose header is the class kind's own.
    Write("real/clsEntry.cls", {
        "VERSION 1.0 CLASS",
        "BEGIN",
        "  MultiUse = -1  'True",
        "END",
        "Attribute VB_Name = \"clsEntry\"",
        "Attribute VB_Exposed = False",
        "Public Event Posted()",
        "Public Sub Post()",
        "End Sub",
    });
    Write("real/Ledger.vbp", {"Type=Exe", "Class=clsEntry; clsEntry.cls", "Form=frmLedger.frm"});
    Load("real/Ledger.vbp");
    EXPECT_TRUE(Messages().empty());
    const Lines nodes = Nodes();
    ASSERT_EQ(nodes.size(), 1u + 3u + 16u);
    EXPECT_EQ(nodes[1], "clsEntry.cls|7|1|");
    EXPECT_EQ(nodes[2], "Declarations|9|2|7");
    EXPECT_EQ(nodes[3], "Post|9|2|8");
    EXPECT_EQ(nodes[4], "frmLedger.frm|3|1|");
    EXPECT_EQ(nodes[5], "Declarations|9|5|15");
    EXPECT_EQ(nodes.back(), "Settings_Load|9|5|61");
}

TEST_F(Project_Test, DeviceErrorWhileReadingEndsTheLoad)
{
    // The kernel's view of a process's memory opens but fails to read at its start: a
    // device error in the middle of reading a source file.
    const std::string device = "/proc/self/mem";
    std::FILE* probe = std::fopen(device.c_str(), "rb");
    if (!probe)
        GTEST_SKIP() << "no " << device << " here";
    char byte = 0;
    const bool fails = std::fread(&byte, 1, 1, probe) == 0 && std::ferror(probe);
    std::fclose(probe);
    if (!fails)
        GTEST_SKIP() << device << " reads here";

    Write("p/frmMain.frm", Form_Main);
    Write("p/P.vbp", {"Form=frmMain.frm", "Module=Mem; " + device, "Form=frmMain.frm"});
    Load("p/P.vbp");
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tError with disk drive."});
    EXPECT_EQ(dialogs->Shown.back().Buttons, Vb::vbOKOnly);
    EXPECT_EQ(Tree().Count(), 0);
    EXPECT_EQ(Project().Project_Load_Failed, 0);
}

TEST_F(Project_Test, ItemsNamingNoFileName)
{
    // "Form=" with nothing after it, and a module item whose name is only blanks: the
    // project folder itself is named, which cannot be read as a source file.
    Write("p/frmMain.frm", Form_Main);
    Write("p/P.vbp", {"Form=frmMain.frm", "Form="});
    Load("p/P.vbp");
    const Lines messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("during process file."), std::string::npos) << messages[0];
    EXPECT_EQ(Tree().Count(), 0);

    dialogs->Shown.clear();
    Write("p/P.vbp", {"Module=M;   ", "Form=frmMain.frm"});
    Load("p/P.vbp");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Tree().Count(), 0);
}

TEST_F(Project_Test, AnItemThatIsNotARegularFileEndsTheLoadAtOnce)
{
    // A device that never ends, a link to it, and a FIFO with no writer: each would read
    // for ever or block in the open call; each is refused at once with the message of a
    // file that cannot be read.
    Write("p/frmMain.frm", Form_Main);
    ASSERT_EQ(::symlink("/dev/zero", Path("p/zero.bas").c_str()), 0);
    ASSERT_EQ(::mkfifo(Path("p/pipe.bas").c_str(), 0600), 0);
    const struct {
        std::string item, path;
    } cases[] = {
        {"Module=a; /dev/zero", "/dev/zero"},
        {"Module=z; zero.bas", Path("p/zero.bas")},
        {"Module=f; pipe.bas", Path("p/pipe.bas")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        dialogs->Shown.clear();
        Write("p/P.vbp", {"Form=frmMain.frm", c.item, "Form=frmMain.frm"});
        Load("p/P.vbp");
        EXPECT_EQ(Messages(), Lines{"Tamberlox\tError with " + c.path + " during process file."});
        EXPECT_EQ(Tree().Count(), 0);
        EXPECT_EQ(Project().Project_Load_Failed, 0);
    }

    // A single file that is a FIFO, and a project file that is one.
    dialogs->Shown.clear();
    Files::Change_Folder(Path("p"));
    reader.FirstProcess(Path("p/pipe.bas"));
    EXPECT_EQ(Messages(), Lines{"Tamberlox\tError with " + Path("p/pipe.bas") + " during process file."});
    ASSERT_EQ(::mkfifo(Path("p/Pipe.vbp").c_str(), 0600), 0);
    dialogs->Shown.clear();
    reader.FirstProcess(Path("p/Pipe.vbp"));
    EXPECT_EQ(Project().Project_Load_Failed, -1);
    const Lines messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Error 75"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("CodeAnalysis.FirstProcess"), std::string::npos) << messages[0];
}

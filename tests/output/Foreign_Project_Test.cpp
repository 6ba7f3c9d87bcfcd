// Projects made on other machines, through the real open, tree, print and Format Source
// Code: two files of one name in two folders, names spelled in Windows-1252 whose files
// carry UTF-8 names here, names no file system takes, and PDF files that would replace the
// user's or the program's files.
#include "output/Print_Test_Support.h"
#include "options/page/Page_Options.h"
#include <QCheckBox>
#include <set>

using namespace Print_Test;

class Foreign_Project : public Print_Job {
protected:
    // Opens a project through the open command, with nothing marked.
    FrmMain& Open(const std::string& path)
    {
        return Open_Project(path);
    }

    // Prints what is marked to a PDF file and gives its text.
    QString Print_Marked(FrmMain& form, const std::string& name)
    {
        Answer_Pdf(Pdf(name));
        form.Toolbar1_ButtonClick("print");
        return All_Text(Sheets_Of(Pdf(name)));
    }

    void Unmark_All(FrmMain& form) { form.cmdUnmark_All_Click(); }

    // Whether any message is an internal-error report.
    bool Any_Error_Report() const
    {
        for (const std::string& m : Messages())
            if (m.find("Please write down this error") != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> Node_Texts() const
    {
        std::vector<std::string> texts;
        const TreeView& tree = *Forms::FrmMain().TreeView1;
        for (int i = 1; i <= tree.Count(); ++i) texts.push_back(tree.Nodes(i).Text);
        return texts;
    }
};

// Two modules whose files share a name in two folders: each gets its node and its
// procedures, each prints alone and together, the index holds the procedures of both, and
// Format Source Code rewrites both.
TEST_F(Foreign_Project, TwoFilesOfOneNameInTwoFoldersAreBothRead)
{
    const std::string root = In_Temp("far");
    const std::string home = root + "/Work/Proj/mPublic.bas";
    const std::string away = root + "/Other/Codigo/mPublic.bas";
    Write(root + "/Work/Proj/P.vbp", Crlf({"Type=Exe", "Module=mPublic; mPublic.bas",
                                           "Module=mPublicAux; ..\\..\\Other\\Codigo\\mPublic.bas",
                                           "Name=\"P\""}));
    Write(home, Crlf({"Attribute VB_Name = \"mPublic\"", "Option Explicit", "Public Const HOME_ONE = 1",
                      "Public Sub Home_Alpha()", "If HOME_ONE = 1 Then", "Debug.Print \"home alpha\"", "End If",
                      "End Sub", "Public Function Home_Beta() As Long", "Home_Beta = 2", "End Function"}));
    Write(away, Crlf({"Attribute VB_Name = \"mPublicAux\"", "Option Explicit", "Private Const AWAY_ONE = 3",
                      "Public Sub Away_Gamma()", "If AWAY_ONE = 3 Then", "Debug.Print \"away gamma\"", "End If",
                      "End Sub"}));
    FrmMain& form = Open(root + "/Work/Proj/P.vbp");
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    ASSERT_EQ(Node_Texts(), (std::vector<std::string>{"P.vbp", "mPublic.bas", "Declarations", "Home_Alpha",
                                                      "Home_Beta", "mPublic.bas", "Declarations", "Away_Gamma"}));
    TreeView& tree = *form.TreeView1;
    EXPECT_EQ(tree.Nodes(6).Parent, 1);
    EXPECT_EQ(tree.Nodes(8).Tag, "4");

    // The second file's procedure alone: its own lines, headed by its file and name.
    tree.Click(8);
    QString text = Print_Marked(form, "away.pdf");
    EXPECT_TRUE(text.contains("away gamma")) << text.toStdString();
    EXPECT_FALSE(text.contains("home alpha")) << text.toStdString();
    EXPECT_FALSE(text.contains("HOME_ONE"));
    EXPECT_TRUE(text.contains("Away_Gamma"));

    // The first file's procedure alone.
    Unmark_All(form);
    tree.Click(4);
    text = Print_Marked(form, "home.pdf");
    EXPECT_TRUE(text.contains("home alpha"));
    EXPECT_FALSE(text.contains("away gamma"));

    // Everything, with the function index: every section of both files once.
    form.chkFunction_Index->setChecked(true);
    form.cmdMark_All_Click();
    text = Print_Marked(form, "all.pdf");
    EXPECT_TRUE(text.contains("home alpha"));
    EXPECT_TRUE(text.contains("away gamma"));
    EXPECT_TRUE(text.contains("AWAY_ONE"));
    EXPECT_TRUE(text.contains("Function Index"));
    const QString index = text.mid(text.indexOf("Function Index"));
    EXPECT_EQ(index.count("Away_Gamma"), 1) << index.toStdString();
    EXPECT_EQ(index.count("Home_Alpha"), 1) << index.toStdString();
    EXPECT_EQ(index.count("Home_Beta"), 1) << index.toStdString();
    EXPECT_EQ(index.count("Declarations"), 2) << index.toStdString();

    // Format Source Code rewrites both files, changing only blanks.
    const std::string homeBefore = Read(home), awayBefore = Read(away);
    Format_Marked(form, false);
    EXPECT_FALSE(Any_Error_Report());
    for (const auto& [path, before] : {std::pair{home, homeBefore}, std::pair{away, awayBefore}}) {
        SCOPED_TRACE(path);
        const std::string after = Read(path);
        EXPECT_NE(after, before);
        EXPECT_EQ(Without_Blanks(after), Without_Blanks(before));
        EXPECT_NE(after.find(" Debug.Print"), std::string::npos) << after;
    }
    // Read again, the tree keeps both files, each with its own sections, all marked.
    ASSERT_EQ(Node_Texts(), (std::vector<std::string>{"P.vbp", "mPublic.bas", "Declarations", "Home_Alpha",
                                                      "Home_Beta", "mPublic.bas", "Declarations", "Away_Gamma"}));
    for (int i = 1; i <= tree.Count(); ++i) EXPECT_TRUE(Is_Marked(tree.Nodes(i))) << i;
    EXPECT_EQ(Names_In(root + "/Other/Codigo"), std::set<std::string>{"mPublic.bas"});
    EXPECT_EQ(Names_In(root + "/Work/Proj"), (std::set<std::string>{"P.vbp", "mPublic.bas"}));
}

// A page that begins in one file and holds the start of the next, a file of the same name in
// another folder, is headed by the section of its first line and footed by that of its last.
TEST_F(Foreign_Project, APageSpanningTwoFilesOfOneNameNamesTheSectionOfEachEnd)
{
    const std::string root = In_Temp("span");
    Write(root + "/P.vbp", Crlf({"Type=Exe", "Module=a; mPublic.bas", "Module=b; Other\\mPublic.bas"}));
    std::vector<std::string> home = {"Attribute VB_Name = \"a\"", "Option Explicit", "Sub Home_Long()"};
    for (int k = 1; k <= 80; ++k) home.push_back("home_" + std::to_string(k) + " = " + std::to_string(k));
    home.push_back("End Sub");
    Write(root + "/mPublic.bas", Crlf(home));
    Write(root + "/Other/mPublic.bas",
          Crlf({"Attribute VB_Name = \"b\"", "Option Explicit", "Sub Away_Short()", "away = 1", "End Sub"}));
    FrmMain& form = Open(root + "/P.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    form.optFile_Sep_Line->click();
    form.chkFooter_Current_Sub->setChecked(true);
    form.chkTitle_Page->setChecked(false);
    form.cmdMark_All_Click();
    Answer_Pdf(Pdf("span.pdf"));
    form.Toolbar1_ButtonClick("print");
    const std::vector<QString> sheets = Sheets_Of(Pdf("span.pdf"));
    ASSERT_EQ(sheets.size(), 2u) << All_Text(sheets).toStdString();
    // The second sheet: Home_Long's last lines, then the other file from its banner on.
    ASSERT_TRUE(sheets[1].contains("home_80 = 80") && sheets[1].contains("away = 1")) << sheets[1].toStdString();
    QStringList ends;
    for (const QString& line : sheets[1].split('\n'))
        if (QRegularExpression("Page \\d+").match(line).hasMatch()) ends << line.simplified();
    ASSERT_EQ(ends.size(), 2) << sheets[1].toStdString();
    EXPECT_TRUE(ends[0].startsWith("mPublic.bas Home_Long ")) << ends[0].toStdString();
    EXPECT_TRUE(ends[1].startsWith("mPublic.bas Away_Short ")) << ends[1].toStdString();
}

// On screen, two nodes of one name are told apart by their tooltips: each file node shows its
// file's full path as the disk spells it, the project node the project file's path, and a
// procedure node none; the tree read again after Format Source Code shows them again.
TEST_F(Foreign_Project, EachFileNodeShowsItsPathAsItsTooltip)
{
    const std::string root = In_Temp("tips");
    const std::string away_folder = root + "/Other/C\xC3\xB3" "digo";   // UTF-8 on disk
    Write(root + "/Work/Proj/P.vbp", Crlf({"Type=Exe", "Module=mPublic; mPublic.bas",
                                           "Module=mPublicAux; ..\\..\\Other\\C\xF3" "digo\\mPublic.bas"}));
    for (const std::string& folder : {root + "/Work/Proj", away_folder})
        Write(folder + "/mPublic.bas", Crlf({"Attribute VB_Name = \"mPublic\"", "Sub One()", "If 1 Then", "x = 1",
                                             "End If", "End Sub"}));
    FrmMain& form = Open(root + "/Work/Proj/P.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    ASSERT_EQ(Node_Texts(), (std::vector<std::string>{"P.vbp", "mPublic.bas", "One", "mPublic.bas", "One"}));
    const auto check = [&] {
        const QTreeWidgetItem* project = form.TreeView1->Widget()->topLevelItem(0);
        ASSERT_EQ(project->childCount(), 2);
        EXPECT_EQ(project->toolTip(0), QString::fromStdString(root + "/Work/Proj/P.vbp"));
        EXPECT_EQ(project->child(0)->text(0), "mPublic.bas");
        EXPECT_EQ(project->child(1)->text(0), "mPublic.bas");
        EXPECT_EQ(project->child(0)->toolTip(0), QString::fromStdString(root + "/Work/Proj/mPublic.bas"));
        EXPECT_EQ(project->child(1)->toolTip(0), QString::fromStdString(root + "/Other/C") + QChar(0xF3) +
                                                     "digo/mPublic.bas");
        EXPECT_EQ(project->child(1)->child(0)->text(0), "One");
        EXPECT_EQ(project->child(1)->child(0)->toolTip(0), QString());
    };
    check();
    form.cmdMark_All_Click();
    Format_Marked(form, false);
    EXPECT_FALSE(Any_Error_Report());
    check();
}

// A project that names one file twice says so once, when it is opened: the tree read again
// after Format Source Code holds that file once, as before, and the run tells nothing but
// its question and its end.
TEST_F(Foreign_Project, AFileNamedTwiceIsAnnouncedOnlyWhenOpened)
{
    const std::string folder = In_Temp("twice");
    Write(folder + "/P.vbp", Crlf({"Type=Exe", "Module=a; a.bas", "Module=b; .\\A.BAS", "Module=c; Sub\\a.bas"}));
    const std::string source =
        Crlf({"Attribute VB_Name = \"a\"", "Sub A()", "If 1 Then", "x = 1", "End If", "End Sub"});
    for (const std::string& path : {folder + "/a.bas", folder + "/Sub/a.bas"})
        Write(path, source);
    FrmMain& form = Open(folder + "/P.vbp");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Tamberlox\tError Loading File: Open only one Visual Basic project file at a time!"});
    const std::vector<std::string> nodes{"P.vbp", "a.bas", "A", "a.bas", "A"};
    ASSERT_EQ(Node_Texts(), nodes);

    form.cmdMark_All_Click();
    dialogs->Shown.clear();
    Format_Marked(form, false);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Formatting Source File\tYou are about to over-write the existing file(s) without "
                              "backing-up the original file(s). Do you want to proceed?",
                              "Tamberlox\tFormatting source code complete!"}));
    EXPECT_EQ(Node_Texts(), nodes);
    for (const std::string& path : {folder + "/a.bas", folder + "/Sub/a.bas"})
        EXPECT_NE(Read(path), source) << path;
}

// Two files whose names differ only in letter case are two files here: each has its node
// and its procedures, prints its own lines, and is formatted; the tree read again after
// Format Source Code holds both as before.
TEST_F(Foreign_Project, NamesDifferingOnlyInLetterCaseAreTwoFiles)
{
    const std::string folder = In_Temp("cases");
    Write(folder + "/P.vbp", Crlf({"Type=Exe", "Module=lower; a.bas", "Module=upper; A.bas"}));
    Write(folder + "/a.bas", Crlf({"Attribute VB_Name = \"lower\"", "Sub Lower_One()", "If 1 Then",
                                   "Debug.Print \"lower one\"", "End If", "End Sub"}));
    Write(folder + "/A.bas", Crlf({"Attribute VB_Name = \"upper\"", "Dim upper_count As Long", "Sub Upper_One()",
                                   "Do", "Debug.Print \"upper one\"", "Loop", "End Sub"}));
    FrmMain& form = Open(folder + "/P.vbp");
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    const std::vector<std::string> nodes{"P.vbp", "a.bas", "Lower_One", "A.bas", "Declarations", "Upper_One"};
    ASSERT_EQ(Node_Texts(), nodes);
    TreeView& tree = *form.TreeView1;
    EXPECT_EQ(tree.Nodes(4).Parent, 1);
    EXPECT_EQ(tree.Nodes(6).Tag, "3");

    // Each file alone prints its own lines.
    tree.Click(2);
    QString text = Print_Marked(form, "lower.pdf");
    EXPECT_TRUE(text.contains("lower one")) << text.toStdString();
    EXPECT_FALSE(text.contains("upper one")) << text.toStdString();
    Unmark_All(form);
    tree.Click(4);
    text = Print_Marked(form, "upper.pdf");
    EXPECT_TRUE(text.contains("upper one") && text.contains("upper_count")) << text.toStdString();
    EXPECT_FALSE(text.contains("lower one")) << text.toStdString();

    // Both are formatted, each keeping its own text.
    form.cmdMark_All_Click();
    const std::string lowerBefore = Read(folder + "/a.bas"), upperBefore = Read(folder + "/A.bas");
    dialogs->Shown.clear();
    Format_Marked(form, false);
    EXPECT_EQ(Messages().back(), "Tamberlox\tFormatting source code complete!");
    for (const auto& [path, before] : {std::pair{folder + "/a.bas", lowerBefore}, std::pair{folder + "/A.bas", upperBefore}}) {
        SCOPED_TRACE(path);
        const std::string after = Read(path);
        EXPECT_NE(after, before);
        EXPECT_EQ(Without_Blanks(after), Without_Blanks(before));
    }
    EXPECT_EQ(Node_Texts(), nodes);
    for (int i = 1; i <= tree.Count(); ++i) EXPECT_TRUE(Is_Marked(tree.Nodes(i))) << i;
    EXPECT_EQ(Names_In(folder), (std::set<std::string>{"A.bas", "P.vbp", "a.bas"}));
}

// A symbolic link that leads to a file the project names under another entry is that file
// named twice, whichever entry comes first: it is announced once and has one node, and
// Format Source Code rewrites the file it leads to, in its own place; the link stays a link.
TEST_F(Foreign_Project, ALinkToAFileOfTheProjectIsThatFileNamedTwice)
{
    const std::string source =
        Crlf({"Attribute VB_Name = \"real\"", "Sub Real_One()", "If 1 Then", "x = 1", "End If", "End Sub"});
    for (const bool linkFirst : {true, false}) {
        SCOPED_TRACE(linkFirst ? "the link named first" : "the link named second");
        const std::string folder = In_Temp(linkFirst ? "link1" : "link2");
        Write(folder + "/lib/Real.bas", source);
        fs::create_directories(folder + "/prj");
        fs::create_symlink("../lib/Real.bas", folder + "/prj/Link.bas");
        Write(folder + "/prj/P.vbp", linkFirst ? Crlf({"Type=Exe", "Module=a; Link.bas", "Module=b; ..\\lib\\Real.bas"})
                                               : Crlf({"Type=Exe", "Module=b; ..\\lib\\Real.bas", "Module=a; Link.bas"}));
        FrmMain& form = Open(folder + "/prj/P.vbp");
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "Tamberlox\tError Loading File: Open only one Visual Basic project file at a time!"});
        const std::vector<std::string> nodes{"P.vbp", linkFirst ? "Link.bas" : "Real.bas", "Real_One"};
        ASSERT_EQ(Node_Texts(), nodes);

        form.cmdMark_All_Click();
        dialogs->Shown.clear();
        Format_Marked(form, true);
        EXPECT_EQ(Messages().back(), "Tamberlox\tFormatting source code complete!");
        EXPECT_EQ(Count_Messages("Open only one"), 0);
        EXPECT_EQ(Node_Texts(), nodes);
        ASSERT_TRUE(fs::is_symlink(folder + "/prj/Link.bas"));
        EXPECT_EQ(fs::read_symlink(folder + "/prj/Link.bas"), fs::path("../lib/Real.bas"));
        const std::string formatted = Read(folder + "/lib/Real.bas");
        EXPECT_NE(formatted, source);
        EXPECT_EQ(Without_Blanks(formatted), Without_Blanks(source));
        // One back-up, of the file as it was, beside the name the tree shows.
        const std::string backup = linkFirst ? folder + "/prj/Link.bak" : folder + "/lib/Real.bak";
        EXPECT_EQ(Names_In(folder + "/prj"), linkFirst ? (std::set<std::string>{"Link.bak", "Link.bas", "P.vbp"})
                                                       : (std::set<std::string>{"Link.bas", "P.vbp"}));
        EXPECT_EQ(Names_In(folder + "/lib"), linkFirst ? (std::set<std::string>{"Real.bas"})
                                                       : (std::set<std::string>{"Real.bak", "Real.bas"}));
        EXPECT_FALSE(fs::is_symlink(backup));
        EXPECT_EQ(Read(backup), source);
        Forms::Unload_FrmMain();
    }
}

// A project file written on Windows spells accented names in Windows-1252; the files copied
// here carry them in UTF-8, or in Windows-1252 as written. They are found, and named as the
// disk spells them in the tree, the headers and footers, the banners and the index.
TEST_F(Foreign_Project, AccentedNamesFindTheirFilesAndShowAsTheDiskSpellsThem)
{
    const std::string folder = In_Temp("acentos");
    const std::string form_name = "frmConfigura\xC3\xA7\xC3\xA3o.frm";   // UTF-8 on disk
    const std::string module_name = "m\xC3\xB3" "dulo.bas";
    Write(folder + "/P.vbp", "Type=Exe\r\nForm=frmConfigura\xE7\xE3o.frm\r\nModule=m\xF3" "dulo; m\xF3" "dulo.bas\r\n"
                             "Module=mA\xF1o; mA\xF1o.bas\r\n");
    Write(folder + "/mA\xF1o.bas", Crlf({"Attribute VB_Name = \"mAno\"", "Public Sub Ano_Dos()",
                                        "Debug.Print \"dos\"", "End Sub"}));   // Windows-1252 on disk
    Write(folder + "/" + form_name,
          Crlf({"VERSION 5.00", "Begin VB.Form frmConfiguracao", "End", "Attribute VB_Name = \"frmConfiguracao\"",
                "Private Sub Form_Load()", "Caption = \"opened\"", "End Sub"}));
    Write(folder + "/" + module_name, Crlf({"Attribute VB_Name = \"modulo\"", "Public Sub Modulo_Uno()",
                                            "Debug.Print \"uno\"", "End Sub"}));
    FrmMain& form = Open(folder + "/P.vbp");
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    const TreeView& tree = *form.TreeView1;
    ASSERT_EQ(tree.Count(), 7);
    // On screen, the tree names each file as the disk does.
    const QString shownForm = tree.Widget()->topLevelItem(0)->child(0)->text(0);
    const QString shownModule = tree.Widget()->topLevelItem(0)->child(1)->text(0);
    EXPECT_EQ(shownForm, QString::fromUtf8("frmConfiguração.frm"));
    EXPECT_EQ(shownModule, QString::fromUtf8("módulo.bas"));
    EXPECT_EQ(tree.Widget()->topLevelItem(0)->child(2)->text(0), QString::fromUtf8("mAño.bas"));

    // On paper: headers, footers, the banner before the second file and the index.
    form.chkFunction_Index->setChecked(true);
    form.optFile_Sep_Line->click();
    form.cmdMark_All_Click();
    const QString text = Print_Marked(form, "acentos.pdf");
    EXPECT_TRUE(text.contains("opened"));
    EXPECT_TRUE(text.contains("\"uno\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"dos\"")) << text.toStdString();
    EXPECT_GE(text.count(QString::fromUtf8("mAño.bas")), 2) << text.toStdString();
    EXPECT_GE(text.count(QString::fromUtf8("frmConfiguração.frm")), 2) << text.toStdString();
    EXPECT_GE(text.count(QString::fromUtf8("módulo.bas")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("Ã"))) << text.toStdString();
    const QString index = text.mid(text.indexOf("Function Index"));
    EXPECT_TRUE(index.contains(QString::fromUtf8("módulo.bas")));
    EXPECT_TRUE(index.contains("Modulo_Uno"));

    // A name that no file carries in either spelling is named in the message as written.
    Write(folder + "/Q.vbp", "Type=Exe\r\nModule=m\xF3vil; m\xF3vil.bas\r\n");
    dialogs->Shown.clear();
    dialogs->Open_Answers.push_back(folder + "/Q.vbp");
    dialogs->Msg_Answers.push_back(Vb::vbNo);
    form.Toolbar1_ButtonClick("open");
    EXPECT_EQ(Count_Messages("Error with " + folder + "/m\xF3vil.bas during process file."), 1);
    EXPECT_EQ(form.TreeView1->Count(), 0);
}

// Messages name the project's files and folders as the disk spells them: the settings file
// that is damaged, that is refused as a project, or that cannot be saved; a PDF file that
// would replace a source file; a PDF file's folder that does not exist.
TEST_F(Foreign_Project, MessagesNameFilesAsTheDiskSpellsThem)
{
    const std::string folder = In_Temp("msg/C\xC3\xB3" "digo");         // UTF-8 on disk
    const std::string shown = In_Temp("msg") + "/C\xF3" "digo";           // in a message
    const std::string project = "Configura\xC3\xA7\xC3\xA3o";
    const std::string projectShown = "Configura\xE7\xE3o";
    Write(folder + "/" + project + ".vbp", "Type=Exe\r\nModule=a; a.bas\r\n");
    Write(folder + "/a.bas", Crlf({"Attribute VB_Name = \"a\"", "Sub A()", "x = 1", "End Sub"}));
    Write(folder + "/" + project + ".kov", "1\r\n2\r\n");
    FrmMain& form = Open(folder + "/" + project + ".vbp");
    EXPECT_EQ(Count_Messages("The settings file " + projectShown + ".kov ends early"), 1) << Messages()[0];

    dialogs->Shown.clear();
    dialogs->Open_Answers.push_back(folder + "/" + project + ".kov");
    form.Toolbar1_ButtonClick("open");
    EXPECT_EQ(Count_Messages(projectShown + ".kov is a settings file of Tamberlox"), 1) << Messages()[0];

    form.cmdMark_All_Click();
    struct Case {
        std::string pdf;
        std::string message;
    };
    const Case cases[] = {
        {folder + "/a.bas", "Printing to " + shown + "/a.bas would replace a file of the open project."},
        {folder + "/falta/x.pdf", "The folder " + shown + "/falta does not exist."}};
    for (const Case& c : cases) {
        dialogs->Shown.clear();
        Answer_Pdf(c.pdf);
        form.Toolbar1_ButtonClick("print");
        EXPECT_EQ(Count_Messages(c.message), 1) << (Messages().empty() ? "" : Messages()[0]);
        Expect_Job_Over();
    }

    // A folder has taken the settings file's name: it cannot be saved at exit.
    fs::remove(folder + "/" + project + ".kov");
    fs::create_directory(folder + "/" + project + ".kov");
    dialogs->Shown.clear();
    Quit();
    EXPECT_EQ(Count_Messages("The settings could not be saved in " + shown + "/" + projectShown + ".kov"), 1)
        << (Messages().empty() ? "" : Messages()[0]);
}

// A name longer than the file system allows, and one holding a control character, are files
// that cannot be found: the plain message, no error report, and nothing written beside the
// sources, also when Format Source Code is asked for afterwards.
TEST_F(Foreign_Project, NamesNoFileSystemTakesAreFilesThatCannotBeFound)
{
    struct Case {
        std::string item;
        std::string shown; // the path the message names, below the project's folder
    };
    const std::string longName = std::string(300, 'x') + ".bas";
    const Case cases[] = {{"Module=M; " + longName, longName},
                          {std::string("Form=a.bas\0x", 12), "a.bas?x"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.substr(0, 20));
        const std::string folder = In_Temp("odd" + std::to_string(++n));
        Write(folder + "/a.bas", Crlf({"Attribute VB_Name = \"a\"", "Sub A()", "If 1 Then", "x = 1", "End If",
                                       "End Sub"}));
        Write(folder + "/P.vbp", "Type=Exe\r\nModule=a; a.bas\r\n" + c.item + "\r\n");
        const std::set<std::string> before = Names_In(folder);
        const std::string source = Read(folder + "/a.bas");
        FrmMain& form = Open(folder + "/P.vbp");
        EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tError with " + folder + "/" + c.shown +
                                                       " during process file."});
        // A tree with nodes would have Format Source Code open its dialog, which nobody
        // answers here: stop at once.
        ASSERT_EQ(form.TreeView1->Count(), 0);

        // Format Source Code then finds nothing to format.
        form.cmdMark_All_Click();
        dialogs->Shown.clear();
        form.Toolbar1_ButtonClick("source");
        EXPECT_FALSE(Any_Error_Report()) << Messages()[0];
        EXPECT_EQ(Count_Messages("there is nothing to format"), 1);
        EXPECT_EQ(Names_In(folder), before);
        EXPECT_EQ(Read(folder + "/a.bas"), source);
        Forms::Unload_FrmMain();
    }
}

// A PDF file is refused where it would replace the open project's settings file before the
// program first writes it, also named through "..", or the sample project's source files in
// the program folder.
TEST_F(Foreign_Project, PdfFilesThatWouldReplaceTheUsersFilesAreRefused)
{
    const std::string folder = In_Temp("first");
    Write(folder + "/P.vbp", "Type=Exe\r\nModule=a; a.bas\r\n");
    Write(folder + "/a.bas", Crlf({"Attribute VB_Name = \"a\"", "Sub A()", "x = 1", "End Sub"}));
    FrmMain& form = Open(folder + "/P.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    ASSERT_FALSE(fs::exists(folder + "/P.kov"));
    form.cmdMark_All_Click();

    struct Case {
        std::string pdf;
        std::string whose;
    };
    const std::string ledger = Read(In_Program("modLedger.bas"));
    // The same file reached through "..", while it does not exist either.
    fs::create_directories(In_Temp("aside"));
    const Case cases[] = {{folder + "/P.kov", "the open project"},
                          {In_Temp("aside") + "/../first/P.kov", "the open project"},
                          {In_Program("modLedger.bas"), "Tamberlox itself"},
                          {In_Program("frmJournal.frm"), "Tamberlox itself"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pdf);
        dialogs->Shown.clear();
        const bool existed = fs::exists(c.pdf);
        const std::string bytes = existed ? Read(c.pdf) : std::string();
        Answer_Pdf(c.pdf);
        form.Toolbar1_ButtonClick("print");
        EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tPrinting to " + c.pdf + " would replace a file of " +
                                                       c.whose + ". Choose another name for the PDF file. Nothing "
                                                                 "was printed."});
        EXPECT_EQ(fs::exists(c.pdf), existed);
        if (existed) {
            EXPECT_EQ(Read(c.pdf), bytes);
        }
        Expect_Job_Over();
    }
    EXPECT_EQ(Read(In_Program("modLedger.bas")), ledger);
    // At exit the settings file is written as settings, not over a PDF file.
    Quit();
    const std::string settings = Read(folder + "/P.kov");
    EXPECT_NE(settings.substr(0, 5), "%PDF-");
    EXPECT_EQ(Files::Split_Lines(settings).size(), 22u);
}

// Format Source Code, then print: a project opened with the open command, its files marked
// with clicks in the tree, formatted through the dialog, and the listing printed to a PDF
// file and read back. What is printed is the files as they are after the run.
#include "Print_Test_Support.h"
#include "settings/Print_Settings.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include <QCheckBox>
#include <QTest>

using namespace Print_Test;

namespace {

// The text with every run of white space made one blank.
QString Words(const QString& text)
{
    return text.simplified();
}

// The line of a sheet that shows its page number: the footer's.
QString Footer_Of(const QString& sheet)
{
    QString footer;
    for (const QString& line : sheet.split('\n'))
        if (QRegularExpression("Page \\d+").match(line).hasMatch()) footer = line;
    return footer.simplified();
}

class Format_Then_Print : public Print_Job {
protected:
    // Opens a file through the open command, as a user chooses it in the open dialog.
    void Open(FrmMain& form, const std::string& path)
    {
        dialogs->Open_Answers.push_back(path);
        form.Toolbar1_ButtonClick("open");
        ASSERT_EQ(Shell().Last_File_Path, path);
    }

    // The index of the node with this text (the first one), 0 when none.
    static int Node(FrmMain& form, const std::string& text)
    {
        for (int i = 1; i <= form.TreeView1->Count(); ++i)
            if (form.TreeView1->Nodes(i).Text == text) return i;
        return 0;
    }

    // A click on a node's row in the tree, as the user clicks it.
    static void Click(FrmMain& form, const std::string& text)
    {
        const int index = Node(form, text);
        ASSERT_GT(index, 0) << text;
        form.TreeView1->Ensure_Visible(index);
        QTreeWidget* tree = form.TreeView1->Widget();
        QTreeWidgetItem* item = tree->topLevelItem(0);
        // The row of the node: the items in the order the tree shows them.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == QString::fromStdString(text)) {
                item = *it;
                break;
            }
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    // Prints what is marked to a new PDF file and returns its sheets' text.
    std::vector<QString> Print_Marked(FrmMain& form, const std::string& name)
    {
        dialogs->Shown.clear();
        const std::string pdf = Pdf(name);
        Answer_Pdf(pdf);
        form.Toolbar1_ButtonClick("print");
        Expect_Job_Over();
        return Sheets_Of(pdf);
    }

    // The marks and open nodes of the tree, node by node, as text.
    static std::string Tree_State(FrmMain& form)
    {
        std::string state;
        for (int i = 1; i <= form.TreeView1->Count(); ++i) {
            const Tree_Node& n = form.TreeView1->Nodes(i);
            state += n.Text + (Is_Marked(n) ? " marked" : "") + (n.Expanded ? " open" : "") + "\n";
        }
        return state;
    }
};

// A module of three procedures with blank lines inside them, formatted shorter. The tree
// then holds the start lines of the formatted file: each procedure printed alone prints its
// own lines, and the whole file prints each procedure on its own page, named in the footer
// and in the index.
TEST_F(Format_Then_Print, AFormattedFileListsEachProcedureFromItsNewStartLine)
{
    Ship(true);
    FrmMain& form = Start();
    Printer().Use_Pdf(start_pdf);
    const std::string folder = In_Temp("posts");
    std::vector<std::string> lines = {"Attribute VB_Name = \"Post\"", "Option Explicit", ""};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k);
        for (const std::string& line : std::vector<std::string>{"Public Sub Post" + n + "()", "Dim v" + n + " As Long", "", "", "", "If v" + n + " = 0 Then", "",
              "v" + n + " = 1" + n, "", "End If", "", "", "", "Debug.Print \"Post" + n + " done\"", "End Sub", ""})
            lines.push_back(line);
    }
    lines.pop_back();
    ASSERT_EQ(lines.size(), 50u);
    std::string module;
    for (const std::string& line : lines) module += line + "\r\n";
    Write(folder + "/Post.bas", module);
    Write(folder + "/Other.bas", "Attribute VB_Name = \"Other\"\r\nSub Other1()\r\n\r\n    o = 1\r\nEnd Sub\r\n");
    Write(folder + "/Posts.vbp", "Type=Exe\r\nModule=Post; Post.bas\r\nModule=Other; Other.bas\r\n");
    Open(form, folder + "/Posts.vbp");
    ASSERT_EQ(Node(form, "Post2"), Node(form, "Post.bas") + 4);

    // Each procedure on a page of its own, its name in the footer, an index at the end.
    form.optProced_Sep_Page->click();
    form.chkFooter_Current_Sub->setChecked(true);
    form.chkFooter_Date->setChecked(false);
    form.chkHeader_Date->setChecked(false);
    form.chkTitle_Page->setChecked(false);
    form.chkFunction_Index->setChecked(true);
    form.chkPrint_Attributes->setChecked(false);

    Click(form, "Post.bas");
    const std::string marked = Tree_State(form);
    ASSERT_NE(marked.find("Post2 marked"), std::string::npos) << marked;
    const int changed = Settings().Settings_Changed;
    const std::string current = Files::Current_Folder();
    Format_Marked(form, false);
    ASSERT_EQ(Messages().back(), "Tamberlox\tFormatting source code complete!");
    const std::vector<std::string> formatted = Files::Split_Lines(Read(folder + "/Post.bas"));
    // Shorter than the line Post2 started at before.
    ASSERT_LT(formatted.size(), 36u) << Read(folder + "/Post.bas");

    // Nothing else changed for the user: the same marks and open nodes, the commands, the
    // settings and the current folder; the pages are laid out again.
    EXPECT_EQ(Tree_State(form), marked);
    EXPECT_TRUE(form.Toolbar1->Enabled("print"));
    EXPECT_TRUE(form.printitem->isEnabled());
    EXPECT_EQ(Settings().Settings_Changed, changed);
    EXPECT_EQ(Files::Current_Folder(), current);
    EXPECT_EQ(Shell().Last_File_Path, folder + "/Posts.vbp");
    EXPECT_EQ(Settings().Layout_Changed, -1);

    // Post2 alone: its own lines, and no word of failure.
    Click(form, "Post.bas");
    Click(form, "Post2");
    QString text = Words(All_Text(Print_Marked(form, "post2.pdf")));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    for (const char* line : {"Public Sub Post2()", "Dim v2 As Long", "v2 = 12", "Debug.Print \"Post2 done\""})
        EXPECT_TRUE(text.contains(line)) << line << " missing from: " << text.toStdString();
    EXPECT_FALSE(text.contains("Post1")) << text.toStdString();

    // Post0 alone: all of its lines, none of the next procedure's.
    Click(form, "Post2");
    Click(form, "Post0");
    text = Words(All_Text(Print_Marked(form, "post0.pdf")));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    for (const char* line : {"Public Sub Post0()", "Dim v0 As Long", "v0 = 10", "Debug.Print \"Post0 done\"", "End Sub"})
        EXPECT_TRUE(text.contains(line)) << line << " missing from: " << text.toStdString();
    EXPECT_FALSE(text.contains("Post1")) << text.toStdString();

    // The whole file: the Declarations with Post0, then Post1 and Post2 each on a page of its
    // own, every footer naming the procedure of the page's last line, and the index giving
    // each procedure the page it starts on.
    Click(form, "Post0");
    Click(form, "Post.bas");
    const std::vector<QString> sheets = Print_Marked(form, "whole.pdf");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    ASSERT_EQ(sheets.size(), 4u) << All_Text(sheets).toStdString();
    EXPECT_TRUE(Words(sheets[0]).contains("Option Explicit"));
    const QString index = Words(sheets[3]);
    for (int k = 0; k < 3; ++k) {
        const QString name = "Post" + QString::number(k);
        const QString page = Words(sheets[size_t(k)]);
        EXPECT_TRUE(page.contains("Public Sub " + name + "()")) << page.toStdString();
        EXPECT_TRUE(page.contains("Debug.Print \"" + name + " done\" End Sub")) << page.toStdString();
        const QString footer = Footer_Of(sheets[size_t(k)]);
        EXPECT_TRUE(footer.contains("Post.bas " + name + " Page")) << footer.toStdString();
        const std::vector<int> numbers = Page_Numbers_On(sheets[size_t(k)]);
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_TRUE(index.contains(name + " Post.bas " + QString::number(numbers[0])))
            << name.toStdString() << " on page " << numbers[0] << ", index: " << index.toStdString();
    }
    for (int k = 1; k < 3; ++k)
        EXPECT_FALSE(Words(sheets[size_t(k)]).contains("Post" + QString::number(k - 1))) << k;
}

// Without back-ups, a file and a folder standing where the temporary copies would go: the
// copies go under other names, every file is formatted and listed, the leftovers stay as
// they were and no copy is left behind.
TEST_F(Format_Then_Print, LeftoverTemporaryNamesDoNotStopARunWithoutBackUps)
{
    Ship(true);
    FrmMain& form = Start();
    Printer().Use_Pdf(start_pdf);
    const std::string folder = In_Temp("two");
    Write(folder + "/A.bas", "Attribute VB_Name = \"A\"\r\nSub Alpha()\r\nDo\r\nalpha = 1\r\nLoop\r\nEnd Sub\r\n");
    Write(folder + "/B.bas", "Attribute VB_Name = \"B\"\r\nSub Beta()\r\nDo\r\nbeta = 2\r\nLoop\r\nEnd Sub\r\n");
    Write(folder + "/Two.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n");
    Write(folder + "/A.zak", "left from an earlier run");
    fs::create_directory(folder + "/B.zak");
    Open(form, folder + "/Two.vbp");
    QTest::mouseClick(form.cmdMark_All, Qt::LeftButton);

    Format_Marked(form, false);
    ASSERT_EQ(Messages().size(), 2u) << Messages().back();
    EXPECT_EQ(Messages()[1], "Tamberlox\tFormatting source code complete!");
    // Both files are formatted: the lines inside Do ... Loop are indented.
    EXPECT_NE(Read(folder + "/A.bas").find("   alpha = 1\r\n"), std::string::npos) << Read(folder + "/A.bas");
    EXPECT_NE(Read(folder + "/B.bas").find("   beta = 2\r\n"), std::string::npos) << Read(folder + "/B.bas");
    EXPECT_EQ(Read(folder + "/A.zak"), "left from an earlier run");
    EXPECT_TRUE(fs::is_directory(folder + "/B.zak") && fs::is_empty(folder + "/B.zak"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.bas", "A.zak", "B.bas", "B.zak", "Two.vbp"}));

    const QString text = Words(All_Text(Print_Marked(form, "two.pdf")));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_TRUE(text.contains("alpha = 1") && text.contains("beta = 2")) << text.toStdString();
}

// The tree read again after the run keeps what the user set in it: a file node shown open
// stays open, a closed one closed; a procedure added to a file meanwhile (edited outside
// the program) takes its file's mark, marked under a marked file and unmarked under an
// unmarked one; and it is printed with its file.
TEST_F(Format_Then_Print, TheTreeReadAgainKeepsOpenNodesAndMarksNewSectionsAsTheirFiles)
{
    Ship(true);
    FrmMain& form = Start();
    Printer().Use_Pdf(start_pdf);
    const std::string folder = In_Temp("again");
    Write(folder + "/A.bas", "Attribute VB_Name = \"A\"\r\nSub Alpha()\r\nDo\r\nalpha = 1\r\nLoop\r\nEnd Sub\r\n");
    Write(folder + "/B.bas", "Attribute VB_Name = \"B\"\r\nSub Beta()\r\nbeta = 2\r\nEnd Sub\r\n");
    Write(folder + "/Again.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n");
    Open(form, folder + "/Again.vbp");
    ASSERT_EQ(form.TreeView1->Count(), 5);

    // A.bas shown open, as with a click on its arrow, and marked; B.bas neither.
    QTreeWidget* tree = form.TreeView1->Widget();
    QTreeWidgetItem* a = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(a->text(0), "A.bas");
    tree->expandItem(a);
    Click(form, "A.bas");
    ASSERT_EQ(Tree_State(form), "Again.vbp open\nA.bas marked open\nAlpha marked\nB.bas\nBeta\n");

    // Both files get a procedure more on disk before the run.
    Write(folder + "/A.bas", Read(folder + "/A.bas") + "Sub Added()\r\nDo\r\nadded = 3\r\nLoop\r\nEnd Sub\r\n");
    Write(folder + "/B.bas", Read(folder + "/B.bas") + "Sub Later()\r\nlater = 4\r\nEnd Sub\r\n");
    Format_Marked(form, false);
    ASSERT_EQ(Messages().back(), "Tamberlox\tFormatting source code complete!");
    EXPECT_NE(Read(folder + "/A.bas").find("   added = 3\r\n"), std::string::npos) << Read(folder + "/A.bas");

    EXPECT_EQ(Tree_State(form), "Again.vbp open\nA.bas marked open\nAlpha marked\nAdded marked\nB.bas\nBeta\nLater\n");
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isExpanded());
    EXPECT_FALSE(tree->topLevelItem(0)->child(1)->isExpanded());
    EXPECT_TRUE(form.Toolbar1->Enabled("print"));

    // What is marked is printed: A.bas whole, its new procedure too, and nothing of B.bas.
    const QString text = Words(All_Text(Print_Marked(form, "again.pdf")));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_TRUE(text.contains("alpha = 1") && text.contains("Sub Added()") && text.contains("added = 3"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("beta = 2") || text.contains("later = 4")) << text.toStdString();
}

// A file of the project deleted before the run: the tree read again after it is empty, as
// after any load that fails, and Print and Preview are disabled with it, whether the files
// were marked with Mark All or with clicks.
TEST_F(Format_Then_Print, ATreeReadAgainEmptyLeavesNothingToPrint)
{
    Ship(true);
    FrmMain& form = Start();
    Printer().Use_Pdf(start_pdf);
    for (const bool byClicks : {false, true}) {
        SCOPED_TRACE(byClicks ? "marked with clicks" : "marked with Mark All");
        const std::string folder = In_Temp(byClicks ? "deleted2" : "deleted1");
        Write(folder + "/A.bas", "Attribute VB_Name = \"A\"\r\nSub Alpha()\r\nDo\r\nalpha = 1\r\nLoop\r\nEnd Sub\r\n");
        Write(folder + "/B.bas", "Attribute VB_Name = \"B\"\r\nSub Beta()\r\nbeta = 2\r\nEnd Sub\r\n");
        Write(folder + "/Gone.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n");
        Open(form, folder + "/Gone.vbp");
        ASSERT_EQ(form.TreeView1->Count(), 5);
        if (byClicks) {
            Click(form, "A.bas");
            Click(form, "B.bas");
        } else {
            QTest::mouseClick(form.cmdMark_All, Qt::LeftButton);
        }
        ASSERT_TRUE(form.Toolbar1->Enabled("print"));
        ASSERT_TRUE(form.printitem->isEnabled());

        fs::remove(folder + "/B.bas");
        Format_Marked(form, false);
        EXPECT_EQ(Count_Messages("Error with " + folder + "/B.bas during process file."), 1);
        EXPECT_NE(Read(folder + "/A.bas").find("   alpha = 1\r\n"), std::string::npos) << Read(folder + "/A.bas");

        EXPECT_EQ(form.TreeView1->Count(), 0);
        EXPECT_FALSE(form.Toolbar1->Enabled("print"));
        EXPECT_FALSE(form.Toolbar1->Enabled("preview"));
        EXPECT_FALSE(form.printitem->isEnabled());
        EXPECT_FALSE(form.previewitem->isEnabled());
        EXPECT_EQ(Project().Print_Enabled, 0);
    }
}

} // namespace

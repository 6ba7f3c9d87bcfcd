// Marking the tree by clicks, keys and the Select buttons; the commands follow the marks.
#include "project/Project_Fixture.h"
#include "app/FrmMain.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"

#include <QAction>
#include <QPushButton>

using Lines = std::vector<std::string>;

namespace {

// Index of each node of the marking fixture.
enum : int { Proj = 1, FrmA, FrmA_Decl, FrmA_Load, FrmA_Click, ModB, ModB_Alpha, ModB_Beta, Empty };

} // namespace

// The project of the marking fixture, loaded and shown in a fresh main window's tree.
class Marking_Test : public Project_Test {
protected:
    void SetUp() override
    {
        Project_Test::SetUp();
        Forms::Unload_FrmMain();
        Write("m/frmA.frm", {"VERSION 5.00", "Attribute VB_Name = \"frmA\"", "Dim x As Long",
                             "Private Sub Form_Load()", "End Sub", "Private Sub Form_Click()", "End Sub"});
        Write("m/modB.bas", {"Attribute VB_Name = \"modB\"", "Sub Alpha()", "End Sub", "Sub Beta()", "End Sub"});
        Write("m/Empty.bas", {"Attribute VB_Name = \"Empty\""});
        Write("m/M.vbp", {"Form=frmA.frm", "Module=modB; modB.bas", "Module=Empty; Empty.bas"});
        Load("m/M.vbp");
        ASSERT_EQ(Nodes(), (Lines{"M.vbp|1|0|", "frmA.frm|3|1|", "Declarations|9|2|3", "Form_Load|9|2|4",
                                  "Form_Click|9|2|6", "modB.bas|5|1|", "Alpha|9|6|2", "Beta|9|6|4",
                                  "Empty.bas|5|1|"}));
        // As the open command leaves them.
        Frm().Set_Print_Commands(false);
        Project().Print_Enabled = 0;
    }

    void TearDown() override
    {
        Forms::Unload_FrmMain();
        Project_Test::TearDown();
    }

    FrmMain& Frm() { return Forms::FrmMain(); }
    // The main window's tree, where the user marks.
    TreeView& Tree() { return *Forms::FrmMain().TreeView1; }
    bool Marked(int index) { return Tree().Nodes(index).Image % 2 == 0; }

    std::vector<int> Marked_Nodes()
    {
        std::vector<int> out;
        for (int i = 1; i <= Tree().Count(); ++i)
            if (Marked(i))
                out.push_back(i);
        return out;
    }

    // Both buttons and both menu items agree; returns their state.
    bool Commands_Enabled()
    {
        FrmMain& f = Frm();
        const bool preview = f.Toolbar1->Enabled("preview");
        EXPECT_EQ(f.Toolbar1->Enabled("print"), preview);
        EXPECT_EQ(f.previewitem->isEnabled(), preview);
        EXPECT_EQ(f.printitem->isEnabled(), preview);
        // The preview button shows its normal picture exactly while enabled.
        const qint64 picture = f.Toolbar1->Button("preview")->Action->icon().cacheKey();
        EXPECT_EQ(picture, (preview ? f.Preview_Normal_Picture : f.Preview_Greyed_Picture).cacheKey());
        return preview;
    }
};

TEST_F(Marking_Test, ProcedureClicksKeepTheFileInStep)
{
    Tree().Click(ModB_Alpha);
    EXPECT_EQ(Marked_Nodes(), std::vector<int>{ModB_Alpha});
    EXPECT_EQ(Settings().Layout_Changed, -1);
    EXPECT_TRUE(Commands_Enabled());
    EXPECT_EQ(Project().Print_Enabled, -1);

    Tree().Click(ModB_Beta);
    EXPECT_EQ(Marked_Nodes(), (std::vector<int>{ModB, ModB_Alpha, ModB_Beta}));

    Tree().Click(ModB_Alpha);
    EXPECT_EQ(Marked_Nodes(), std::vector<int>{ModB_Beta});
    EXPECT_TRUE(Commands_Enabled());

    // Unmarking the last marked node disables the commands.
    Tree().Click(ModB_Beta);
    EXPECT_TRUE(Marked_Nodes().empty());
    EXPECT_FALSE(Commands_Enabled());
    EXPECT_EQ(Project().Print_Enabled, 0);
    EXPECT_EQ(Tree().Nodes(ModB_Beta).Image, 9);
    EXPECT_EQ(Tree().Nodes(ModB).Image, 5);
}

TEST_F(Marking_Test, FileClickMarksItsPartsAndNotTheProject)
{
    Tree().Click(ModB_Alpha);
    Tree().Click(FrmA);
    EXPECT_EQ(Marked_Nodes(), (std::vector<int>{FrmA, FrmA_Decl, FrmA_Load, FrmA_Click, ModB_Alpha}));
    EXPECT_EQ(Tree().Nodes(FrmA).Image, 4);
    EXPECT_EQ(Tree().Nodes(FrmA_Decl).Image, 10);

    Tree().Click(FrmA);
    EXPECT_EQ(Marked_Nodes(), std::vector<int>{ModB_Alpha});

    // A file without code hangs under the project; the project keeps its state.
    Tree().Click(Empty);
    EXPECT_EQ(Marked_Nodes(), (std::vector<int>{ModB_Alpha, Empty}));
    EXPECT_EQ(Tree().Nodes(Empty).Image, 6);
}

TEST_F(Marking_Test, ProjectClickMarksAndUnmarksEverything)
{
    Tree().Click(Proj);
    EXPECT_EQ(Images(), (std::vector<int>{2, 4, 10, 10, 10, 6, 10, 10, 6}));
    EXPECT_TRUE(Commands_Enabled());

    Tree().Click(ModB_Alpha);   // unmarks modB with it
    EXPECT_FALSE(Marked(ModB));

    Tree().Click(Proj);
    EXPECT_TRUE(Marked_Nodes().empty());
    EXPECT_FALSE(Commands_Enabled());
    EXPECT_EQ(Project().Print_Enabled, 0);
}

TEST_F(Marking_Test, SingleSourceFile)
{
    Load("m/modB.bas");
    Tree().Click(1);
    EXPECT_EQ(Images(), (std::vector<int>{6, 10, 10}));
    EXPECT_TRUE(Commands_Enabled());
    Tree().Click(2);
    EXPECT_EQ(Images(), (std::vector<int>{5, 9, 10}));
    Tree().Click(2);
    EXPECT_EQ(Images(), (std::vector<int>{6, 10, 10}));
    Tree().Click(1);
    EXPECT_EQ(Images(), (std::vector<int>{5, 9, 9}));
    EXPECT_FALSE(Commands_Enabled());
}

TEST_F(Marking_Test, SelectAllAndDeselectAll)
{
    Frm().cmdMark_All->click();
    EXPECT_EQ(Images(), (std::vector<int>{2, 4, 10, 10, 10, 6, 10, 10, 6}));
    EXPECT_TRUE(Commands_Enabled());
    EXPECT_EQ(Settings().Layout_Changed, -1);
    EXPECT_EQ(Project().Print_Enabled, 0);   // only a click sets it

    Settings().Layout_Changed = 0;
    Frm().cmdUnmark_All->click();
    EXPECT_EQ(Images(), (std::vector<int>{1, 3, 9, 9, 9, 5, 9, 9, 5}));
    EXPECT_FALSE(Commands_Enabled());
    EXPECT_EQ(Settings().Layout_Changed, 0);

    // On an empty tree De-Select All only disables the commands.
    Frm().cmdMark_All->click();
    Tree().Clear();
    Frm().cmdUnmark_All->click();
    EXPECT_FALSE(Commands_Enabled());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Marking_Test, NavigationKeysMarkNothing)
{
    Tree().Set_SelectedItem(FrmA);
    Tree().Press_Key(Qt::Key_Down);          // moves to modB: a click that is ignored
    EXPECT_EQ(Tree().SelectedItem(), ModB);
    EXPECT_TRUE(Marked_Nodes().empty());
    EXPECT_EQ(Frm().ArrowKeyHit, 0);
    EXPECT_EQ(Settings().Layout_Changed, 0);

    // A key that does not move the selection leaves its code: the next click is eaten.
    Tree().Set_SelectedItem(Proj);
    Tree().Press_Key(Qt::Key_Up);
    EXPECT_EQ(Tree().SelectedItem(), Proj);
    EXPECT_EQ(Frm().ArrowKeyHit, 38);
    Tree().Click(ModB);
    EXPECT_TRUE(Marked_Nodes().empty());
    Tree().Click(ModB);
    EXPECT_EQ(Marked_Nodes(), (std::vector<int>{ModB, ModB_Alpha, ModB_Beta}));

    // Other keys do not stop clicks.
    Tree().Press_Key(Qt::Key_A);
    EXPECT_EQ(Frm().ArrowKeyHit, 65);
    Tree().Click(ModB);
    EXPECT_TRUE(Marked_Nodes().empty());
}

TEST_F(Marking_Test, ClickAfterCollapseIsIgnored)
{
    Tree().Set_Expanded(FrmA, true);
    Tree().Set_Expanded(FrmA, false);
    EXPECT_EQ(Frm().Collapse_Pending, -1);
    Tree().Click(FrmA_Load);
    EXPECT_TRUE(Marked_Nodes().empty());
    EXPECT_EQ(Settings().Layout_Changed, 0);
    EXPECT_EQ(Frm().Collapse_Pending, 0);
    Tree().Click(FrmA_Load);
    EXPECT_EQ(Marked_Nodes(), std::vector<int>{FrmA_Load});

    // Collapsing the file of the selected node moves the selection to the file; that
    // move is the click that the collapse takes, so the user's next click counts.
    Tree().Set_Expanded(FrmA, true);
    Tree().Set_SelectedItem(FrmA_Load);
    Tree().Set_Expanded(FrmA, false);
    EXPECT_EQ(Tree().SelectedItem(), FrmA);
    EXPECT_EQ(Marked_Nodes(), std::vector<int>{FrmA_Load});
    EXPECT_EQ(Frm().Collapse_Pending, 0);
    Tree().Click(ModB_Alpha);
    EXPECT_EQ(Marked_Nodes(), (std::vector<int>{FrmA_Load, ModB_Alpha}));
}

TEST_F(Marking_Test, EnterTogglesTheSelectedNode)
{
    Tree().Set_SelectedItem(ModB_Beta);
    Tree().Press_Key(Qt::Key_Return);
    EXPECT_EQ(Marked_Nodes(), std::vector<int>{ModB_Beta});
    EXPECT_EQ(Frm().ArrowKeyHit, 13);
    Tree().Press_Key(Qt::Key_Enter);
    EXPECT_TRUE(Marked_Nodes().empty());

    Tree().Clear();
    Tree().Press_Key(Qt::Key_Return);
    EXPECT_EQ(Tree().Count(), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Marking_Test, ClickClearsTheDropHighlight)
{
    Tree().Set_DropHighlight(ModB);
    Tree().Click(FrmA_Load);
    EXPECT_EQ(Tree().DropHighlight(), 0);
}

TEST_F(Marking_Test, CheckTreeFindsPartlyMarkedFiles)
{
    Check_Tree();
    EXPECT_EQ(Project().Partial_Selection, 0);

    Tree().Click(FrmA);        // whole file
    Check_Tree();
    EXPECT_EQ(Project().Partial_Selection, 0);

    Tree().Click(ModB_Beta);   // a procedure without its file
    Check_Tree();
    EXPECT_EQ(Project().Partial_Selection, -1);

    Tree().Click(ModB_Beta);
    Tree().Click(FrmA_Decl);   // the Declarations part leaves its file
    EXPECT_FALSE(Marked(FrmA));
    Check_Tree();
    EXPECT_EQ(Project().Partial_Selection, -1);

    Frm().cmdMark_All->click();
    Check_Tree();
    EXPECT_EQ(Project().Partial_Selection, 0);
}

TEST_F(Marking_Test, MarkingALargeProject)
{
    // Hundreds of files, each with a Declarations part and procedures: marks follow the
    // rules across the whole tree, and the commands follow the marks.
    const int files = 250, procedures = 6, per_file = 2 + procedures;
    Lines vbp = {"Type=Exe"};
    for (int f = 0; f < files; ++f) {
        const std::string name = "mod" + std::to_string(f);
        Lines lines = {"Attribute VB_Name = \"" + name + "\"", "Option Explicit"};
        for (int p = 0; p < procedures; ++p) {
            lines.push_back("Public Sub P" + std::to_string(p) + "()");
            lines.push_back("End Sub");
        }
        Write("large/" + name + ".bas", lines);
        vbp.push_back("Module=" + name + "; " + name + ".bas");
    }
    Write("large/Large.vbp", vbp);
    Load("large/Large.vbp");
    FrmMain& frm = Forms::FrmMain();
    frm.Set_Print_Commands(false);
    TreeView& tree = Tree();
    ASSERT_EQ(tree.Count(), 1 + files * per_file);
    auto file_node = [&](int f) { return 2 + f * per_file; };
    auto marked = [&](int i) { return tree.Nodes(i).Image % 2 == 0; };
    auto marked_count = [&] {
        int n = 0;
        for (int i = 1; i <= tree.Count(); ++i)
            n += marked(i) ? 1 : 0;
        return n;
    };

    // A file deep in the tree marks exactly its own parts.
    const int f200 = file_node(200);
    tree.Click(f200);
    EXPECT_EQ(marked_count(), per_file);
    for (int i = f200; i < f200 + per_file; ++i)
        EXPECT_TRUE(marked(i)) << i;
    EXPECT_TRUE(frm.Toolbar1->Enabled("print"));

    // Its last procedure by Enter: the file loses its mark, the other parts keep theirs.
    tree.Set_Expanded(f200, true);
    tree.Set_SelectedItem(f200 + per_file - 1);
    tree.Press_Key(Qt::Key_Return);
    EXPECT_FALSE(marked(f200));
    EXPECT_EQ(marked_count(), per_file - 2);
    Check_Tree();
    EXPECT_EQ(Project().Partial_Selection, -1);
    tree.Press_Key(Qt::Key_Return);
    EXPECT_TRUE(marked(f200));
    Check_Tree();
    EXPECT_EQ(Project().Partial_Selection, 0);

    // An arrow key's move to the next file marks nothing.
    tree.Press_Key(Qt::Key_Down);
    EXPECT_EQ(tree.SelectedItem(), file_node(201));
    EXPECT_EQ(marked_count(), per_file);

    frm.cmdMark_All->click();
    EXPECT_EQ(marked_count(), tree.Count());
    frm.cmdUnmark_All->click();
    EXPECT_EQ(marked_count(), 0);
    EXPECT_FALSE(frm.Toolbar1->Enabled("print"));
    EXPECT_FALSE(frm.previewitem->isEnabled());
    EXPECT_TRUE(Messages().empty());
}

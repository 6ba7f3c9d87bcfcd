// The sample project shipped beside the program: the first start loads it, with its
// settings, into the tree the README shows.
#include "Shell_Fixture.h"
#include "platform/TreeView.h"

using namespace Shell_Test;

class Sample_Load : public Shell_Fixture {};

TEST_F(Sample_Load, ProjectLoadsAFormAModuleAClassAndAUserControl)
{
    Ship(true);
    FrmMain& form = Start();
    ASSERT_GE(form.TreeView1->Count(), 1);
    EXPECT_EQ(form.TreeView1->Nodes(1).Text, "Quillet.vbp");
    std::vector<std::pair<int, std::string>> files;
    for (int i = 1; i <= form.TreeView1->Count(); ++i) {
        const Tree_Node& node = form.TreeView1->Nodes(i);
        if (node.Parent == 1) files.emplace_back(node.Image, node.Text);
    }
    EXPECT_EQ(files, (std::vector<std::pair<int, std::string>>{
                         {3, "frmJournal.frm"}, {5, "modLedger.bas"}, {7, "clsEntry.cls"}, {15, "ctlInkGauge.ctl"}}));
    EXPECT_EQ(Project().Source_Paths.size(), 6u);   // four files after a reference and the form
    EXPECT_EQ(Project().Project_Load_Failed, 0);
    // The settings file read without a word: no message at all on the first start.
    EXPECT_TRUE(Messages().empty());
}

// Marking the project tree: clicks, Enter and the two Select buttons mark files and
// procedures for output; the preview and print commands follow what is marked.
#include "app/FrmMain.h"
#include "settings/Print_Settings.h"
#include "project/Project_Model.h"
#include "platform/ErrorReport.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"

#include <QAction>

namespace {

// Sets a node's mark, keeping it within its picture pair.
void Set_Mark(TreeView& tree, int index, bool marked)
{
    const int image = tree.Nodes(index).Image;
    if (marked && image % 2 != 0)
        tree.Set_Image(index, image + 1);
    else if (!marked && image % 2 == 0)
        tree.Set_Image(index, image - 1);
}

} // namespace

void FrmMain::Set_Print_Commands(bool enabled)
{
    if (previewitem)
        previewitem->setEnabled(enabled);
    if (printitem)
        printitem->setEnabled(enabled);
    if (Toolbar1) {
        const QIcon& picture = enabled ? Preview_Normal_Picture : Preview_Greyed_Picture;
        if (Toolbar1->Button("preview")) {
            if (!picture.isNull())
                Toolbar1->Set_Image("preview", picture);
            Toolbar1->Set_Enabled("preview", enabled);
        }
        if (Toolbar1->Button("print"))
            Toolbar1->Set_Enabled("print", enabled);
    }
}

void FrmMain::imageformat(int& ThisIndex)
{
    Trap_Errors("FrmMain.imageformat", [&] {
        const Tree_Node& clicked = TreeView1->Nodes(Clicked_Node);
        const int image = Is_Marked(clicked) ? clicked.Image - 1 : clicked.Image + 1;
        TreeView1->Set_Image(ThisIndex, image);
    });
}

void FrmMain::TreeView1_NodeClick(int index)
{
    Trap_Errors("FrmMain.TreeView1_NodeClick", [&] {
        // Moving through the tree with the navigation keys marks nothing.
        if (ArrowKeyHit >= 33 && ArrowKeyHit <= 40) {
            ArrowKeyHit = 0;
            return;
        }
        // The click that follows a collapse is not a choice.
        if (Collapse_Pending) {
            Collapse_Pending = 0;
            return;
        }
        Settings().Layout_Changed = -1;

        TreeView& tree = *TreeView1;
        Clicked_Node = index;
        tree.Set_DropHighlight(0);
        const Tree_Node node = tree.Nodes(index);
        int self = index;
        imageformat(self);
        const bool now = Is_Marked(tree.Nodes(index));

        if (index == 1) {
            // The project, or a single file: everything follows it.
            if (now)
                cmdMark_All_Click();
            else
                cmdUnmark_All_Click();
            return;
        }

        if (node.Children == 0) {
            const int file = node.Parent;
            // A file that holds no code hangs under the project, which keeps its state, as
            // it does when a file with procedures is clicked. A procedure's file (or a single
            // source file at index 1) is marked exactly when all its parts are.
            const bool under_project = file == 1 && tree.Nodes(1).Image <= 2;
            if (file > 0 && !under_project) {
                const Tree_Node& parent = tree.Nodes(file);
                if (Is_Marked(parent) != now) {
                    int same = 0;
                    for (int i = file + 1; i <= file + parent.Children; ++i) {
                        if (Is_Marked(tree.Nodes(i)) == now)
                            ++same;
                    }
                    if (same == parent.Children)
                        Set_Mark(tree, file, now);
                    else if (Is_Marked(parent))
                        Set_Mark(tree, file, false);
                }
            }
        } else {
            // A file with its parts: they all take the file's new state.
            for (int i = index + 1; i <= index + node.Children; ++i) {
                if (Is_Marked(tree.Nodes(i)) != now)
                    Set_Mark(tree, i, now);
            }
        }

        // The commands are enabled exactly while something is marked.
        bool any = false;
        for (int i = 1; i <= tree.Count(); ++i) {
            if (Is_Marked(tree.Nodes(i))) {
                any = true;
                break;
            }
        }
        Project_Group& model = Project();
        if (any) {
            if (!model.Print_Enabled) {
                Set_Print_Commands(true);
                model.Print_Enabled = -1;
            }
        } else {
            model.Print_Enabled = 0;
            Set_Print_Commands(false);
        }
    });
}

void FrmMain::TreeView1_Collapse(int)
{
    Collapse_Pending = -1;
}

void FrmMain::TreeView1_KeyDown(int KeyCode, int)
{
    Trap_Errors("FrmMain.TreeView1_KeyDown", [&] {
        ArrowKeyHit = KeyCode;
        if (KeyCode == 13) {
            const int selected = TreeView1->SelectedItem();
            if (selected > 0)
                TreeView1_NodeClick(selected);
        }
    });
}

void FrmMain::cmdMark_All_Click()
{
    Trap_Errors("FrmMain.cmdMark_All_Click", [&] {
        Settings().Layout_Changed = -1;
        TreeView& tree = *TreeView1;
        // An empty tree (a project whose items failed to load) has nothing to mark: the
        // preview and print commands stay off.
        if (tree.Count() == 0) {
            Set_Print_Commands(false);
            Project().Print_Enabled = 0;
            return;
        }
        Set_Print_Commands(true);
        for (int i = 1; i <= tree.Count(); ++i) {
            const int image = tree.Nodes(i).Image;
            if (image >= 1 && image <= 15 && image % 2 != 0)
                tree.Set_Image(i, image + 1);
        }
    });
}

void FrmMain::cmdUnmark_All_Click()
{
    Trap_Errors("FrmMain.cmdUnmark_All_Click", [&] {
        Set_Print_Commands(false);
        Project().Print_Enabled = 0;
        TreeView& tree = *TreeView1;
        for (int i = 1; i <= tree.Count(); ++i) {
            const int image = tree.Nodes(i).Image;
            if (image >= 2 && image <= 16 && image % 2 == 0)
                tree.Set_Image(i, image - 1);
        }
        if (tree.Count() > 0)
            tree.Ensure_Visible(1);
    });
}

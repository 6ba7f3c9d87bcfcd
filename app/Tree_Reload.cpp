// Reading the open project or file again into the tree, after Format Source Code has
// rewritten its files: every start line then matches the file on disk. What the user set in
// the tree stays: the marks, the nodes shown open, the current node and the scroll position;
// a file the project names twice is not announced again.
#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "app/Main_Window_Host.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <map>
#include <tuple>

namespace {

// Who a node is, whatever its index: the project and each file by its key; a Declarations
// part or procedure by its file's key, its text and the number of earlier nodes of the
// same text in that file.
struct Node_Identity {
    std::string Key;   // the node's key, or for a section its file's key
    bool Section = false;
    std::string Text;
    int Same_Before = 0;
    bool operator<(const Node_Identity& o) const
    {
        return std::tie(Key, Section, Text, Same_Before) < std::tie(o.Key, o.Section, o.Text, o.Same_Before);
    }
};

// The identity of every node of the tree, by index (entry 0 unused).
std::vector<Node_Identity> Identities(const TreeView& tree)
{
    std::vector<Node_Identity> ids(static_cast<size_t>(tree.Count()) + 1);
    std::map<std::pair<int, std::string>, int> seen;
    for (int i = 1; i <= tree.Count(); ++i) {
        const Tree_Node& node = tree.Nodes(i);
        Node_Identity& id = ids[static_cast<size_t>(i)];
        if (!node.Key.empty() || node.Parent == 0) {
            id.Key = Vb::UCase(node.Key);
        } else {
            id.Key = Vb::UCase(tree.Nodes(node.Parent).Key);
            id.Section = true;
            id.Text = node.Text;
            id.Same_Before = seen[{node.Parent, node.Text}]++;
        }
    }
    return ids;
}

struct Node_State {
    bool Marked = false;
    bool Expanded = false;
};

// The new index of the node that was at `old` (0 when it is gone or none was).
int Find_Again(const std::vector<Node_Identity>& before, const std::map<Node_Identity, int>& now, int old)
{
    if (old < 1 || old >= static_cast<int>(before.size()))
        return 0;
    const auto it = now.find(before[static_cast<size_t>(old)]);
    return it == now.end() ? 0 : it->second;
}

} // namespace

void FrmMain::Read_Tree_Again()
{
    try {
        TreeView& tree = *TreeView1;
        const std::string path = Shell().Last_File_Path;
        if (tree.Count() == 0 || path.empty())
            return;

        // What the tree shows now.
        const std::vector<Node_Identity> before = Identities(tree);
        std::map<Node_Identity, Node_State> states;
        for (int i = 1; i <= tree.Count(); ++i)
            states[before[static_cast<size_t>(i)]] = {Is_Marked(tree.Nodes(i)), tree.Nodes(i).Expanded};
        const int selected = tree.SelectedItem();
        const int highlighted = tree.DropHighlight();
        const int scrolled = tree.Widget()->verticalScrollBar()->value();

        // The reader takes the file's names from its folder, as when the file was opened;
        // the current folder is given back afterwards.
        if (!Shell().CodeAnalysis_Object) {
            Shell().CodeAnalysis_Object = std::make_shared<CodeAnalysis>();
            Shell().CodeAnalysis_Object->Progress = &Main_Window_Progress();
        }
        const std::string current = Files::Current_Folder();
        const std::string folder = Shell().Last_File_Folder.empty() ? current : Shell().Last_File_Folder;
        Mod_Main::Make_Folder_Current(folder);
        CodeAnalysis& reader = *Shell().CodeAnalysis_Object;
        reader.Reading_Again = true;
        try {
            reader.FirstProcess(path);
        } catch (...) {
            reader.Reading_Again = false;
            Mod_Main::Make_Folder_Current(current);
            throw;
        }
        reader.Reading_Again = false;
        Mod_Main::Make_Folder_Current(current);

        // The marks and open nodes again; a section the tree did not hold before takes its
        // file's mark.
        const std::vector<Node_Identity> after = Identities(tree);
        std::map<Node_Identity, int> now;
        bool any = false;
        for (int i = 1; i <= tree.Count(); ++i) {
            const Node_Identity& id = after[static_cast<size_t>(i)];
            now[id] = i;
            const Tree_Node& node = tree.Nodes(i);
            const auto it = states.find(id);
            bool marked = false;
            if (it != states.end()) {
                marked = it->second.Marked;
                if (node.Expanded != it->second.Expanded)
                    tree.Set_Expanded(i, it->second.Expanded);
            } else if (id.Section) {
                marked = Is_Marked(tree.Nodes(node.Parent));
            }
            if (marked != Is_Marked(node))
                tree.Set_Image(i, marked ? node.Image + 1 : node.Image - 1);
            any = any || marked;
        }
        tree.Set_SelectedItem(Find_Again(before, now, selected));
        tree.Set_DropHighlight(Find_Again(before, now, highlighted));
        Clicked_Node = Find_Again(before, now, Clicked_Node);
        tree.Widget()->verticalScrollBar()->setValue(scrolled);

        // The commands follow what is marked, as after a click: off whenever nothing is,
        // also after Mark All, which turns them on without noting it.
        Project_Group& model = Project();
        if (any && !model.Print_Enabled) {
            Set_Print_Commands(true);
            model.Print_Enabled = -1;
        } else if (!any) {
            model.Print_Enabled = 0;
            Set_Print_Commands(false);
        }
    } catch (const VbError& e) {
        Report_Error(e, "FrmMain.Read_Tree_Again");
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.Read_Tree_Again");
    }
    // The pages laid out before show the files as they were.
    Settings().Layout_Changed = -1;
}

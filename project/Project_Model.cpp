#include "project/Project_Model.h"
#include "platform/ErrorReport.h"

Project_Group& Project()
{
    // Never destroyed: a tree on screen may still show the model while the program ends.
    static Project_Group* group = new Project_Group;
    return *group;
}

void Check_Tree()
{
    Trap_Errors("Mod_Main.Check_Tree", [] {
        Project_Group& model = Project();
        model.Partial_Selection = 0;
        const Tree_Model& tree = model.Tree;
        for (int i = 1; i <= tree.Count(); ++i) {
            const Tree_Node& node = tree.Nodes(i);
            if (!Is_Marked(node) || Is_File_Node(node.Text) || node.Parent == 0)
                continue;
            if (!Is_Marked(tree.Nodes(node.Parent)))
                model.Partial_Selection = -1;
        }
    });
}

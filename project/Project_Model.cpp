#include "project/Project_Model.h"
#include "project/CodeAnalysis.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/VbStrings.h"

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

std::string File_Key(const std::string& path, int position, bool qualified)
{
    return qualified ? path + "|" + std::to_string(position) : path;
}

std::string Source_Path_Of(const Tree_Node& file)
{
    const std::vector<std::string>& paths = Project().Source_Paths;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& p = paths[i];
        if (!p.empty() && (file.Key == p || file.Key == File_Key(p, static_cast<int>(i + 1), true)))
            return p;
    }
    for (const std::string& p : paths)
        if (!p.empty() && Vb::EqualText(Files::Name_Text(CodeAnalysis::TrueName(p)), file.Text))
            return p;
    return std::string();
}

/*
 * Holds the one project model and its lookups. Check_Tree sets Partial_Selection when a marked
 * procedure hangs under an unmarked file. Source_Path_Finder turns a file node back into its
 * source path, by the node's key first and then by its file name.
 */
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
            // Only a marked node that is neither a file nor the project, and that has a parent, is
            // checked; nodes are numbered from 1.
            if (!Is_Marked(node) || Is_File_Node(node.Text) || node.Parent == 0)
                continue;
            if (!Is_Marked(tree.Nodes(node.Parent)))
                model.Partial_Selection = -1;
        }
    });
}

std::string File_Key(const std::string& path, int position, bool qualified)
{
    // For example, "a.bas" at position 3 gives "a.bas|3" when qualified and "a.bas" otherwise.
    return qualified ? path + "|" + std::to_string(position) : path;
}

Source_Path_Finder::Source_Path_Finder(const std::vector<std::string>& paths)
{
    byKey_.reserve(paths.size() * 2);
    byName_.reserve(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& p = paths[i];
        if (p.empty())
            continue;
        // The first entry wins, as a walk through the list in order finds it.
        byKey_.emplace(p, p);
        // Each path is stored under both key forms, bare and with its position from 1, since a
        // node may carry either.
        byKey_.emplace(File_Key(p, static_cast<int>(i + 1), true), p);
        byName_.emplace(Vb::LCase(Files::Name_Text(CodeAnalysis::TrueName(p))), p);
    }
}

std::string Source_Path_Finder::Path_Of(const Tree_Node& file) const
{
    if (!file.Key.empty()) {
        const auto key = byKey_.find(file.Key);
        if (key != byKey_.end())
            return key->second;
    }
    // A node with no key, or a key not found, falls back to its text, lowercased like the stored
    // names.
    const auto name = byName_.find(Vb::LCase(file.Text));
    return name == byName_.end() ? std::string() : name->second;
}

std::string Source_Path_Of(const Tree_Node& file)
{
    return Source_Path_Finder(Project().Source_Paths).Path_Of(file);
}

#pragma once
// The project model: the tree of the loaded project's files and procedures, the source
// files' paths and the flags the whole-file rules use. The main window's tree shows Tree.
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/Tree_Model.h"

struct Project_Group {
    Tree_Model Tree;
    std::vector<std::string> Source_Paths;
    int VB3_Project = 0;          // -1/0
    int Project_Load_Failed = 0;  // -1/0
    int Partial_Selection = 0;    // -1/0
    int Print_Enabled = 0;        // -1/0: the preview and print commands are enabled
    void reset()
    {
        Tree.Clear();
        Source_Paths.clear();
        VB3_Project = 0;
        Project_Load_Failed = 0;
        Partial_Selection = 0;
        Print_Enabled = 0;
    }
};

Project_Group& Project();

// A node is marked for output when it shows the marked picture of its pair: an even image.
inline bool Is_Marked(const Tree_Node& node)
{
    return node.Image % 2 == 0;
}

// The node of a file, or of the project, told by its text: a three-letter extension.
inline bool Is_File_Node(const std::string& text)
{
    return text.size() >= 4 && text[text.size() - 4] == '.';
}

// The key of the node of the source file at `path`, named by the project item at `position`
// (from 1): the path itself, or with `qualified` the path and the position, for a file
// whose path differs from another file's only in letter case (keys ignore case).
std::string File_Key(const std::string& path, int position, bool qualified);

// The path of the source file behind a file node: the entry of Source_Paths that the node's
// key names, or for a node keyed otherwise the first entry whose file name is the node's
// text ("" when none).
std::string Source_Path_Of(const Tree_Node& file);

// Source_Path_Of for many nodes: the keys and file names of the paths are worked out once,
// from the paths as written (the disk is not asked), so each lookup takes the same time
// however many files the project has.
class Source_Path_Finder {
public:
    Source_Path_Finder() = default;
    explicit Source_Path_Finder(const std::vector<std::string>& paths);
    std::string Path_Of(const Tree_Node& file) const;

private:
    std::unordered_map<std::string, std::string> byKey_;  // node key -> path
    std::unordered_map<std::string, std::string> byName_; // file name, lower case -> first path
};

// Sets Partial_Selection when a marked procedure hangs under an unmarked file.
void Check_Tree();

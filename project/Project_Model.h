#pragma once
// The project model beside the tree: the loaded source files' paths and the flags the
// whole-file rules use. The nodes themselves live in the main window's TreeView1.
#include <string>
#include <vector>

struct Project_Group {
    std::vector<std::string> Source_Paths;
    int VB3_Project = 0;          // -1/0
    int Project_Load_Failed = 0;  // -1/0
    int Partial_Selection = 0;    // -1/0
    int Print_Enabled = 0;        // -1/0: the preview and print commands are enabled
    void reset() { *this = Project_Group(); }
};

Project_Group& Project();

// Sets Partial_Selection when a marked procedure hangs under an unmarked file.
void Check_Tree();

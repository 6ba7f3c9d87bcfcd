#pragma once
// The project reader: reads a project file (.vbp, .mak) or one source file into the tree.
#include <string>

class CodeAnalysis {
public:
    // Loads the file at path; its folder must be the current folder.
    void FirstProcess(std::string path);
};

#pragma once
// The project reader: reads a project file (.vbp, .mak) or one source file into the tree
// of the project model.
#include <string>
#include <unordered_set>

class Load_Progress;

class CodeAnalysis {
public:
    // Loads the file at path; its folder must be the current folder.
    void FirstProcess(std::string path);

    // The file name part of a path: the text after the last "\", "/", ";", "=" or ":",
    // or the whole text when it holds none of them.
    static std::string TrueName(const std::string& text);

    // Kept between loads: the folder the project was loaded from (with its separator),
    // the project item being handled and the extension of the source file being read.
    std::string Project_Folder;
    std::string Current_Item;
    std::string Current_Extension;

    // Shows the progress through a project file; nullptr shows none.
    Load_Progress* Progress = nullptr;

    // While set, a file that the project names twice is read once without telling the user
    // again: the project is being read again, and its first reading told.
    bool Reading_Again = false;

private:
    // The paths the current load's items named so far, and the files they name (one file
    // may have several names): a file named again is found here, without asking the disk
    // about every earlier name.
    std::unordered_set<std::string> named_Paths_;
    std::unordered_set<std::string> named_Files_;

    enum class Load_Step { Go_On, End_Load };
    // Reads one source file into the tree; position is the number of the project item
    // that named it, or 0 for a single source file.
    Load_Step ProcessFile(const std::string& path, int position);
    // The path of the file that a project item names, found here when it exists.
    std::string Resolve_Name(const std::string& name) const;
};

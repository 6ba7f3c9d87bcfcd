#pragma once
// Shared helpers of the listing tests: a clean state, a fake project tree and a temporary
// folder with source files.
#include <gtest/gtest.h>
#include "settings/Print_Settings.h"
#include "listing/Format_Files.h"
#include "listing/Listing_Host.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "platform/Dialogs.h"
#include "platform/Tree_Model.h"
#include "platform/VbError.h"
#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"
#include "platform/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A project tree as the listing driver sees it.
class Fake_Host : public Listing_Host {
public:
    std::vector<Tree_Node> Nodes;
    int Restored_Orientation = 0;
    int Progress_Max = 0;
    int Keyword_Font_Dialogs = 0;   // times the Keyword Font dialog was asked for
    int Node_Count() override { return static_cast<int>(Nodes.size()); }
    const Tree_Node& Node(int index) override
    {
        if (index < 1 || index > Node_Count())
            throw VbError(35600, "Index out of bounds");
        return Nodes[index - 1];
    }
    void Progress_Start(int max) override { Progress_Max = max; }
    void Restore_Orientation(int o, int) override { Restored_Orientation = o; }
    void Show_Keyword_Font_Dialog() override { ++Keyword_Font_Dialogs; }

    // Adds a node; marked nodes get an even image number.
    int Add(const std::string& text, int parent, bool marked, const std::string& tag = "")
    {
        Tree_Node n;
        n.Index = Node_Count() + 1;
        n.Text = text;
        n.Image = marked ? 2 : 1;
        n.Tag = tag;
        n.Parent = parent;
        if (parent > 0)
            Nodes[parent - 1].Children += 1;
        Nodes.push_back(n);
        return n.Index;
    }
};

inline std::string Read_File(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Write_File(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lines joined with CRLF, each line ended.
inline std::string Crlf(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

class Listing_Test : public ::testing::Test {
protected:
    Fake_Host Host;
    fs::path Folder;
    Scripted_Dialogs* Boxes = nullptr;

    void SetUp() override
    {
        Listing().reset();
        Settings().reset();
        Project().reset();
        Boxes = &Install_Scripted_Dialogs();
        Install_Listing_Host(&Host);
        Format_Files::Set_Write_Hook(nullptr);
        char pattern[] = "/tmp/tamberlox-listing-XXXXXX";
        Folder = mkdtemp(pattern);
    }
    void TearDown() override
    {
        Format_Files::Set_Write_Hook(nullptr);
        Install_Listing_Host(nullptr);
        std::error_code ec;
        fs::remove_all(Folder, ec);
        Listing().reset();
    }

    // Puts a source file in the folder and in the project's source paths.
    fs::path Add_Source(const std::string& name, const std::string& bytes)
    {
        fs::path p = Folder / name;
        Write_File(p, bytes);
        Project().Source_Paths.push_back(p.string());
        return p;
    }

    // Puts a source file in the folder and adds its file node with the children the project
    // reader reads from it (its Declarations part and procedures, with their start lines),
    // marked or not. Returns the file node's index.
    int Add_Read_File(const std::string& name, const std::vector<std::string>& lines, bool marked = true)
    {
        const fs::path p = Add_Source(name, Crlf(lines));
        const std::vector<std::string> paths = Project().Source_Paths;
        const std::string folder = Files::Current_Folder();
        Files::Change_Folder(Folder.string());
        CodeAnalysis reader;
        reader.FirstProcess(p.string());
        Files::Change_Folder(folder);
        Tree_Model& tree = Project().Tree;
        int file = 0;
        for (int i = 1; i <= tree.Count(); ++i) {
            const Tree_Node& n = tree.Nodes(i);
            const int k = Host.Add(n.Text, n.Parent ? file : 0, marked, n.Tag);
            if (n.Parent == 0)
                file = k;
        }
        tree.Clear();
        Project().Source_Paths = paths;
        return file;
    }

    // Sets up a formatting run as the Format Source Code dialog does.
    void Prepare_Format(int indent, int linesBefore, bool backup)
    {
        auto& S = Print_Settings();
        Listing().Formatting_Source = -1;
        Listing().Backup_Originals = backup ? -1 : 0;
        S.Use_Spacing = 1;
        S.Brack_Indent = static_cast<int16_t>(indent);
        S.Lines_Before = static_cast<int16_t>(linesBefore);
        S.Only_Comment = 0;
        S.Print_Attributes = 1;
    }

    // Formats one source text as a whole marked file and returns the rewritten text.
    std::string Format(const std::string& source, int indent = 3, int linesBefore = 1,
                       const std::string& name = "Module1.bas")
    {
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        fs::path p = Add_Source(name, source);
        Host.Add(name, 0, true);
        Prepare_Format(indent, linesBefore, false);
        Printing::Build_Listing();
        return Read_File(p);
    }

    // Messages shown so far, one "title\ttext" each.
    std::vector<std::string> Messages() const { return Boxes->Messages(); }
};

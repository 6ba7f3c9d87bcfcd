#pragma once
// A clean project model, scripted dialogs, a progress bar that records what it was told
// and a temporary folder of project files written the Windows way (CRLF unless asked
// otherwise).
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "settings/Print_Settings.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Tree_Model.h"
#include "project/CodeAnalysis.h"
#include "project/Load_Progress.h"
#include "project/Project_Model.h"

// The progress as a bar would show it: shown at value of maximum, or hidden at its start.
class Recording_Progress : public Load_Progress {
public:
    void Show(int v, int m) override
    {
        Value = v;
        Maximum = m;
        Visible = true;
        Highest = std::max(Highest, m);
    }
    void Hide() override
    {
        Value = 0;
        Visible = false;
    }
    int Value = 0;
    int Maximum = 100;
    int Highest = 0;
    bool Visible = false;
};

class Project_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = &Install_Scripted_Dialogs();
        Project().reset();
        reader.Progress = &progress;
        Settings().reset();
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        saved_folder = Files::Current_Folder();
    }

    void TearDown() override
    {
        Files::Change_Folder(saved_folder);
        Project().reset();
        Settings().reset();
    }

    std::string Path(const std::string& relative) const { return root + "/" + relative; }

    // Writes a file below the temporary folder, making its folders.
    void Write(const std::string& relative, const std::vector<std::string>& lines,
               const std::string& eol = "\r\n")
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + eol;
        Write_Bytes(relative, bytes);
    }

    void Write_Bytes(const std::string& relative, const std::string& bytes)
    {
        const std::string full = Path(relative);
        QDir().mkpath(QString::fromStdString(Files::Folder_Of(full)));
        std::ofstream out(full, std::ios::binary);
        out << bytes;
    }

    // Loads a file with its folder current, as the open command does.
    void Load(const std::string& relative)
    {
        const std::string full = Path(relative);
        Files::Change_Folder(Files::Folder_Of(full));
        reader.FirstProcess(full);
    }

    Tree_Model& Tree() { return Project().Tree; }

    // Each node as "text|image|parent|tag".
    std::vector<std::string> Nodes()
    {
        std::vector<std::string> out;
        Tree_Model& tree = Tree();
        for (int i = 1; i <= tree.Count(); ++i) {
            const Tree_Node& n = tree.Nodes(i);
            out.push_back(n.Text + "|" + std::to_string(n.Image) + "|" + std::to_string(n.Parent) + "|" + n.Tag);
        }
        return out;
    }

    std::vector<int> Images()
    {
        std::vector<int> out;
        for (int i = 1; i <= Tree().Count(); ++i)
            out.push_back(Tree().Nodes(i).Image);
        return out;
    }

    std::vector<std::string> Messages() const { return dialogs->Messages(); }

    Scripted_Dialogs* dialogs = nullptr;
    QTemporaryDir dir;
    std::string root;
    std::string saved_folder;
    Recording_Progress progress;
    CodeAnalysis reader;
};

#pragma once
// A fresh main window, scripted dialogs and a temporary folder of project files written
// the Windows way (CRLF unless asked otherwise).
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "app/FrmMain.h"
#include "app/settings/Print_Settings.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"

class Project_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = &Install_Scripted_Dialogs();
        Forms::Unload_FrmMain();
        Project().reset();
        Settings().reset();
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        saved_folder = Files::Current_Folder();
    }

    void TearDown() override
    {
        Files::Change_Folder(saved_folder);
        Forms::Unload_FrmMain();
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

    TreeView& Tree() { return *Forms::FrmMain().TreeView1; }

    // Each node as "text|image|parent|tag".
    std::vector<std::string> Nodes()
    {
        std::vector<std::string> out;
        TreeView& tree = Tree();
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
    CodeAnalysis reader;
};

#pragma once
// A fresh program folder and a fresh main window for each test of the shell.
#include <gtest/gtest.h>
#include "app/ContextIDs.h"
#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "formatter/frmSource.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "project/Project_Model.h"
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

namespace Shell_Test {

namespace fs = std::filesystem;

inline std::string Shipped_Folder()
{
    return std::string(TAMBERLOX_SOURCE_DIR) + "/resources/program";
}

inline std::string Read(const std::string& path)
{
    return Files::Read_Bytes(path);
}

inline void Write(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    Files::Write_Bytes(path, bytes);
}

// Runs fn on the next modal window to show (a dialog opened by a command), then lets the
// command go on. fn gets the window; when it leaves it open, the window is closed.
inline void On_Next_Modal(std::function<void(QWidget*)> fn)
{
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        timer->stop();
        timer->deleteLater();
        fn(modal);
        if (QApplication::activeModalWidget() == modal) modal->close();
    });
    timer->start();
}

class Shell_Fixture : public ::testing::Test {
protected:
    QTemporaryDir temp;
    std::string program;   // the program folder
    Scripted_Dialogs* dialogs = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        program = (fs::path(temp.path().toStdString()) / "program").string();
        fs::create_directories(program);
        Files::Set_Program_Folder(program);
        Files::Change_Folder(program);
        if (Forms::FrmMain_Exists()) Forms::Unload_FrmMain();
        Settings().reset();
        Project().reset();
        Listing().reset();
        Shell().reset();
        ContextIDs::reset();
        Reset_Printer();
        dialogs = &Install_Scripted_Dialogs();
    }

    void TearDown() override
    {
        if (Forms::FrmMain_Exists()) Forms::Unload_FrmMain();
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
    }

    // Copies the shipped sample project (and, when asked, its settings file) into the
    // program folder.
    void Ship(bool withSettings = true, bool withHelp = true)
    {
        for (const auto& entry : fs::directory_iterator(Shipped_Folder())) {
            const std::string name = entry.path().filename().string();
            if (!withSettings && name == "Quillet.kov") continue;
            if (!withHelp && name == "TAMBER~1.HLP") continue;
            fs::copy_file(entry.path(), fs::path(program) / name, fs::copy_options::overwrite_existing);
        }
    }

    // Copies the sample project's sources into another folder (a user's project).
    std::string Copy_Sample_To(const std::string& folder, bool withSettings)
    {
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(Shipped_Folder())) {
            const std::string name = entry.path().filename().string();
            if (name == "TAMBER~1.HLP") continue;
            if (!withSettings && name == "Quillet.kov") continue;
            fs::copy_file(entry.path(), fs::path(folder) / name, fs::copy_options::overwrite_existing);
        }
        return (fs::path(folder) / "Quillet.vbp").string();
    }

    std::string In_Program(const std::string& name) const { return (fs::path(program) / name).string(); }
    std::string In_Temp(const std::string& name) const { return (fs::path(temp.path().toStdString()) / name).string(); }

    // Starts the program as Main does, without the event loop.
    FrmMain& Start()
    {
        EXPECT_TRUE(Mod_Main::Start());
        return Forms::FrmMain();
    }

    // Closes the main window as the user does, running its unload.
    void Quit()
    {
        Forms::FrmMain().close();
        Forms::Unload_FrmMain();
    }

    // Starts again after a quit, as a second run of the program.
    FrmMain& Restart()
    {
        Settings().reset();
        Project().reset();
        Listing().reset();
        Shell().reset();
        return Start();
    }

    // Formats every marked file as a user does: the main window's Format Source Code
    // command, the dialog's back-up box set, its OK button, the overwrite question answered
    // Yes.
    void Format_Marked(FrmMain& form, bool backup)
    {
        dialogs->Shown.clear();
        dialogs->Msg_Answers.push_front(Vb::vbYes);
        bool clicked = false;
        On_Next_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmSource*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->chkBackUp->setChecked(backup);
            dialog->cmdOK->click();
            clicked = true;
        });
        form.Toolbar1_ButtonClick("source");
        ASSERT_TRUE(clicked);
    }

    std::vector<std::string> Messages() const { return dialogs->Messages(); }

    int Count_Shown(const std::string& kind) const
    {
        int n = 0;
        for (const Shown_Box& b : dialogs->Shown)
            if (b.Kind == kind) ++n;
        return n;
    }

    // Messages whose text contains the given text.
    int Count_Messages(const std::string& text) const
    {
        int n = 0;
        for (const std::string& m : Messages())
            if (m.find(text) != std::string::npos) ++n;
        return n;
    }

    static std::string Last_Open_Record(const std::string& path, const std::string& folder)
    {
        return "\"" + path + "\",\"" + folder + "\"\r\n";
    }
};

} // namespace Shell_Test

#pragma once
// A fresh main window (headless) with scripted dialogs, a PDF printer on letter paper and a
// temporary program folder, for the settings store and the option tabs.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "settings/Print_Settings.h"
#include "app/settings/Settings_Store.h"
#include "listing/Listing_State.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Printer.h"

class Settings_Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        startFolder = QDir::currentPath();
        dialogs = &Install_Scripted_Dialogs();
        Settings_File::Close();
        Settings().reset();
        Listing().reset();
        Forms::Unload_FrmMain();
        Reset_Printer();
        Printer().Use_Pdf(Path("printer.pdf"));
        Printer().Set_PaperSize(1);
        Printer().Set_Orientation(1);
        Files::Set_Program_Folder(dir.path().toStdString());
        w = &Forms::FrmMain();
    }
    void TearDown() override
    {
        Settings_File::Close();
        Forms::Unload_FrmMain();
        QDir::setCurrent(startFolder); // loading the defaults made the temporary folder current
    }

    std::string Path(const std::string& name) const { return Files::Join(dir.path().toStdString(), name); }

    // Writes Print_Settings as the file's callers do and returns the file's bytes.
    std::string Write_Settings(const std::string& name)
    {
        Settings_File::Open_For_Output(Path(name));
        Mod_Main::Save_File();
        Settings_File::Close();
        return Files::Read_Bytes(Path(name));
    }
    void Read_Settings(const std::string& name)
    {
        Settings_File::Open_For_Input(Path(name));
        w->Do_Input();
        Settings_File::Close();
    }
    // Reads a settings file and shows it in the controls, as the loading callers do.
    void Load(const std::string& name) { w->Load_Settings_File(Path(name)); }
    void Clear_Flags()
    {
        Settings().Settings_Changed = 0;
        Settings().Layout_Changed = 0;
    }
    // The system defaults in the controls and in the record, flags cleared.
    void Defaults_In_Sync()
    {
        Mod_Main::Reset_Default();
        Mod_Main::Save_Default();
        Clear_Flags();
    }
    bool Flags_Set() const { return Settings().Settings_Changed == -1 && Settings().Layout_Changed == -1; }
    bool Flags_Clear() const { return Settings().Settings_Changed == 0 && Settings().Layout_Changed == 0; }
    std::vector<std::string> Messages() const { return dialogs->Messages(); }

    QTemporaryDir dir;
    QString startFolder;
    Scripted_Dialogs* dialogs = nullptr;
    FrmMain* w = nullptr;
};

// The same window with the system defaults shown and kept as the saved values, nothing
// marked changed and no dialog shown yet: where the option tabs' tests start.
class Defaults_Fixture : public Settings_Fixture {
protected:
    void SetUp() override
    {
        Settings_Fixture::SetUp();
        Defaults_In_Sync();
        dialogs->Shown.clear();
    }
};

// A font setting in one line: face, size, bold, italic, strikethrough, underline, colour.
inline Font_Setting Font(const char* name, float size, bool b, bool i, bool s, bool u, int32_t color)
{
    Font_Setting f;
    f.Name = name;
    f.Size = size;
    f.Bold = b;
    f.Italic = i;
    f.Strikethru = s;
    f.Underline = u;
    f.Color = color;
    return f;
}

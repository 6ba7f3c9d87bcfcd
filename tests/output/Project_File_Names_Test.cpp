// Names of a project's files through the real open, Format Source Code and print dialog:
// names of the longest lengths a file system takes, names holding a control character,
// two files of one name in the back-up report, and where a PDF file is proposed.
#include "output/Print_Test_Support.h"
#include "listing/Listing_State.h"
#include "platform/Qt_Dialogs.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <set>
#include <sstream>

using namespace Print_Test;

namespace {

const std::vector<std::string> Module_Lines = {"Attribute VB_Name = \"mLong\"", "Sub A()", "If 1 Then", "x = 1",
                                               "End If", "End Sub"};

} // namespace

class Project_File_Names : public Print_Job {
protected:
    // Opens a project through the open command, the printer on a PDF file, no message left.
    FrmMain& Open(const std::string& path)
    {
        return Open_Project(path);
    }

    bool Any_Error_Report() const
    {
        for (const std::string& m : Messages())
            if (m.find("Please write down this error") != std::string::npos) return true;
        return false;
    }
};

// A file whose name is as long as a file name may be, or nearly: it loads, prints, and
// Format Source Code rewrites it, with and without a back-up, leaving no temporary file;
// the project's settings file of such a name is written at exit.
TEST_F(Project_File_Names, LongestNamesAreFormattedAndTheirSettingsSaved)
{
    for (const size_t length : {248u, 251u, 255u}) {
        SCOPED_TRACE(length);
        const std::string folder = In_Temp("long" + std::to_string(length));
        // Name the project like its module, so that its settings file's name is long too.
        const std::string base = std::string(length - 4, 'L');
        const std::string module = base + ".bas";
        const std::string project = folder + "/" + base + ".vbp";
        Write(folder + "/" + module, Crlf(Module_Lines));
        Write(project, "Type=Exe\r\nModule=mLong; " + module + "\r\n");
        FrmMain& form = Open(project);
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        ASSERT_EQ(form.TreeView1->Count(), 3);
        EXPECT_EQ(form.TreeView1->Nodes(2).Text, module);
        form.cmdMark_All_Click();

        for (const bool backup : {false, true}) {
            SCOPED_TRACE(backup ? "with back-up" : "without back-up");
            Write(folder + "/" + module, Crlf(Module_Lines));
            Format_Marked(form, backup);
            EXPECT_FALSE(Any_Error_Report()) << Messages().front();
            EXPECT_EQ(Listing().Run_Failed, 0);
            const std::string formatted = Read(folder + "/" + module);
            EXPECT_NE(formatted.find("   x = 1\r\n"), std::string::npos) << formatted;
            EXPECT_EQ(Without_Blanks(formatted), Without_Blanks(Crlf(Module_Lines)));
            std::set<std::string> expected = {module, base + ".vbp"};
            if (backup) expected.insert(base + ".bak");
            EXPECT_EQ(Names_In(folder), expected);
            if (backup) {
                EXPECT_EQ(Read(folder + "/" + base + ".bak"), Crlf(Module_Lines));
                fs::remove(folder + "/" + base + ".bak");
            }
        }
        Quit();
        ASSERT_TRUE(fs::exists(folder + "/" + base + ".kov"));
        EXPECT_EQ(Files::Split_Lines(Read(folder + "/" + base + ".kov")).size(), 22u);
        EXPECT_EQ(Names_In(folder), (std::set<std::string>{module, base + ".vbp", base + ".kov"}));
    }
}

// A name holding a control character is refused as a file that cannot be read, though the
// disk holds a file of that name: named in a project, and opened alone.
TEST_F(Project_File_Names, NamesHoldingAControlCharacterAreRefused)
{
    const struct {
        std::string name, shown;
    } names[] = {{"mod\x01" "A.bas", "mod?A.bas"}, {"tab\tB.bas", "tab?B.bas"}, {"del\x7f" "C.bas", "del?C.bas"}};
    int n = 0;
    for (const auto& c : names) {
        SCOPED_TRACE(c.shown);
        const std::string folder = In_Temp("ctl" + std::to_string(++n));
        Write(folder + "/a.bas", Crlf(Module_Lines));
        Write(folder + "/" + c.name, Crlf(Module_Lines));
        Write(folder + "/P.vbp", "Type=Exe\r\nModule=a; a.bas\r\nModule=mA; " + c.name + "\r\n");
        const std::string message = "Tamberlox\tError with " + folder + "/" + c.shown + " during process file.";

        FrmMain& form = Open(folder + "/P.vbp");
        EXPECT_EQ(Messages(), std::vector<std::string>{message});
        EXPECT_EQ(form.TreeView1->Count(), 0);
        Forms::Unload_FrmMain();

        FrmMain& alone = Open(folder + "/" + c.name);
        EXPECT_EQ(Messages(), std::vector<std::string>{message});
        EXPECT_EQ(alone.TreeView1->Count(), 0);
        Forms::Unload_FrmMain();
    }
}

// Two files of one name in two folders, formatted twice with back-ups: the second run's
// report names each by its path from the project's folder; a file whose name no other file
// has keeps its bare name.
TEST_F(Project_File_Names, TheBackUpReportTellsTwoFilesOfOneNameApart)
{
    const std::string folder = In_Temp("twins/Proj");
    Write(folder + "/P.vbp", "Type=Exe\r\nModule=Util; Util.bas\r\nModule=UtilShared; Shared\\Util.bas\r\n"
                             "Module=Other; Other.bas\r\n");
    const std::string home = Crlf({"Attribute VB_Name = \"Util\"", "Sub Home()", "If 1 Then", "x = 1", "End If",
                                   "End Sub"});
    const std::string shared = Crlf({"Attribute VB_Name = \"UtilShared\"", "Sub Away()", "Do", "y = 2", "Loop",
                                     "End Sub"});
    const std::string other = Crlf({"Attribute VB_Name = \"Other\"", "Sub Third()", "Do", "z = 3", "Loop", "End Sub"});
    Write(folder + "/Util.bas", home);
    Write(folder + "/Shared/Util.bas", shared);
    Write(folder + "/Other.bas", other);
    FrmMain& form = Open(folder + "/P.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    form.cmdMark_All_Click();

    Format_Marked(form, true);
    EXPECT_FALSE(Any_Error_Report());
    EXPECT_EQ(Read(folder + "/Util.bak"), home);
    EXPECT_EQ(Read(folder + "/Shared/Util.bak"), shared);
    EXPECT_EQ(Read(folder + "/Other.bak"), other);
    form.cmdMark_All_Click();
    Format_Marked(form, true);
    EXPECT_FALSE(Any_Error_Report());
    const std::vector<std::string> messages = Messages();
    std::string report;
    for (const std::string& m : messages)
        if (m.find("back-up names were taken") != std::string::npos) report = m;
    ASSERT_FALSE(report.empty()) << (messages.empty() ? std::string() : messages.front());
    std::vector<std::string> lines;
    std::stringstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << report;
    EXPECT_EQ(lines[1], "Util.bas: Util.bas.bak (Util.bak already exists)");
    EXPECT_EQ(lines[2], "Shared/Util.bas: Shared/Util.bas.bak (Shared/Util.bak already exists)");
    EXPECT_EQ(lines[3], "Other.bas: Other.bas.bak (Other.bak already exists)");
    EXPECT_TRUE(fs::exists(folder + "/Util.bas.bak"));
    EXPECT_TRUE(fs::exists(folder + "/Shared/Util.bas.bak"));
}

// After a first open of a project (no settings file, so the defaults are loaded and the
// program folder made current), "Print to PDF file" proposes Tamberlox.pdf in the project's
// folder; with no file open, in the program folder.
TEST_F(Project_File_Names, PrintToPdfProposesTheOpenProjectsFolder)
{
    const std::string folder = In_Temp("first open");
    Write(folder + "/P.vbp", "Type=Exe\r\nModule=a; a.bas\r\n");
    Write(folder + "/a.bas", Crlf(Module_Lines));
    FrmMain& form = Open(folder + "/P.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    ASSERT_FALSE(fs::exists(folder + "/P.kov"));
    form.cmdMark_All_Click();
    Printer().Use_Queue(Pdf_Tools::Test_Queue);
    Install_Dialogs(Make_Qt_Dialogs());

    // What the real dialog proposes once "Print to PDF file" is chosen; the dialog is then
    // cancelled.
    auto proposed = [&form]() {
        std::string shown;
        bool seen = false;
        On_Next_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<Print_Setup_Dialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->PrinterBox->currentText().toStdString(), std::string(Pdf_Tools::Test_Queue));
            dialog->PrinterBox->setCurrentIndex(dialog->PrinterBox->findText(Print_Setup_Dialog::Pdf_Choice()));
            shown = dialog->PdfFile->text().toStdString();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        form.Toolbar1_ButtonClick("print");
        EXPECT_TRUE(seen);
        return shown;
    };
    EXPECT_EQ(proposed(), folder + "/Tamberlox.pdf");

    // The same with the project's settings file there, opened again.
    dialogs = &Install_Scripted_Dialogs();
    Write(folder + "/P.kov", Read(In_Program("Quillet.kov")));
    dialogs->Open_Answers.push_back(folder + "/P.vbp");
    form.Toolbar1_ButtonClick("open");
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    form.cmdMark_All_Click();
    Install_Dialogs(Make_Qt_Dialogs());
    EXPECT_EQ(proposed(), folder + "/Tamberlox.pdf");
    EXPECT_FALSE(fs::exists(folder + "/Tamberlox.pdf"));
    dialogs = &Install_Scripted_Dialogs();
}

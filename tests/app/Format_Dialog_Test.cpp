// The Format Source Code dialog run as a user runs it: its OK button, the overwrite
// question answered, and what the run reports when a file could not be formatted.
#include "Shell_Fixture.h"
#include "formatter/frmSource.h"
#include "listing/Format_Files.h"
#include "platform/VbError.h"
#include "platform/TreeView.h"
#include "support/Small_Disk.h"
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <map>
#include <sys/stat.h>

using namespace Shell_Test;

class Format_Dialog : public Shell_Fixture {
protected:
    // The files of a folder with their bytes.
    static std::map<std::string, std::string> Files_In(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().filename().string()] = Read(entry.path().string());
        return files;
    }

    static constexpr const char* Not_Complete =
        "Tamberlox\tFormatting source code did not complete! The files that could not be formatted were left as "
        "they were.";
};

TEST_F(Format_Dialog, AFailedRunNamesTheFileItLeftAsItWas)
{
    Ship(true);
    FrmMain& form = Start();
    ASSERT_GT(form.TreeView1->Count(), 4);
    form.cmdMark_All_Click();
    // The formatted text of one file cannot be put in place: the run stops at that file.
    const std::string module = In_Program("modLedger.bas");
    const std::string before = Read(module);
    struct Hook_Reset {
        ~Hook_Reset() { Format_Files::Set_Write_Hook(nullptr); }
    } reset;
    Format_Files::Set_Write_Hook([&](const std::string& target) {
        if (target == module) throw VbError(Err::Path_File_Access);
    });
    Format_Marked(form, false);

    EXPECT_EQ(Read(module), before);
    EXPECT_EQ(Read(In_Program("modLedger.zak")), before);   // its copy stays beside it
    const std::vector<std::string> messages = Messages();
    ASSERT_GE(messages.size(), 2u);
    const std::string& report = messages[messages.size() - 2];
    EXPECT_NE(report.find("Error 75"), std::string::npos) << report;
    EXPECT_NE(report.find("File: " + module), std::string::npos) << report;
    EXPECT_EQ(messages.back(), "Tamberlox\tFormatting source code did not complete! The files that could not be "
                               "formatted were left as they were.\n" + module);
}

// A read-only source file is named with the reason and left as it is, also for a user who
// may write it (the super-user): its mode says so. The other files are formatted.
TEST_F(Format_Dialog, AReadOnlyFileIsNamedAndLeftAsItIs)
{
    Ship(true);
    FrmMain& form = Start();
    ASSERT_GT(form.TreeView1->Count(), 4);
    form.cmdMark_All_Click();
    const std::string module = In_Program("modLedger.bas");
    const std::string form_file = In_Program("frmJournal.frm");
    const std::string before = Read(module);
    const std::string form_before = Read(form_file);
    ASSERT_EQ(::chmod(module.c_str(), 0444), 0);

    Format_Marked(form, true);

    EXPECT_EQ(Read(module), before);
    struct stat st {};
    ASSERT_EQ(::stat(module.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_FALSE(fs::exists(In_Program("modLedger.bak")));   // nothing was done to it
    EXPECT_NE(Read(form_file), form_before);                  // the others are formatted
    EXPECT_EQ(Read(In_Program("frmJournal.bak")), form_before);
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), std::string(Not_Complete) + "\n" + module + " (it is read-only)");
    EXPECT_EQ(Count_Messages("Please write down"), 0);
}

// A disk that is full while the files are formatted: one plain message names the file and
// the reason; every file keeps its text and no copy or part-written file is left.
TEST_F(Format_Dialog, AFullDiskIsNamedWithTheFileInOnePlainMessage)
{
    Small_Disk disk(512);
    SMALL_DISK_OR_SKIP(disk);
    Ship(true);
    const std::string project = Copy_Sample_To(disk.Path(), true);
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, disk.Path()));
    FrmMain& form = Start();
    ASSERT_GT(form.TreeView1->Count(), 4);
    form.cmdMark_All_Click();
    const std::map<std::string, std::string> before = Files_In(disk.Path());
    disk.Fill(0);

    Format_Marked(form, true);

    std::map<std::string, std::string> after = Files_In(disk.Path());
    after.erase(".filler-0");
    EXPECT_EQ(after, before);
    ASSERT_EQ(Listing().Failed_Files.size(), 1u);
    const std::string failed = Listing().Failed_Files[0];
    EXPECT_EQ(fs::path(failed).parent_path(), fs::path(disk.Path()));
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);   // the overwrite question, then the word on the run
    EXPECT_EQ(messages[1], std::string(Not_Complete) + "\n" + failed + " (the disk is full)");
}

// A load that failed empties the tree: Format Source Code says there is nothing to format,
// as Print and Preview do, and opens no dialog and starts no run.
TEST_F(Format_Dialog, AnEmptyTreeHasNothingToFormat)
{
    Ship(true);
    FrmMain& form = Start();
    const std::string folder = In_Temp("gone");
    Write(folder + "/Gone.vbp", "Type=Exe\r\nModule=Gone; Gone.bas\r\n");
    dialogs->Open_Answers.push_back(folder + "/Gone.vbp");
    form.Toolbar1_ButtonClick("open");
    ASSERT_EQ(form.TreeView1->Count(), 0);

    // Were the dialog shown, its OK would be pressed and the overwrite question answered Yes.
    dialogs->Shown.clear();
    dialogs->Msg_Answers.push_front(Vb::vbYes);
    bool shown = false;
    QTimer dialog_watch;
    dialog_watch.setInterval(5);
    QObject::connect(&dialog_watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<frmSource*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->cmdOK->click();
        }
    });
    dialog_watch.start();
    form.sourceitem->trigger();
    dialog_watch.stop();

    EXPECT_FALSE(shown);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tThe Project Tree is empty: there is nothing to format. "
                                                   "Open a project or source file and mark the files to format."});
    EXPECT_EQ(Listing().Formatting_Source, 0);
}

// Every line is written back ending in CR LF, as Visual Basic writes it, also in a file
// whose lines ended in LF alone: it comes out byte for byte as the same file in CR LF.
TEST_F(Format_Dialog, EveryLineIsWrittenBackEndingInCRLF)
{
    Ship(true);
    FrmMain& form = Start();
    const std::string folder = In_Temp("ends");
    const std::vector<std::string> lines = {"Sub A()", "If x Then", "y = 1", "End If", "End Sub"};
    const struct {
        const char* name;
        const char* end;
    } files[] = {{"Crlf", "\r\n"}, {"Lf", "\n"}};
    std::string project = "Type=Exe\r\n", unformatted;
    for (const std::string& line : lines) unformatted += line + "\r\n";
    for (const auto& f : files) {
        std::string text;
        for (const std::string& line : lines) text += line + f.end;
        Write(folder + "/" + f.name + ".bas", text);
        project += std::string("Module=") + f.name + "; " + f.name + ".bas\r\n";
    }
    Write(folder + "/P.vbp", project);
    dialogs->Open_Answers.push_back(folder + "/P.vbp");
    form.Toolbar1_ButtonClick("open");
    ASSERT_GT(form.TreeView1->Count(), 2);
    form.cmdMark_All_Click();
    Format_Marked(form, false);

    const std::string crlf = Read(folder + "/Crlf.bas"), lf = Read(folder + "/Lf.bas");
    EXPECT_NE(crlf, unformatted);   // formatted
    EXPECT_EQ(lf, crlf);
    size_t ends = 0;
    for (size_t i = 0; i < lf.size(); ++i)
        if (lf[i] == '\n') {
            ++ends;
            EXPECT_TRUE(i > 0 && lf[i - 1] == '\r') << "a line ends in LF alone at byte " << i;
        }
    EXPECT_GE(ends, lines.size());
}

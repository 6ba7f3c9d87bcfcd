// The Format Source Code dialog run as a user runs it: its OK button, the overwrite
// question answered, and what the run reports when a file could not be formatted.
#include "Shell_Fixture.h"
#include "formatter/frmSource.h"
#include "platform/TreeView.h"
#include <QCheckBox>
#include <QPushButton>

using namespace Shell_Test;

class Format_Dialog : public Shell_Fixture {};

TEST_F(Format_Dialog, AFailedRunNamesTheFileItLeftAsItWas)
{
    Ship(true);
    FrmMain& form = Start();
    ASSERT_GT(form.TreeView1->Count(), 4);
    form.cmdMark_All_Click();
    // A temporary copy left from an earlier run stops the run at that file.
    const std::string module = In_Program("modLedger.bas");
    const std::string before = Read(module);
    Write(In_Program("modLedger.zak"), "left from an earlier run");
    dialogs->Shown.clear();
    dialogs->Msg_Answers.push_front(Vb::vbYes); // the overwrite question

    bool clicked = false;
    On_Next_Modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmSource*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->chkBackUp->setChecked(false);
        dialog->cmdOK->click();
        clicked = true;
    });
    form.Toolbar1_ButtonClick("source");
    ASSERT_TRUE(clicked);

    EXPECT_EQ(Read(module), before);
    EXPECT_EQ(Read(In_Program("modLedger.zak")), "left from an earlier run");
    const std::vector<std::string> messages = Messages();
    ASSERT_GE(messages.size(), 2u);
    const std::string& report = messages[messages.size() - 2];
    EXPECT_NE(report.find("Error 58"), std::string::npos) << report;
    EXPECT_NE(report.find("File: " + module), std::string::npos) << report;
    EXPECT_EQ(messages.back(), "Tamberlox\tFormatting source code did not complete! The files that could not be "
                               "formatted were left as they were.\n" + module);
}

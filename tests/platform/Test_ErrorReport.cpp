#include <gtest/gtest.h>
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/VbError.h"
#include <new>

TEST(ErrorReport, ShowsTheStandardWarningWordForWord)
{
    Scripted_Dialogs& d = Install_Scripted_Dialogs();
    // VbError(53) carries no text of its own, so the box shows the standard description for 53;
    // the line number 12 is printed with two spaces on each side.
    Report_Error(VbError(53), "Mod_Main.Save_File", 12);
    ASSERT_EQ(d.Shown.size(), 1u);
    const Shown_Box& box = d.Shown[0];
    EXPECT_EQ(box.Kind, "msgbox");
    EXPECT_EQ(box.Title, "Tamberlox Error.");
    EXPECT_EQ(box.Buttons, Vb::vbExclamation);
    EXPECT_EQ(box.Text,
              "Please write down this error and report it to Tamberlox Bug Reports Form.\n"
              "Error 53: \n"
              "File not found\n"
              "Occurred at line  12  in Tamberlox: Mod_Main.Save_File\n"
              "Tamberlox Version 1.13");
    // The dialog log keeps the title, then a tab, then the same text as the box.
    EXPECT_EQ(d.Messages().at(0), "Tamberlox Error.\t" + box.Text);
}

TEST(ErrorReport, OtherExceptionsAreReportedWithANumber)
{
    Scripted_Dialogs& d = Install_Scripted_Dialogs();
    Report_Error(std::bad_alloc(), "Printing.Build_Listing");
    Report_Error(std::runtime_error("broken"), "FrmMain.Form_Load");
    // A VbError that brings its own description shows that text in place of the standard one.
    Report_Error(VbError(482, "No queue"), "FrmMain.SSTab1_Click");
    ASSERT_EQ(d.Shown.size(), 3u);
    EXPECT_NE(d.Shown[0].Text.find("Error 7: \nOut of memory\nOccurred at line  0  in Tamberlox: Printing.Build_Listing"),
              std::string::npos);
    EXPECT_NE(d.Shown[1].Text.find("Error 5: \nbroken\n"), std::string::npos);
    EXPECT_NE(d.Shown[2].Text.find("Error 482: \nNo queue\n"), std::string::npos);
}

// The main window as the listing engine's host: a user keyword whose font is missing opens
// the real Keyword Font dialog, after the message.
#include "Shell_Fixture.h"
#include "app/Main_Window_Host.h"
#include "listing/Listing_Host.h"
#include "listing/Printing.h"
#include "options/fonts/frmKeyword.h"
#include "platform/Surface.h"
#include <QTimer>

namespace {

using Main_Window_Host_Test = Shell_Test::Shell_Fixture;

TEST_F(Main_Window_Host_Test, AMissingKeywordFontOpensTheKeywordFontDialog)
{
    Install_Listing_Host(nullptr);
    Use_Main_Window_Host();
    ASSERT_NE(Current_Listing_Host(), nullptr);

    Recording_Surface picture;
    Listing().Layout_Picture = &picture;
    auto& S = Print_Settings();
    S.Code_Font.Name = "Arial";
    S.Code_Font.Size = 10;
    S.Keyword1 = "Ledger";
    S.Keyword1_Font.Name = "No Such Font Qzx";
    S.Keyword1_Font.Size = 12;

    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        if (frmKeyword* dialog = frmKeyword::Current()) {
            dialogShown = true;
            dialog->cmdCancel_Click();
        }
    });
    std::string line = "x = 1: Ledger";
    Printing::Process_Line(line);
    Install_Listing_Host(nullptr);

    ASSERT_GE(dialogs->Messages().size(), 1u);   // the dialog then reports the font it cannot show
    EXPECT_NE(dialogs->Messages()[0].find("The previous font setting for the user-defined Keyword is not "
                                          "avaliable on this system."),
              std::string::npos);
    EXPECT_TRUE(dialogShown);
}

} // namespace

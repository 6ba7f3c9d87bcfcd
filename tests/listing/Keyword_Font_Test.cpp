// A user keyword whose font is missing: the line processor says so and asks its host for
// the Keyword Font dialog; the rest of the line leaves no record.
#include "pages/Page_Services.h"
#include "Listing_Fixture.h"
#include "platform/Surface.h"

namespace {

class Keyword_Font_Test : public Listing_Test {};

TEST_F(Keyword_Font_Test, AMissingKeywordFontIsReportedAndTheDialogOpens)
{
    Recording_Surface picture;
    Listing().Layout_Picture = &picture;
    auto& S = Print_Settings();
    S.Code_Font.Name = "Arial";
    S.Code_Font.Size = 10;
    S.Keyword1 = "Ledger";
    S.Keyword1_Font.Name = "No Such Font Qzx";
    S.Keyword1_Font.Size = 12;
    Printing::Margins_To_Twips();

    std::string line = "x = 1: Ledger";
    Printing::Process_Line(line);

    ASSERT_GE(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox Error.\tThe previous font setting for the user-defined Keyword is not "
                             "avaliable on this system.\nTamberlox Version 1.13");
    EXPECT_EQ(Host.Keyword_Font_Dialogs, 1);
    EXPECT_EQ(Listing().Page_Text, ""); // the line leaves no record

    // A keyword equal to a structure word is never highlighted.
    const size_t shown = Messages().size();
    S.Keyword1 = "If";
    std::string plain = "If a Then b = 1";
    Printing::Process_Line(plain);
    EXPECT_EQ(Messages().size(), shown);
    EXPECT_EQ(Host.Keyword_Font_Dialogs, 1);
}

} // namespace

// A user keyword whose font's face is missing: the line processor says so once, takes the
// replacing face into the record, asks its host for the Keyword Font dialog, and writes the
// line all the same.
#include "pages/Page_Services.h"
#include "Listing_Fixture.h"
#include "platform/Surface.h"

namespace {

class Keyword_Font_Test : public Listing_Test {};

// The words placed on the picture with their font, as "font size|text".
std::vector<std::string> Placed(const Recording_Surface& picture)
{
    std::vector<std::string> words;
    for (const std::string& call : picture.Calls) {
        if (call.rfind("place ", 0) != 0) continue;
        // "place X,Y FONT SIZE STYLE COLOUR|TEXT"
        const size_t bar = call.find('|');
        std::istringstream head(call.substr(6, bar - 6));
        std::string at, font, size;
        head >> at >> font >> size;
        words.push_back(font + " " + size + "|" + call.substr(bar + 1));
    }
    return words;
}

TEST_F(Keyword_Font_Test, AMissingKeywordFaceIsSaidOnceAndEveryLineIsWritten)
{
    Recording_Surface picture;
    Listing().Layout_Picture = &picture;
    auto& S = Print_Settings();
    S.Code_Font.Name = "Arial";
    S.Code_Font.Size = 10;
    S.Keyword1 = "Ledger";
    S.Keyword1_Font.Name = "No Such Font Qzx";
    S.Keyword1_Font.Size = 12;
    S.Keyword1_Font.Bold = true;
    Printing::Margins_To_Twips();

    std::string line = "x = 1: Ledger";
    Printing::Process_Line(line);

    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox Error.\tThe previous font setting for the user-defined Keyword is not "
                             "avaliable on this system.\nTamberlox Version 1.13");
    EXPECT_EQ(Host.Keyword_Font_Dialogs, 1);
    // The record takes the replacing face and keeps the rest of the font.
    EXPECT_EQ(S.Keyword1_Font.Name, "Arial");
    EXPECT_FLOAT_EQ(S.Keyword1_Font.Size, 12);
    EXPECT_TRUE(S.Keyword1_Font.Bold);
    // The line is written whole, the keyword in its size.
    EXPECT_EQ(Listing().Page_Text, "x = 1: Ledger~~");
    const std::vector<std::string> words = Placed(picture);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.back(), "Arial 12| Ledger");

    // Further lines with the keyword are written without another word.
    for (std::string more : {std::string("Ledger = 2"), std::string("y = Ledger + 1")})
        Printing::Process_Line(more);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Host.Keyword_Font_Dialogs, 1);
    EXPECT_EQ(Listing().Page_Text, "x = 1: Ledger~~Ledger = 2~~y = Ledger + 1~~");

    // A keyword equal to a structure word is never highlighted.
    S.Keyword1 = "If";
    S.Keyword1_Font.Name = "No Such Font Qzx";
    std::string plain = "If a Then b = 1";
    Printing::Process_Line(plain);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Host.Keyword_Font_Dialogs, 1);
}

} // namespace

// The defaults that replace unusable settings are the system defaults the reset shows, and
// the records that the reset and the font dialog produce are left alone.
#include "support/Settings_Fixture.h"

#include "app/settings/Settings_Check.h"
#include "app/settings/Settings_Text.h"

class Settings_Check_Test : public Settings_Fixture {};

TEST_F(Settings_Check_Test, The_Replacing_Defaults_Are_The_Reset_Defaults_On_Letter_Paper)
{
    Mod_Main::Reset_Default();
    Mod_Main::Save_Default();
    EXPECT_TRUE(Print_Settings() == Settings_Check::System_Defaults());
    // ... and they need no mending themselves.
    Print_Settings_Record defaults = Settings_Check::System_Defaults();
    EXPECT_TRUE(Settings_Check::Make_Usable(defaults).empty());
    EXPECT_TRUE(defaults == Settings_Check::System_Defaults());

    // The reset on A4: millimetres, 13 on every side, usable as it is.
    Printer().Set_PaperSize(9);
    Mod_Main::Reset_Default();
    Mod_Main::Save_Default();
    Print_Settings_Record a4 = Print_Settings();
    EXPECT_FLOAT_EQ(a4.Margin_Top, Settings_Check::Default_Margin(false));
    EXPECT_TRUE(Settings_Check::Make_Usable(a4).empty());
}

TEST_F(Settings_Check_Test, Values_At_Their_Limits_Are_Kept)
{
    Print_Settings_Record r = Settings_Check::System_Defaults();
    r.Brack_Indent = 3;
    r.Lines_Before = 0;
    r.Brack_If_Width = 5;
    r.Brack_Case_Check = 2;
    r.Code_Font.Size = 8;
    r.Comment_Font.Size = 14;
    r.Header_Font.Size = 0;             // not set: the label keeps its size
    r.Footer_Font.Name = "";            // not set: the label keeps its face
    r.Procedure_Font.Color = 0xFFFFFF;
    r.Keyword1 = "Total";
    r.Keyword1_Font.Name = "Courier New";
    r.Keyword1_Font.Size = 9;
    r.Margin_Top = 2;
    r.Margin_Bottom = 0.25f;
    r.Margin_Units_Inch = 0;
    r.Margin_Units_Mil = -1;            // millimetres
    r.Margin_Top = r.Margin_Bottom = r.Margin_Left = 6.35f;
    r.Margin_Right = 50;
    const Print_Settings_Record before = r;
    EXPECT_TRUE(Settings_Check::Make_Usable(r).empty());
    EXPECT_TRUE(r == before);

    // One step beyond.
    r.Margin_Right = 50.1f;
    r.Landscape = 0;
    EXPECT_EQ(Settings_Check::Make_Usable(r), std::vector<int>{19});
    EXPECT_FLOAT_EQ(r.Margin_Right, 13);
    r.Landscape = -1;                   // landscape millimetres: 19 at most
    r.Margin_Left = 19.05f;
    EXPECT_EQ(Settings_Check::Make_Usable(r), std::vector<int>{19});
    EXPECT_FLOAT_EQ(r.Margin_Left, 13);
    EXPECT_FLOAT_EQ(r.Margin_Top, 6.35f);
    r.Keyword1_Font.Size = 0;           // a keyword font with a face needs a size
    r.Code_Font.Size = 14.5f;
    EXPECT_EQ(Settings_Check::Make_Usable(r), (std::vector<int>{9, 15}));
    EXPECT_FLOAT_EQ(r.Keyword1_Font.Size, 10);
    EXPECT_FLOAT_EQ(r.Code_Font.Size, 10);
    // A keyword font's face that this system lacks is replaced as a print font's is; its
    // other members are kept.
    r.Keyword3_Font.Name = "No Such Face Qq";
    r.Keyword3_Font.Size = 12;
    r.Keyword3_Font.Italic = true;
    r.Keyword3_Font.Color = 255;
    EXPECT_EQ(Settings_Check::Make_Usable(r), std::vector<int>{17});
    EXPECT_EQ(r.Keyword3_Font.Name, "Arial");
    EXPECT_FLOAT_EQ(r.Keyword3_Font.Size, 12);
    EXPECT_TRUE(r.Keyword3_Font.Italic);
    EXPECT_EQ(r.Keyword3_Font.Color, 255);
}

TEST_F(Settings_Check_Test, An_Item_That_Does_Not_Fit_Costs_Only_Itself_In_A_Record_On_Its_Own_Line)
{
    Print_Settings_Record r = Settings_Check::System_Defaults();
    r.Brack_Indent = 3;
    r.Lines_Before = 0;
    r.Code_Font.Name = "Courier New";
    r.Code_Font.Bold = true;
    std::string text = Settings_Text::All_Records(r);
    const std::string indent = "3,1,0\r\n";
    text.replace(text.find(indent), indent.size(), "40000,x,0\r\n");
    const std::string code = "\"Courier New\",10,#TRUE#";
    text.replace(text.find(code), code.size(), "\"Courier New\",\"ten\",#TRUE#");
    Settings_Text::Item_Reader reader(text);
    Print_Settings_Record back;
    std::vector<int> replaced;
    for (int record = 1; record <= 22; ++record)
        if (Settings_Text::Read_Record(reader, back, record)) replaced.push_back(record);
    EXPECT_EQ(replaced, (std::vector<int>{8, 9}));
    Print_Settings_Record expected = r;
    expected.Brack_Indent = 2;          // the defaults of the two items
    expected.Use_Spacing = 1;
    EXPECT_TRUE(back == expected);

    // A file whose items slipped from their lines stops at the first that does not fit.
    std::string slipped = Settings_Text::All_Records(r);
    slipped.erase(slipped.find("\"\",\"\",\"\"\r\n"), 10);
    Settings_Text::Item_Reader shifted(slipped);
    Print_Settings_Record partial;
    try {
        for (int record = 1; record <= 22; ++record) Settings_Text::Read_Record(shifted, partial, record);
        FAIL() << "a slipped file must fail";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 13);
    }
    EXPECT_TRUE(partial.Keyword1_Font == Font_Setting());   // the failing record was not stored
}

// The record and the option controls: the system defaults, capturing the controls, showing
// a loaded record, and change tracking.
#include "support/Settings_Fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <fstream>
#include <functional>

#include "app/settings/Settings_Check.h"
#include "platform/TreeView.h"
#include "settings/Settings_Fields.h"
#include <QRadioButton>
#include <set>
#include <variant>

namespace {

const char* const Letter_Defaults =
    "0,1,3\r\n"
    "1,1,3\r\n"
    "1,255,1\r\n"
    "1,16711680,5\r\n"
    "1,32768,5\r\n"
    "1,65535,5\r\n"
    "1,1,1\r\n"
    "2,1,1\r\n"
    "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1\r\n"
    "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255\r\n"
    "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,16711680\r\n"
    "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1\r\n"
    "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1\r\n"
    "\"\",\"\",\"\"\r\n"
    "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n"
    "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n"
    "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n"
    "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0\r\n"
    "-1,0,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.5,0.5\r\n"
    "1,1,1,1\r\n"
    "1,1,1,1\r\n"
    "0,0,-1,0,-1,0,0,-1,0,0\r\n";

// A record every control can show as it is: consistent option groups, available faces,
// colours that are set, margins within their limits.
Print_Settings_Record Showable_Record()
{
    Print_Settings_Record r;
    r.Brack_All_Check = 0; r.Brack_All_Color = 0x0000FF; r.Brack_All_Width = 1;
    r.Brack_If_Check = 1; r.Brack_If_Color = 0x00AA00; r.Brack_If_Width = 5;
    r.Brack_Case_Check = 0; r.Brack_Case_Color = 0x123456; r.Brack_Case_Width = 3;
    r.Brack_Do_Check = 1; r.Brack_Do_Color = 0x654321; r.Brack_Do_Width = 1;
    r.Brack_While_Check = 0; r.Brack_While_Color = 0x111111; r.Brack_While_Width = 5;
    r.Brack_ForNext_Check = 1; r.Brack_ForNext_Color = 0x222222; r.Brack_ForNext_Width = 3;
    r.Brack_With_Check = 2; r.Brack_With_Color = 0x333333; r.Brack_With_Width = 2;
    r.Brack_Indent = 3; r.Use_Spacing = 0; r.Lines_Before = 2;
    r.Code_Font = Font("Courier New", 9, true, false, false, false, 0x010101);
    r.Comment_Font = Font("Times New Roman", 12, false, true, false, false, 255);
    r.Procedure_Font = Font("Arial", 11, true, true, true, true, 0xFF0000);
    r.Header_Font = Font("Liberation Sans", 14, false, false, true, false, 0x808080);
    r.Footer_Font = Font("DejaVu Sans", 8.25f, false, false, false, true, 0x00FF00);
    r.Keyword1 = "Total";
    r.Keyword2 = "Count";
    r.Keyword1_Font = Font("Arial", 10, true, false, false, false, 0);
    r.Keyword2_Font = Font("Courier New", 13, false, true, true, false, 0x00FF00);
    r.Function_Index = 1;
    r.Project_Name = "Quillet";
    r.Code_Author1 = "Ann";
    r.Code_Author2 = "Bob";
    r.Code_Author3 = "Cy";
    r.Code_Author4 = "Dee";
    r.Client = "ACME, Inc.";
    r.Report_Author = "Eve";
    r.Title_Page = 1;
    r.Portrait = 0; r.Landscape = -1; r.Paper_Letter = 0; r.Paper_Legal = -1;
    r.Print_Monochrome = 0; r.Print_Color = -1; r.Page_Num_Cont = 0; r.Page_Num_Mod = -1;
    r.Margin_Units_Inch = 0; r.Margin_Units_Mil = -1;
    r.Margin_Top = 12.7f; r.Margin_Bottom = 6.35f; r.Margin_Left = 19; r.Margin_Right = 10;
    r.Header_File_Name = 0; r.Header_Current_Sub = 1; r.Header_Date = 0; r.Header_Page = 1;
    r.Footer_File_Name = 1; r.Footer_Current_Sub = 0; r.Footer_Date = 1; r.Footer_Page = 0;
    r.No_Comment = 0; r.Only_Comment = -1; r.Comment_Unchanged = 0; r.Print_Attributes = 1;
    r.Proced_Sep_Line = 0; r.Proced_Sep_Page = -1; r.Proced_Sep_No_Sep = 0;
    r.File_Sep_Line = 0; r.File_Sep_Page = 0; r.File_Sep_No_Sep = -1;
    return r;
}

} // namespace

class Settings_Controls : public Settings_Fixture {
protected:
    // Shows the record in the controls through a settings file, as a load does.
    void Load_Record(const Print_Settings_Record& r)
    {
        Print_Settings() = r;
        Write_Settings("load.kov");
        Print_Settings() = Print_Settings_Record();
        Load("load.kov");
    }
    // What the exit writes from the controls reads back without a word as `expected`.
    void Expect_Exit_Writes_What_Reads_Back(const Print_Settings_Record& expected)
    {
        Mod_Main::Save_Default();
        Write_Settings("rewritten.kov");
        dialogs->Shown.clear();
        Print_Settings() = Print_Settings_Record();
        Load("rewritten.kov");
        EXPECT_TRUE(Messages().empty()) << Messages()[0];
        EXPECT_TRUE(Print_Settings() == expected);
    }
};

TEST_F(Settings_Controls, System_Defaults_On_Letter_Paper_Give_The_Exact_File)
{
    Print_Settings().Keyword2_Font.Strikethru = true; // the reset leaves strikethrough alone
    Mod_Main::Reset_Default();
    Mod_Main::Save_Default();
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    std::string expected = Letter_Defaults;
    expected.replace(expected.find("\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n\"\",0,#FALSE#,#FALSE#,#FALSE#"),
                     std::string("\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n\"\",0,#FALSE#,#FALSE#,#FALSE#").size(),
                     "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n\"\",0,#FALSE#,#FALSE#,#TRUE#");
    EXPECT_EQ(Write_Settings("defaults.kov"), expected);
    // No keyword is left: neither keyword button is offered.
    EXPECT_FALSE(w->cmdKeyword_Font->isEnabled());
    EXPECT_FALSE(w->cmdDelete_Keyword->isEnabled());
    EXPECT_EQ(Printer().Orientation(), 1);
    EXPECT_EQ(Printer().ColorMode(), 1);
}

TEST_F(Settings_Controls, System_Defaults_Follow_The_Printers_Paper)
{
    struct Case { int paper; const char* margin; bool mm; };
    for (Case c : {Case{9, "13", true}, Case{12, "13", true}, Case{5, "0.5", false}, Case{8, "0.5", false}}) {
        Printer().Set_PaperSize(c.paper);
        Mod_Main::Reset_Default();
        for (QLineEdit* box : {w->txtMargin_Top, w->txtMargin_Bottom, w->txtMargin_Left, w->txtMargin_Right})
            EXPECT_EQ(Text_Of(box), c.margin) << "paper " << c.paper;
        EXPECT_EQ(w->optMargin_Units_Mil->isChecked(), c.mm) << "paper " << c.paper;
        EXPECT_EQ(w->optMargin_Units_Inch->isChecked(), !c.mm) << "paper " << c.paper;
        Mod_Main::Save_Default();
        EXPECT_FLOAT_EQ(Print_Settings().Margin_Left, c.mm ? 13.0f : 0.5f);
    }
    // A4 gives millimetre margins of 13 in the file.
    Printer().Set_PaperSize(9);
    Mod_Main::Reset_Default();
    Mod_Main::Save_Default();
    std::string text = Write_Settings("a4.kov");
    EXPECT_NE(text.find("\r\n-1,0,-1,0,-1,0,-1,0,0,-1,13,13,13,13\r\n"), std::string::npos);
    EXPECT_EQ(Printer().PaperSize(), 9); // Letter keeps A4
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Settings_Controls, Loading_Shows_Every_Value_And_Capturing_Gives_It_Back)
{
    Print_Settings_Record r = Showable_Record();
    Load_Record(r);
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(w->Loading_Settings, 0);

    EXPECT_EQ(Check_Value(w->chkBrack_All), 0);
    EXPECT_EQ(Check_Value(w->chkBrack_If), 1);
    EXPECT_EQ(Check_Value(w->chkBrack_Case), 0);
    EXPECT_EQ(Check_Value(w->chkBrack_With), 2);
    EXPECT_EQ(w->picBrack_If->DrawWidth(), 5);
    ASSERT_EQ(w->picBrack_If->Strokes().size(), 3u);
    EXPECT_EQ(w->picBrack_If->Strokes()[0].color, 0x00AA00);
    EXPECT_EQ(w->picBrack_With->DrawWidth(), 2);
    EXPECT_TRUE(w->picBrack_All->Strokes().empty()); // All unticked: its sample is blank
    EXPECT_EQ(Text_Of(w->txtBrack_Indent), "3");
    EXPECT_EQ(Tag(w->IndentScroll), "3");
    EXPECT_EQ(w->IndentScroll->value(), 3);
    EXPECT_EQ(Text_Of(w->txtLines_Before), "2");
    EXPECT_EQ(w->LinesScroll->value(), 2);
    EXPECT_EQ(Check_Value(w->chkUse_Spacing), 0);
    EXPECT_EQ(Text_Of(w->txtClient), "ACME, Inc.");
    EXPECT_EQ(Text_Of(w->txtCode_Author4), "Dee");
    EXPECT_TRUE(w->optLandscape->isChecked());
    EXPECT_FALSE(w->optPortrait->isChecked());
    EXPECT_TRUE(w->optLegal->isChecked());
    EXPECT_TRUE(w->optColor->isChecked());
    EXPECT_TRUE(w->optPage_Num_Mod->isChecked());
    EXPECT_TRUE(w->optMargin_Units_Mil->isChecked());
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "12.7");
    EXPECT_EQ(Text_Of(w->txtMargin_Bottom), "6.35");
    EXPECT_EQ(Text_Of(w->txtMargin_Left), "19");
    EXPECT_TRUE(w->optOnly_Comment->isChecked());
    EXPECT_TRUE(w->optProced_Sep_Page->isChecked());
    EXPECT_TRUE(w->optFile_Sep_No_Sep->isChecked());
    EXPECT_EQ(Check_Value(w->chkPrint_Attributes), 1);
    EXPECT_EQ(Check_Value(w->chkHeader_Current_Sub), 1);
    EXPECT_EQ(Check_Value(w->chkFooter_Page), 0);
    ASSERT_EQ(w->cboKeywords->count(), 2);
    EXPECT_EQ(w->cboKeywords->itemText(0).toStdString(), "Total");
    EXPECT_EQ(w->cboKeywords->itemText(1).toStdString(), "Count");
    EXPECT_TRUE(w->cmdKeyword_Font->isEnabled());
    EXPECT_TRUE(Label_Font(w->lblComment_Font) == r.Comment_Font);
    EXPECT_TRUE(Label_Font(w->lblFooter_Font) == r.Footer_Font);
    // The printer follows the loaded choices.
    EXPECT_EQ(Printer().Orientation(), 2);
    EXPECT_EQ(Printer().PaperSize(), 5);
    EXPECT_EQ(Printer().ColorMode(), 2);

    Mod_Main::Save_Default();
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_TRUE(Print_Settings() == r);
}

TEST_F(Settings_Controls, A_Load_With_All_Structures_Ticked_Marks_Nothing)
{
    // As a file written while All was ticked: every kind unticked.
    Print_Settings_Record r = Showable_Record();
    r.Brack_All_Check = 1;
    r.Brack_If_Check = r.Brack_Case_Check = r.Brack_Do_Check = 0;
    r.Brack_While_Check = r.Brack_ForNext_Check = r.Brack_With_Check = 0;
    Load_Record(r);
    EXPECT_TRUE(Flags_Clear());
    // The six kinds are cleared and disabled and carry All's width and colour.
    EXPECT_EQ(Check_Value(w->chkBrack_If), 0);
    EXPECT_FALSE(w->chkBrack_If->isEnabled());
    EXPECT_EQ(Print_Settings().Brack_Do_Width, 1);
    EXPECT_EQ(Print_Settings().Brack_Do_Color, 0x0000FF);
    EXPECT_FALSE(w->picBrack_All->Strokes().empty());
    EXPECT_EQ(w->picBrack_All->Strokes().back().color, 0x0000FF);
    EXPECT_TRUE(w->picBrack_Do->Strokes().empty());
    EXPECT_FALSE(w->picBrack_Do->isEnabled());
}

TEST_F(Settings_Controls, A_Load_With_All_Structures_Unticked_Runs_The_Later_Handlers_In_Full)
{
    // The All box's restore ends the quiet period, so title texts that the load changes
    // mark the layout; controls that equal their loaded field mark nothing. A load is no
    // change of the user's: the settings do not count as changed.
    Print_Settings_Record r = Showable_Record();
    Load_Record(r);
    EXPECT_EQ(Settings().Layout_Changed, -1);
    EXPECT_EQ(Settings().Settings_Changed, 0);

    Clear_Flags();
    Load_Record(r); // the boxes already show these texts
    EXPECT_TRUE(Flags_Clear());
}

TEST_F(Settings_Controls, Changing_A_Control_Marks_Both_Flags_Once_It_Differs_From_The_Record)
{
    Defaults_In_Sync();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"chkBrack_Case", [&] { Set_Check_Value(w->chkBrack_Case, 0); }},
        {"chkBrack_All", [&] { Set_Check_Value(w->chkBrack_All, 1); }},
        {"txtBrack_Indent", [&] { Set_Text(w->txtBrack_Indent, "3"); }},
        {"chkUse_Spacing", [&] { Set_Check_Value(w->chkUse_Spacing, 0); }},
        {"txtLines_Before", [&] { Set_Text(w->txtLines_Before, "0"); }},
        {"chkHeader_Date", [&] { Set_Check_Value(w->chkHeader_Date, 0); }},
        {"chkFooter_Page", [&] { Set_Check_Value(w->chkFooter_Page, 0); }},
        {"optNo_Comment", [&] { Set_Option_Value(w->optNo_Comment, true); }},
        {"chkPrint_Attributes", [&] { Set_Check_Value(w->chkPrint_Attributes, 1); }},
        {"optProced_Sep_No_Sep", [&] { Set_Option_Value(w->optProced_Sep_No_Sep, true); }},
        {"optFile_Sep_Page", [&] { Set_Option_Value(w->optFile_Sep_Page, true); }},
        {"optPage_Num_Mod", [&] { Set_Option_Value(w->optPage_Num_Mod, true); }},
        {"optLandscape", [&] { Set_Option_Value(w->optLandscape, true); }},
        {"optLegal", [&] { Set_Option_Value(w->optLegal, true); }},
        {"optColor", [&] { Set_Option_Value(w->optColor, true); }},
        {"optMargin_Units_Mil", [&] { Set_Option_Value(w->optMargin_Units_Mil, true); }},
        {"txtMargin_Top", [&] { Set_Text(w->txtMargin_Top, "0.75"); }},
        {"chkTitle_Page", [&] { Set_Check_Value(w->chkTitle_Page, 1); }},
        {"chkFunction_Index", [&] { Set_Check_Value(w->chkFunction_Index, 1); }},
        {"txtProject_Name", [&] { Set_Text(w->txtProject_Name, "P"); }},
        {"txtReport_Author", [&] { Set_Text(w->txtReport_Author, "R"); }},
    };
    for (const auto& [name, change] : changes) {
        Defaults_In_Sync();
        change();
        EXPECT_TRUE(Flags_Set()) << name;
    }
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
}

TEST_F(Settings_Controls, Setting_A_Control_To_Its_Stored_Value_Marks_Nothing_But_Flags_Stay_Set)
{
    Defaults_In_Sync();
    Set_Check_Value(w->chkHeader_Date, 0);
    Set_Check_Value(w->chkHeader_Date, 1);
    EXPECT_TRUE(Flags_Set()); // toggling back does not clear them

    Clear_Flags();
    Set_Option_Value(w->optFile_Sep_Page, true);
    Clear_Flags();
    Set_Option_Value(w->optFile_Sep_Line, true); // back to the stored choice
    EXPECT_TRUE(Flags_Clear());
    Set_Text(w->txtBrack_Indent, "02"); // the same number
    EXPECT_TRUE(Flags_Clear());
    // Blank lines count only while spacing is on.
    Set_Check_Value(w->chkUse_Spacing, 0);
    Clear_Flags();
    Set_Text(w->txtLines_Before, "3");
    EXPECT_TRUE(Flags_Clear());
}

TEST_F(Settings_Controls, While_Loading_The_Quiet_Handlers_Take_Values_Without_Tracking)
{
    Defaults_In_Sync();
    w->Loading_Settings = -1;
    Set_Text(w->txtClient, "Someone");
    Set_Text(w->txtBrack_Indent, "0");
    Set_Text(w->txtLines_Before, "3");
    EXPECT_TRUE(Flags_Clear());
    EXPECT_TRUE(w->chkBrack_If->isEnabled()); // the zero-indent rule is skipped too
    w->Loading_Settings = 0;
}

TEST_F(Settings_Controls, Indent_Zero_Disables_The_Bracket_Boxes_And_Shows_The_Note)
{
    Defaults_In_Sync();
    Set_Text(w->txtBrack_Indent, "0");
    EXPECT_TRUE(Flags_Set());
    EXPECT_FALSE(w->chkBrack_All->isEnabled());
    EXPECT_FALSE(w->chkBrack_With->isEnabled());
    EXPECT_FALSE(w->Label12->isHidden());
    EXPECT_EQ(Check_Value(w->chkBrack_If), 1); // ticks stay
    Set_Text(w->txtBrack_Indent, "00");
    EXPECT_TRUE(w->chkBrack_All->isEnabled());
    EXPECT_TRUE(w->Label12->isHidden());
    // An emptied box is no error while it is edited; it is corrected when it is left.
    Set_Text(w->txtBrack_Indent, "");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Settings_Controls, Spinners_Step_Their_Box_From_Their_Tag)
{
    Defaults_In_Sync();
    w->IndentScroll->setValue(3); // lower arrow
    EXPECT_EQ(Text_Of(w->txtBrack_Indent), "3");
    EXPECT_EQ(Tag(w->IndentScroll), "3");
    EXPECT_TRUE(Flags_Set());
    // Typing does not move the spinner: the next step starts from its tag.
    Set_Text(w->txtBrack_Indent, "1");
    w->IndentScroll->setValue(2);
    EXPECT_EQ(Text_Of(w->txtBrack_Indent), "2");
    EXPECT_EQ(Tag(w->IndentScroll), "2");
    // A jump of more than one still moves the box by one.
    w->LinesScroll->setValue(3);
    EXPECT_EQ(Text_Of(w->txtLines_Before), "2");
    EXPECT_EQ(Tag(w->LinesScroll), "3");
}

TEST_F(Settings_Controls, Showing_Leaves_Empty_Texts_Unset_Sizes_And_Colours_As_They_Were)
{
    Defaults_In_Sync();
    Set_Text(w->txtClient, "Kept Client");
    Print_Settings_Record r = Showable_Record();
    r.Client = "";
    r.Code_Font.Color = 0;
    r.Code_Font.Size = 0;
    Set_Label_ForeColor(w->lblCode_Font, 0x00ABCD);
    Load_Record(r);
    EXPECT_EQ(Text_Of(w->txtClient), "Kept Client");
    EXPECT_EQ(Label_ForeColor(w->lblCode_Font), 0x00ABCD);
    EXPECT_FLOAT_EQ(Label_Font(w->lblCode_Font).Size, 10);
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Client, "Kept Client");
}

TEST_F(Settings_Controls, Showing_Option_Pairs_As_Stored)
{
    Print_Settings_Record r = Showable_Record();
    r.Portrait = -1;
    r.Landscape = -1;
    Load_Record(r);
    EXPECT_TRUE(w->optLandscape->isChecked());
    EXPECT_FALSE(w->optPortrait->isChecked());
    r.Portrait = 0;
    r.Landscape = 0;
    Load_Record(r);
    EXPECT_FALSE(w->optLandscape->isChecked());
    EXPECT_FALSE(w->optPortrait->isChecked());
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Portrait, 0);
    EXPECT_EQ(Print_Settings().Landscape, 0);
}

TEST_F(Settings_Controls, A_Grayed_All_Box_Is_Left_Alone_And_A_Grayed_Kind_Survives)
{
    Defaults_In_Sync();
    Print_Settings_Record r = Showable_Record();
    r.Brack_All_Check = 2;
    r.Brack_Case_Check = 2;
    Load_Record(r);
    EXPECT_EQ(Check_Value(w->chkBrack_All), 0);
    EXPECT_EQ(Check_Value(w->chkBrack_Case), 2);
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Brack_Case_Check, 2);
}

TEST_F(Settings_Controls, A_Value_That_Cannot_Be_Shown_Takes_Its_Default_And_The_Rest_Is_Shown)
{
    struct Case {
        const char* name;
        int record;
        std::function<void(Print_Settings_Record&)> damage;
        std::function<void(Print_Settings_Record&)> mend;  // the record as it is then shown
    };
    const Case cases[] = {
        {"indent beyond the spinner", 8, [](Print_Settings_Record& r) { r.Brack_Indent = 5; },
         [](Print_Settings_Record& r) { r.Brack_Indent = 2; }},
        {"check value 3", 4, [](Print_Settings_Record& r) { r.Brack_Do_Check = 3; },
         [](Print_Settings_Record& r) { r.Brack_Do_Check = 1; }},
        {"keyword after an empty slot", 14, [](Print_Settings_Record& r) { r.Keyword1 = ""; },
         [](Print_Settings_Record& r) { r.Keyword2 = ""; }},
        {"face not on this system", 10, [](Print_Settings_Record& r) { r.Comment_Font.Name = "No Such Face Qq"; },
         [](Print_Settings_Record& r) { r.Comment_Font.Name = "Arial"; }},
        {"size the label refuses", 12, [](Print_Settings_Record& r) { r.Header_Font.Size = -4; },
         [](Print_Settings_Record& r) { r.Header_Font.Size = 10; }},
        {"size beyond the font dialog", 13, [](Print_Settings_Record& r) { r.Footer_Font.Size = 15; },
         [](Print_Settings_Record& r) { r.Footer_Font.Size = 10; }},
        {"keyword font size beyond the font dialog", 16, [](Print_Settings_Record& r) { r.Keyword2_Font.Size = 1000; },
         [](Print_Settings_Record& r) { r.Keyword2_Font.Size = 10; }},
        {"both orientations chosen", 19, [](Print_Settings_Record& r) { r.Portrait = -1; },
         [](Print_Settings_Record& r) { r.Portrait = 0; }},  // landscape, the later, is shown
        {"both margin units chosen", 19, [](Print_Settings_Record& r) { r.Margin_Units_Inch = -1; },
         [](Print_Settings_Record& r) { r.Margin_Units_Inch = 0; }},
        {"two comment choices", 22, [](Print_Settings_Record& r) { r.Comment_Unchanged = -1; },
         [](Print_Settings_Record& r) { r.Only_Comment = 0; }},
        {"three file separations", 22,
         [](Print_Settings_Record& r) {
             r.File_Sep_Line = -1;
             r.File_Sep_Page = 1;
         },
         [](Print_Settings_Record& r) {
             r.File_Sep_Line = 0;
             r.File_Sep_Page = 0;
         }},
        {"margin beyond the landscape limit", 19, [](Print_Settings_Record& r) { r.Margin_Left = 19.5f; },
         [](Print_Settings_Record& r) { r.Margin_Left = 13; }},
        {"no margin unit", 19,
         [](Print_Settings_Record& r) {
             r.Margin_Units_Mil = 0;
             r.Margin_Top = 0.5f;
         },
         [](Print_Settings_Record& r) {
             // Inches, the default unit; the millimetre margins beyond its limits take its
             // default margin.
             r.Margin_Units_Inch = -1;
             r.Margin_Top = 0.5f;
             r.Margin_Bottom = r.Margin_Left = r.Margin_Right = 0.5f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defaults_In_Sync();
        dialogs->Shown.clear();
        Print_Settings_Record r = Showable_Record();
        c.damage(r);
        Load_Record(r);
        auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("record " + std::to_string(c.record) + " ("), std::string::npos) << messages[0];
        EXPECT_EQ(messages[0].find("Error"), std::string::npos) << messages[0];
        // The record holds what the controls show, and capturing the controls gives it back.
        Print_Settings_Record shown = r;
        c.mend(shown);
        EXPECT_TRUE(Print_Settings() == shown);
        Mod_Main::Save_Default();
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_TRUE(Print_Settings() == shown);
    }
    // The indent case shows the default indent and every later value.
    Defaults_In_Sync();
    Print_Settings_Record r = Showable_Record();
    r.Brack_Indent = 5;
    Load_Record(r);
    EXPECT_EQ(Text_Of(w->txtBrack_Indent), "2");
    EXPECT_EQ(w->IndentScroll->value(), 2);
    EXPECT_EQ(Check_Value(w->chkUse_Spacing), 0);
    EXPECT_EQ(Text_Of(w->txtLines_Before), "2");
    EXPECT_TRUE(Label_Font(w->lblFooter_Font) == r.Footer_Font);
    // The face case shows the default face in the record's size, styles and colour.
    Defaults_In_Sync();
    r = Showable_Record();
    r.Code_Font.Name = "No Such Face Qq";
    Load_Record(r);
    Font_Setting code = r.Code_Font;
    code.Name = "Arial";
    EXPECT_TRUE(Label_Font(w->lblCode_Font) == code);
    EXPECT_TRUE(Label_Font(w->lblHeader_Font) == r.Header_Font);
}

// A settings file cut short (a full disk, a copy broken off) or damaged from some line on:
// the records before the damage are shown as stored, the rest take their defaults, one
// message names the first record missing, and what is written then reads back in silence.
TEST_F(Settings_Controls, A_Short_Or_Damaged_File_Keeps_The_Records_Before_The_Damage)
{
    Print_Settings() = Showable_Record();
    const std::string whole = Write_Settings("whole.kov");
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = whole.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(whole.substr(start, end - start) + "\r\n");
    ASSERT_EQ(lines.size(), 22u);
    auto first = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += lines[size_t(i)];
        return text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int unread; // the first record that takes its defaults
    };
    std::string joined = first(5);
    joined.erase(joined.size() - 2); // the line break after record 5 lost
    joined += first(22).substr(first(5).size());
    const Case cases[] = {
        {"empty file", "", 1},
        {"twelve records", first(12), 13},
        {"cut inside record 9", first(8) + "\"Courier New\",9", 9},
        {"two lines run together", joined, 6},
        {"binary junk from record 6 on", first(5) + std::string("\x01\xfe\x80,\xff\x00\x90,\x7f\x12,\x33\x9c", 12), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defaults_In_Sync();
        dialogs->Shown.clear();
        Settings_File::Close();
        {
            std::ofstream out(Path("damaged.kov"), std::ios::binary);
            out << c.bytes;
        }
        Print_Settings() = Print_Settings_Record();
        Print_Settings().Client = "the file shown before";
        Load("damaged.kov");
        auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("damaged.kov ends early or is damaged at record " + std::to_string(c.unread) + " ("),
                  std::string::npos) << messages[0];
        EXPECT_EQ(messages[0].find("Error"), std::string::npos) << messages[0];
        Print_Settings_Record expected = Showable_Record();
        for (int record = c.unread; record <= 22; ++record) Settings_Check::Default_Record(expected, record);
        EXPECT_TRUE(Print_Settings() == expected);
        EXPECT_FALSE(Settings_File::Is_Open());
        // Written at exit, the settings read back without a word and unchanged.
        Expect_Exit_Writes_What_Reads_Back(expected);
    }
}

// A file of one record a line whose line holds an item too few or too many (a hand edit):
// only that record is touched. A missing item takes its default, with one message naming
// the record; extra items are dropped; every other record is kept, and the file written
// then reads back in silence.
TEST_F(Settings_Controls, A_Line_With_An_Item_Too_Few_Or_Too_Many_Costs_Only_Its_Own_Record)
{
    Print_Settings() = Showable_Record();
    const std::string whole = Write_Settings("whole.kov");
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = whole.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(whole.substr(start, end - start));
    ASSERT_EQ(lines.size(), 22u);
    using R = Print_Settings_Record;
    struct Case {
        const char* name;
        int record;
        std::string line;
        bool named;                         // the record is named in a message
        std::function<void(R&)> expected;  // the record as then shown
    };
    const Case cases[] = {
        {"indent line with an extra item", 8, lines[7] + ",7", false, [](R&) {}},
        {"indent line without its last item", 8, "3,0", true, [](R& r) { r.Lines_Before = 1; }},
        {"code font without its colour", 9, "\"Courier New\",9,#TRUE#,#FALSE#,#FALSE#,#FALSE#", true,
         [](R& r) { r.Code_Font.Color = 1; }},
        {"keyword line with a fourth keyword", 14, "\"Total\",\"Count\",\"\",\"Extra\"", false, [](R&) {}},
        {"title line cut after the client", 18, "1,\"Quillet\",\"Ann\",\"Bob\",\"Cy\",\"Dee\",\"ACME, Inc.\"", true,
         [](R& r) {
             r.Report_Author = "";
             r.Title_Page = 0;
         }},
        {"page layout line with a fifth margin", 19, lines[18] + ",4", false, [](R&) {}},
        {"a line of text in place of the Case line", 3, "Hello there", true,
         [](R& r) {
             const R& d = Settings_Check::System_Defaults();
             r.Brack_Case_Check = d.Brack_Case_Check;
             r.Brack_Case_Color = d.Brack_Case_Color;
             r.Brack_Case_Width = d.Brack_Case_Width;
         }},
        {"last line with only the comment choice", 22, "0,-1,0", true,
         [](R& r) {
             const R& d = Settings_Check::System_Defaults();
             r.Print_Attributes = d.Print_Attributes;
             r.Proced_Sep_Line = d.Proced_Sep_Line;
             r.Proced_Sep_Page = d.Proced_Sep_Page;
             r.Proced_Sep_No_Sep = d.Proced_Sep_No_Sep;
             r.File_Sep_Line = d.File_Sep_Line;
             r.File_Sep_Page = d.File_Sep_Page;
             r.File_Sep_No_Sep = d.File_Sep_No_Sep;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defaults_In_Sync();
        dialogs->Shown.clear();
        std::string text;
        for (int i = 0; i < 22; ++i) text += (i == c.record - 1 ? c.line : lines[size_t(i)]) + "\r\n";
        {
            std::ofstream out(Path("edited.kov"), std::ios::binary);
            out << text;
        }
        Print_Settings() = Print_Settings_Record();
        Load("edited.kov");
        auto messages = Messages();
        if (c.named) {
            ASSERT_EQ(messages.size(), 1u);
            // Only this record is named.
            EXPECT_NE(messages[0].find("\nrecord " + std::to_string(c.record) + " ("), std::string::npos) << messages[0];
            EXPECT_EQ(messages[0].find("\nrecord ", messages[0].find("\nrecord ") + 1), std::string::npos)
                << messages[0];
        } else {
            EXPECT_TRUE(messages.empty()) << messages[0];
        }
        R expected = Showable_Record();
        c.expected(expected);
        EXPECT_TRUE(Print_Settings() == expected);
        Expect_Exit_Writes_What_Reads_Back(expected);
    }

    // A record broken over two lines (a line end in place of a comma) gives more lines than
    // records: its items are read across the break, and every record is kept.
    Defaults_In_Sync();
    dialogs->Shown.clear();
    std::string wrapped;
    for (int i = 0; i < 22; ++i) {
        std::string line = lines[size_t(i)];
        if (i == 17) line.replace(line.find(",\"Cy\""), 1, "\r\n");
        wrapped += line + "\r\n";
    }
    {
        std::ofstream out(Path("wrapped.kov"), std::ios::binary);
        out << wrapped;
    }
    Print_Settings() = Print_Settings_Record();
    Load("wrapped.kov");
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_TRUE(Print_Settings() == Showable_Record());
}

TEST_F(Settings_Controls, Reloading_Keywords_Shows_Exactly_The_New_Ones)
{
    Print_Settings_Record r = Showable_Record();
    Load_Record(r);
    r.Keyword1 = "";
    r.Keyword2 = "";
    Load_Record(r);
    EXPECT_EQ(w->cboKeywords->count(), 0);
    EXPECT_TRUE(w->cmdKeyword_Font->isEnabled()); // left as they were
    EXPECT_TRUE(w->cmdDelete_Keyword->isEnabled());
}

TEST_F(Settings_Controls, Capture_Fills_Keyword_Fonts_And_Project_Name_By_Their_Rules)
{
    Defaults_In_Sync();
    auto& s = Print_Settings();
    s.Keyword2 = "Count";
    s.Keyword1_Font = Font("Courier New", 12, false, false, false, false, 5);
    s.Keyword2_Font = Font("", 0, false, false, false, false, 0);
    Mod_Main::Save_Default();
    EXPECT_TRUE(s.Keyword2_Font == s.Comment_Font);
    EXPECT_EQ(s.Keyword1_Font.Name, "Courier New");
    EXPECT_EQ(s.Keyword3_Font.Name, "");

    // Only the first author, the client and the report author call for a project name.
    s.Project_Name = "Old";
    Set_Text(w->txtCode_Author3, "Cy");
    Mod_Main::Save_Default();
    EXPECT_EQ(s.Project_Name, "");

    // With an empty tree the name is kept.
    s.Project_Name = "Old";
    Set_Text(w->txtClient, "ACME");
    Mod_Main::Save_Default();
    EXPECT_EQ(s.Project_Name, "Old");
    EXPECT_EQ(Text_Of(w->txtProject_Name), "");

    // With a tree, the first node's text goes into the record and the box.
    w->TreeView1->Add("", "Project", "Quillet.vbp", 1);
    Clear_Flags();
    Mod_Main::Save_Default();
    EXPECT_EQ(s.Project_Name, "Quillet.vbp");
    EXPECT_EQ(Text_Of(w->txtProject_Name), "Quillet.vbp");
    EXPECT_TRUE(Flags_Set());

    // The user default carries no project name.
    Settings().Saving_User_Default = -1;
    Mod_Main::Save_Default();
    Settings().Saving_User_Default = 0;
    EXPECT_EQ(s.Project_Name, "");
}

TEST_F(Settings_Controls, Capture_During_A_Formatting_Run_Keeps_Lines_Before)
{
    Defaults_In_Sync();
    Print_Settings().Lines_Before = 6;
    Listing().Formatting_Source = -1;
    Set_Text(w->txtLines_Before, "3");
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Lines_Before, 6);
    Listing().Formatting_Source = 0;
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Lines_Before, 3);
}

TEST_F(Settings_Controls, Capture_Takes_A_Box_That_Is_No_Number_As_Its_Last_Number)
{
    Defaults_In_Sync();
    Set_Check_Value(w->chkBrack_All, 1);
    Set_Text(w->txtBrack_Indent, "");
    Set_Text(w->txtMargin_Top, "");
    dialogs->Shown.clear();
    Print_Settings().Header_Date = 7;
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Brack_All_Check, 1);
    EXPECT_EQ(Print_Settings().Brack_Indent, 2);
    EXPECT_EQ(Text_Of(w->txtBrack_Indent), "2");
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Top, 0.25f);   // the smallest margin in inches
    EXPECT_EQ(Print_Settings().Header_Date, Check_Value(w->chkHeader_Date)); // ran to its end
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Settings_Controls, Reset_Clears_Keywords_But_Keeps_Their_Strikethrough)
{
    auto& s = Print_Settings();
    s.Keyword1 = "Total";
    s.Keyword1_Font = Font("Courier New", 12, true, true, true, true, 5);
    w->cboKeywords->addItem("Total");
    w->cmdKeyword_Font->setEnabled(true);
    Mod_Main::Reset_Default();
    EXPECT_EQ(s.Keyword1, "");
    EXPECT_EQ(w->cboKeywords->count(), 0);
    Font_Setting expected = Font("", 0, false, false, true, false, 0);
    EXPECT_TRUE(s.Keyword1_Font == expected);
    EXPECT_FALSE(w->cmdKeyword_Font->isEnabled());
}

TEST_F(Settings_Controls, Reset_While_All_Is_Ticked_Gives_The_Kinds_Their_Kept_Values)
{
    Print_Settings_Record r = Showable_Record();
    Load_Record(r);
    Set_Check_Value(w->chkBrack_All, 1); // keeps If 5/0x00AA00 aside
    Mod_Main::Reset_Default();
    EXPECT_EQ(Check_Value(w->chkBrack_All), 0);
    EXPECT_EQ(Print_Settings().Brack_If_Width, 5);
    EXPECT_EQ(Print_Settings().Brack_If_Color, 0x00AA00);
    EXPECT_EQ(Check_Value(w->chkBrack_If), 1);
}

TEST_F(Settings_Controls, Letter_Settings_On_An_A4_Printer_Keep_Their_Unit_And_Margins)
{
    // The stored letter settings in inches, as the system defaults on letter paper give them.
    Defaults_In_Sync();
    Print_Settings_Record letter = Print_Settings();
    ASSERT_EQ(letter.Margin_Units_Inch, -1);
    ASSERT_FLOAT_EQ(letter.Margin_Left, 0.5f);

    // Shown quietly (All ticked keeps Loading_Settings set to the end): the paper and
    // orientation choices leave the margin sample alone, so the unit is not refitted to A4
    // and nothing counts as a change.
    for (int16_t all : {int16_t(1), int16_t(0)}) {
        Forms::Unload_FrmMain();
        Settings().reset();
        Printer().Set_PaperSize(9);
        w = &Forms::FrmMain();
        Print_Settings_Record r = letter;
        r.Brack_All_Check = all;
        Load_Record(r);
        EXPECT_TRUE(Messages().empty()) << Messages()[0];
        EXPECT_EQ(Printer().PaperSize(), 9) << "All " << all; // Letter keeps A4
        EXPECT_TRUE(w->optMargin_Units_Inch->isChecked()) << "All " << all;
        EXPECT_FALSE(w->optMargin_Units_Mil->isChecked()) << "All " << all;
        for (QLineEdit* box : {w->txtMargin_Top, w->txtMargin_Bottom, w->txtMargin_Left, w->txtMargin_Right})
            EXPECT_EQ(Text_Of(box), "0.5") << "All " << all;
        if (all == 1) {
            EXPECT_TRUE(Flags_Clear());
            EXPECT_NEAR(w->picMargin->Outer_Width(), 1335.0 / 1440, 0.01); // as the window made it
        } else {
            // With All unticked its restore has ended the quiet period: the orientation
            // choice refits the sample to A4, whose millimetre unit differs from the stored
            // one and so marks the layout, before the stored unit and margins are shown. A
            // load is no change of the user's.
            EXPECT_EQ(Settings().Layout_Changed, -1);
            EXPECT_EQ(Settings().Settings_Changed, 0);
            EXPECT_NEAR(w->picMargin->Outer_Width(), 21 / 25.4, 0.01); // a tenth of A4
        }
        Mod_Main::Save_Default();
        EXPECT_EQ(Print_Settings().Margin_Units_Inch, -1) << "All " << all;
        EXPECT_EQ(Print_Settings().Margin_Units_Mil, 0) << "All " << all;
        EXPECT_FLOAT_EQ(Print_Settings().Margin_Top, 0.5f) << "All " << all;
    }
}

// Every control the table of fields names is on the main window, once, and of the kind
// its field needs; every record of the file has its fields.
TEST_F(Settings_Controls, Every_Field_Of_The_Table_Has_Its_Control)
{
    using R = Print_Settings_Record;
    std::set<int> records;
    std::set<std::string> names;
    for (const Settings_Field& field : Settings_Fields()) {
        records.insert(field.Record);
        if (!*field.Control) continue;
        EXPECT_TRUE(names.insert(field.Control).second) << field.Control;
        const QList<QWidget*> found = w->findChildren<QWidget*>(QString::fromLatin1(field.Control));
        ASSERT_EQ(found.size(), 1) << field.Control;
        QWidget* c = found[0];
        if (std::holds_alternative<Font_Setting R::*>(field.Field))
            EXPECT_TRUE(qobject_cast<QLabel*>(c)) << field.Control;
        else if (std::holds_alternative<int16_t R::*>(field.Field))
            EXPECT_TRUE(qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c) || qobject_cast<QLineEdit*>(c))
                << field.Control;
        else
            EXPECT_TRUE(qobject_cast<QLineEdit*>(c)) << field.Control;
    }
    EXPECT_EQ(records.size(), 22u);
    EXPECT_EQ(*records.begin(), 1);
    EXPECT_EQ(*records.rbegin(), 22);
}

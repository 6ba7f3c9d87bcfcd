// The Brackets tab: bracket samples and their widths, the All Control Structures box and
// its kept values, the colour button.
#include "support/Settings_Fixture.h"

#include <QLabel>
#include <QPushButton>

// Tests below the fixture mostly call the window's handlers directly, so each handler's effect is
// checked apart from focus and key handling.
class Brackets : public Defaults_Fixture {
protected:
    // A blank sample gives -1, so an undrawn figure is never mistaken for any colour, black
    // included.
    static long Color_Of(const Bracket_Sample* pic)
    {
        return pic->Strokes().empty() ? -1 : pic->Strokes().back().color;
    }
};

// Every kind sample is drawn with three strokes from the system defaults, while the All sample
// stays blank even though its draw width is already 3.
TEST_F(Brackets, System_Defaults_Draw_The_Six_Kinds_And_Leave_All_Blank)
{
    struct Kind { Bracket_Sample* pic; int width; long color; };
    // Each entry gives the expected first-stroke width and last-stroke colour; If and With expect
    // 1 where black might be read as 0.
    for (Kind k : {Kind{w->picBrack_If, 3, 1}, Kind{w->picBrack_Case, 1, 255}, Kind{w->picBrack_Do, 5, 0xFF0000},
                   Kind{w->picBrack_While, 5, 0x8000}, Kind{w->picBrack_ForNext, 5, 0xFFFF},
                   Kind{w->picBrack_With, 1, 1}}) {
        ASSERT_EQ(k.pic->Strokes().size(), 3u);
        EXPECT_EQ(k.pic->Strokes()[0].width, k.width);
        EXPECT_EQ(Color_Of(k.pic), k.color);
        // The opening bracket: top arm, spine, bottom arm on the 29 x 29 scale.
        const auto& s = k.pic->Strokes();
        // The spine runs at x 8 from y 25 up to y 4, and the bottom arm ends at x 14.
        EXPECT_EQ(s[1].x1, 8);
        EXPECT_EQ(s[1].y1, 25);
        EXPECT_EQ(s[1].y2, 4);
        EXPECT_EQ(s[2].x2, 14);
    }
    EXPECT_TRUE(w->picBrack_All->Strokes().empty());
    EXPECT_EQ(w->picBrack_All->DrawWidth(), 3);
}

// From the default 3, the If width cycles 3 to 1 to 5 and back to 3. The redraw replaces the
// figure rather than adding to it, and the kept copy at index 1 follows the setting.
TEST_F(Brackets, A_Click_Steps_The_Width_Five_Three_One)
{
    // If: ticked, width 3.
    w->picBrack_If_Click();
    EXPECT_EQ(Print_Settings().Brack_If_Width, 1);
    EXPECT_TRUE(Flags_Set());
    w->picBrack_If_Click();
    EXPECT_EQ(Print_Settings().Brack_If_Width, 5);
    w->picBrack_If_Click();
    EXPECT_EQ(Print_Settings().Brack_If_Width, 3);
    EXPECT_EQ(w->picBrack_If->Strokes().size(), 3u);
    EXPECT_EQ(w->picBrack_If->Strokes()[0].width, 3);
    EXPECT_EQ(w->Saved_Brack_Width[1], 3);
}

// Saving the default and clearing the flags first means only the click can raise a flag. The click
// ticks the box and steps the width once, from 5 to 3.
TEST_F(Brackets, Clicking_The_Sample_Of_An_Unticked_Kind_Ticks_It_And_Steps_Once)
{
    Set_Check_Value(w->chkBrack_Do, 0);
    Mod_Main::Save_Default();
    Clear_Flags();
    w->picBrack_Do_Click();
    EXPECT_EQ(Check_Value(w->chkBrack_Do), 1);
    EXPECT_EQ(Print_Settings().Brack_Do_Width, 3);
    EXPECT_TRUE(Flags_Set());
    ASSERT_EQ(w->picBrack_Do->Strokes().size(), 3u); // only the new figure
    EXPECT_EQ(w->picBrack_Do->Strokes()[0].width, 3);
}

// With Loading_Settings at -1, the click only draws the stored width 2. A later user click leaves
// 2 alone and marks nothing changed.
TEST_F(Brackets, An_Odd_Stored_Width_Is_Drawn_As_It_Is_And_Never_Stepped)
{
    Print_Settings().Brack_Case_Width = 2;
    w->Loading_Settings = -1;
    w->picBrack_Case_Click();
    w->Loading_Settings = 0;
    EXPECT_EQ(w->picBrack_Case->DrawWidth(), 2);
    w->picBrack_Case_Click();
    EXPECT_EQ(Print_Settings().Brack_Case_Width, 2);
    EXPECT_TRUE(Flags_Clear());
}

// Loading a width of 0 gives exactly one file message, draws nothing and leaves both the stored
// width and the kept colour at index 6 untouched.
TEST_F(Brackets, A_Zero_Width_From_A_File_Gives_The_File_Error_And_Leaves_The_Sample_Blank)
{
    Print_Settings().Brack_With_Width = 0;
    Print_Settings().Brack_With_Color = 0x123456;
    w->Saved_Brack_Color[6] = 7;
    w->Loading_Settings = -1;
    w->picBrack_With_Click();
    w->Loading_Settings = 0;
    auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Tamberlox\tFile Error: Save your current settings as the default from the menu and reload the file!");
    EXPECT_TRUE(w->picBrack_With->Strokes().empty());
    EXPECT_EQ(Print_Settings().Brack_With_Width, 0);
    EXPECT_EQ(w->Saved_Brack_Color[6], 7);
    // A user's click steps the width the sample still has and repairs the field.
    w->picBrack_With_Click();
    // The user's click steps With from its default 1 to 5.
    EXPECT_EQ(Print_Settings().Brack_With_Width, 5);
}

// Case is unticked before All is ticked, to show that unticking All restores each kind's own
// earlier tick.
TEST_F(Brackets, Ticking_All_Lends_Its_Bracket_And_Unticking_Brings_Each_Kind_Back)
{
    Set_Check_Value(w->chkBrack_Case, 0);
    Set_Check_Value(w->chkBrack_All, 1);
    const auto& s = Print_Settings();
    for (QCheckBox* box : {w->chkBrack_If, w->chkBrack_Case, w->chkBrack_Do, w->chkBrack_While,
                           w->chkBrack_ForNext, w->chkBrack_With}) {
        EXPECT_EQ(Check_Value(box), 0);
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_TRUE(w->picBrack_Do->Strokes().empty());
    EXPECT_FALSE(w->picBrack_Do->isEnabled());
    // While All is ticked, Do takes All's width 3 and colour 1. Its own values wait in the kept
    // arrays.
    EXPECT_EQ(s.Brack_Do_Width, 3);
    EXPECT_EQ(s.Brack_Do_Color, 1);
    EXPECT_EQ(Color_Of(w->picBrack_All), 1);
    EXPECT_FALSE(w->lblFocus[0]->isHidden());

    // A click on the All sample gives its new width to every kind, not to the kept ones.
    w->picBrack_All_Click();
    EXPECT_EQ(s.Brack_All_Width, 1);
    EXPECT_EQ(s.Brack_While_Width, 1);
    EXPECT_EQ(w->Saved_Brack_Width[4], 5);

    // Unticking All puts back each kind's ticks, widths and colours, blanks the All sample and
    // ends with Loading_Settings at 0. The All box is left as the last chosen box.
    Set_Check_Value(w->chkBrack_All, 0);
    EXPECT_EQ(w->Loading_Settings, 0);
    EXPECT_EQ(Check_Value(w->chkBrack_If), 1);
    EXPECT_EQ(Check_Value(w->chkBrack_Case), 0);
    EXPECT_TRUE(w->chkBrack_Case->isEnabled());
    EXPECT_EQ(s.Brack_Do_Width, 5);
    EXPECT_EQ(s.Brack_Do_Color, 0xFF0000);
    EXPECT_EQ(s.Brack_While_Width, 5);
    EXPECT_EQ(Color_Of(w->picBrack_Do), 0xFF0000);
    EXPECT_TRUE(w->picBrack_All->Strokes().empty());
    EXPECT_EQ(w->Brack_Chk_Name, "chkBrack_All");
}

// Unticking ForNext leaves its figure drawn but records the box as chosen. Ticking it again
// redraws at the stored width 5 without stepping it.
TEST_F(Brackets, A_Kind_Box_Redraws_Its_Sample_Only_When_Ticked_And_Never_Steps)
{
    Set_Check_Value(w->chkBrack_ForNext, 0);
    EXPECT_EQ(w->picBrack_ForNext->Strokes().size(), 3u); // clearing leaves the sample drawn
    EXPECT_TRUE(Flags_Set());
    EXPECT_EQ(w->Brack_Chk_Name, "chkBrack_ForNext");
    EXPECT_FALSE(w->lblFocus[5]->isHidden());
    Set_Check_Value(w->chkBrack_ForNext, 1);
    EXPECT_EQ(Print_Settings().Brack_ForNext_Width, 5);
    EXPECT_EQ(w->Redraw_Only, 0);
    EXPECT_EQ(w->Saved_Brack_Check[5], 1);
}

// With no box or sample recorded, the colour button shows only the message.
TEST_F(Brackets, The_Colour_Button_Needs_A_Bracket_And_Colours_The_One_Last_Left)
{
    w->Brack_Chk_Name.clear();
    w->Brack_Pic_Name.clear();
    w->cmdBrack_Color_Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tYou must first check a box or select a bracket.");

    dialogs->Shown.clear();
    // Losing focus on sample 2 records Case as the colour's target.
    w->Sample_LostFocus(2); // the Case sample had the focus
    dialogs->Color_Answers.push_back(0x00FF00);
    w->cmdBrack_Color_Click();
    EXPECT_EQ(Print_Settings().Brack_Case_Color, 0x00FF00);
    EXPECT_EQ(w->Saved_Brack_Color[2], 0x00FF00);
    EXPECT_EQ(Color_Of(w->picBrack_Case), 0x00FF00);
    EXPECT_TRUE(Flags_Set());

    // Cancel changes nothing.
    Clear_Flags();
    // An answer of -1 stands for Cancel: the colour stays and no flag is set.
    dialogs->Color_Answers.push_back(-1);
    w->cmdBrack_Color_Click();
    EXPECT_EQ(Print_Settings().Brack_Case_Color, 0x00FF00);
    EXPECT_TRUE(Flags_Clear());

    // Leaving the button forgets both recorded names.
    w->cmdBrack_Color_LostFocus();
    EXPECT_EQ(w->Brack_Pic_Name, "");
    EXPECT_EQ(w->Brack_Chk_Name, "");
}

// While All is ticked, the chosen colour goes to All and every kind setting. Do's kept 0xFF0000
// stays, so unticking All restores it.
TEST_F(Brackets, While_All_Is_Ticked_The_Colour_Button_Colours_Every_Kind_But_Not_The_Kept_Ones)
{
    Set_Check_Value(w->chkBrack_All, 1);
    w->Brack_Chk_Name.clear();
    w->Brack_Pic_Name.clear();
    dialogs->Color_Answers.push_back(0x0000FF);
    w->cmdBrack_Color_Click();
    const auto& s = Print_Settings();
    EXPECT_EQ(s.Brack_All_Color, 0x0000FF);
    EXPECT_EQ(s.Brack_If_Color, 0x0000FF);
    EXPECT_EQ(s.Brack_With_Color, 0x0000FF);
    EXPECT_EQ(w->Saved_Brack_Color[3], 0xFF0000);
    Set_Check_Value(w->chkBrack_All, 0);
    EXPECT_EQ(s.Brack_Do_Color, 0xFF0000);
}

// The Brackets tab driven as a user drives it: clicks, Tab and typed keys sent to the widget
// that has the focus, the colour dialog and message boxes opened as real windows.
#include "support/Shown_Window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

class Bracket_Keys : public Shown_Window_Fixture {
protected:
    void SetUp() override
    {
        Shown_Window_Fixture::SetUp();
        Show_Tab(1);
    }
};

TEST_F(Bracket_Keys, The_Colour_Button_Keeps_Its_Bracket_While_Its_Dialog_Is_Open)
{
    Click(w->picBrack_Do);   // steps the width; the Do bracket is the button's target
    dialogs->Color_Answers = {0x0000FF, 0x00FF00};
    Click(w->cmdBrack_Color);
    EXPECT_EQ(Print_Settings().Brack_Do_Color, 0x0000FF);
    Click(w->cmdBrack_Color);   // the button kept the focus: the same bracket again
    EXPECT_EQ(Print_Settings().Brack_Do_Color, 0x00FF00);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(w->picBrack_Do->Strokes().back().color, 0x00FF00);
    // Leaving the button forgets the bracket.
    Click(w->chkUse_Spacing);
    Click(w->cmdBrack_Color);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tYou must first check a box or select a bracket."});
}

TEST_F(Bracket_Keys, Tabbing_From_A_Check_Box_To_The_Colour_Button_Chooses_Its_Bracket)
{
    Click(w->chkBrack_Case);   // unticks Case
    Click(w->chkBrack_Case);   // ticks it again
    w->cmdBrack_Color->setFocus(Qt::TabFocusReason);
    dialogs->Color_Answers = {0x123456};
    Press(Qt::Key_Space);
    EXPECT_EQ(Print_Settings().Brack_Case_Color, 0x123456);
}

TEST_F(Bracket_Keys, Black_Chosen_In_The_Colour_Dialog_Is_Stored_As_One)
{
    Click(w->picBrack_If);
    dialogs->Color_Answers = {0};
    Click(w->cmdBrack_Color);
    EXPECT_EQ(Print_Settings().Brack_If_Color, 1);
    EXPECT_EQ(w->Saved_Brack_Color[1], 1);
}

TEST_F(Bracket_Keys, Space_On_A_Sample_Steps_Its_Width)
{
    Click(w->picBrack_Case);   // 1 -> 5
    ASSERT_EQ(Focused(), w->picBrack_Case);
    EXPECT_EQ(Print_Settings().Brack_Case_Width, 5);
    EXPECT_TRUE(w->lblFocus[2]->isVisible());
    Press(Qt::Key_Space);
    EXPECT_EQ(Print_Settings().Brack_Case_Width, 3);
    Press(Qt::Key_Return);
    EXPECT_EQ(Print_Settings().Brack_Case_Width, 3);
}

TEST_F(Bracket_Keys, Emptying_The_Indent_Box_Reports_Nothing_And_Leaving_It_Restores_The_Number)
{
    Click(w->txtBrack_Indent);
    ASSERT_EQ(Focused(), w->txtBrack_Indent);
    Select_All();
    Press(Qt::Key_Backspace);
    EXPECT_EQ(w->txtBrack_Indent->text(), "");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Focused(), w->txtBrack_Indent);
    Press(Qt::Key_Tab);
    EXPECT_EQ(w->txtBrack_Indent->text(), "2");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Bracket_Keys, The_Indent_Box_Takes_Digits_Only_And_Is_Limited_When_Left)
{
    Click(w->txtBrack_Indent);
    Select_All();
    Type("a-.7");
    EXPECT_EQ(w->txtBrack_Indent->text(), "7");
    EXPECT_TRUE(Flags_Set());
    Click(w->txtLines_Before);
    EXPECT_EQ(w->txtBrack_Indent->text(), "3");
    Select_All();
    Type("0");
    Click(w->chkUse_Spacing);
    EXPECT_EQ(w->txtLines_Before->text(), "0");
    Click(w->txtBrack_Indent);
    Select_All();
    Type("0");
    EXPECT_FALSE(w->chkBrack_All->isEnabled());
    EXPECT_TRUE(w->Label12->isVisible());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Bracket_Keys, Boxes_Are_Limited_When_Their_Values_Are_Taken_Without_Leaving_Them)
{
    Click(w->txtLines_Before);
    Select_All();
    Press(Qt::Key_Backspace);
    Click(w->txtBrack_Indent);   // the blank-line box is left empty: it takes its number back
    EXPECT_EQ(w->txtLines_Before->text(), "1");
    Select_All();
    Type("9");
    ASSERT_EQ(Focused(), w->txtBrack_Indent);
    // A toolbar command takes the values while the focus stays in the box.
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Brack_Indent, 3);
    EXPECT_EQ(w->txtBrack_Indent->text(), "3");
    Select_All();
    Press(Qt::Key_Backspace);
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Brack_Indent, 3);
    EXPECT_EQ(Print_Settings().Lines_Before, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Bracket_Keys, Closing_The_Window_With_The_Focus_In_A_Bracket_Box_Runs_No_Handler)
{
    ASSERT_EQ(Focused(), w->chkBrack_All);
    Forms::Unload_FrmMain();
    w = nullptr;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Bracket_Keys, Closing_The_Window_With_The_Focus_In_The_Indent_Box_Leaves_It_As_It_Is)
{
    Click(w->txtBrack_Indent);
    Select_All();
    Type("7");
    Print_Settings().Brack_Indent = 1;
    Clear_Flags();
    // Leaving the box would make it 3 and mark the change; closing the window does not.
    Forms::Unload_FrmMain();
    w = nullptr;
    EXPECT_TRUE(Flags_Clear());
}

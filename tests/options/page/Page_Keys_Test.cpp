// The Page Layout and Project Info. tabs driven as a user drives them: clicks, Tab and typed
// keys sent to the widget that has the focus, message boxes opened as real windows.
#include "support/Shown_Window.h"

#include <QLineEdit>
#include <QRadioButton>

class Page_Keys : public Shown_Window_Fixture {};

TEST_F(Page_Keys, A_Margin_Over_The_Limit_Gives_One_Message_And_Is_Corrected_When_Left)
{
    Show_Tab(3);
    Click(w->optMargin_Units_Mil);
    ASSERT_TRUE(w->optMargin_Units_Mil->isChecked());
    Click(w->txtMargin_Top);
    ASSERT_EQ(Focused(), w->txtMargin_Top);
    Select_All();
    Type("99");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tMargin settings greater than 50mm are not allowed."});
    EXPECT_EQ(w->txtMargin_Top->text(), "");
    EXPECT_EQ(Focused(), w->txtMargin_Top);
    Press(Qt::Key_Tab);
    EXPECT_EQ(w->txtMargin_Top->text(), "6.35");
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Page_Keys, A_Margin_Box_Is_Raised_Before_The_Unit_Button_Converts_It)
{
    Show_Tab(3);
    ASSERT_TRUE(w->optMargin_Units_Inch->isChecked());
    Click(w->txtMargin_Left);
    Select_All();
    Type("0.1");
    Type("x");   // refused with a beep
    EXPECT_EQ(w->txtMargin_Left->text(), "0.1");
    Type(".");
    Click(w->optMargin_Units_Mil);
    EXPECT_EQ(w->txtMargin_Left->text(), "6.35");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Page_Keys, A_Margin_Box_Emptied_And_Never_Left_Is_Limited_When_Taken)
{
    Show_Tab(3);
    Click(w->txtMargin_Right);
    Select_All();
    Press(Qt::Key_Backspace);
    ASSERT_EQ(Focused(), w->txtMargin_Right);
    Mod_Main::Save_Default();
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Right, 0.25f);
    EXPECT_EQ(w->txtMargin_Right->text(), "0.25");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Page_Keys, A_Double_Quote_Cannot_Enter_A_Title_Text)
{
    Show_Tab(4);
    Click(w->txtClient);
    Type("Acme \"Ltd\"");
    EXPECT_EQ(w->txtClient->text(), "Acme Ltd");
    w->txtReport_Author->setText("\"Me\"");
    EXPECT_EQ(w->txtReport_Author->text(), "Me");
    EXPECT_TRUE(Flags_Set());
}

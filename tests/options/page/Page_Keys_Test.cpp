// The Page Layout and Project Info. tabs driven as a user drives them: clicks, Tab and typed
// keys sent to the widget that has the focus, message boxes opened as real windows.
#include "support/Shown_Window.h"
#include "support/In_Locale.h"

#include <QLineEdit>
#include <QLocale>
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

// Under a locale with a decimal comma (the C library's and Qt's, as at the program's start)
// the boxes show their margins with the point, and the comma typed is the point.
TEST_F(Page_Keys, Under_A_Decimal_Comma_The_Boxes_Keep_The_Point_And_Take_The_Comma_Typed)
{
    In_Locale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Installed()) << "de_DE.UTF-8 is not installed (.ci/setup.sh generates it)";
    struct Default_Back {
        ~Default_Back() { QLocale::setDefault(QLocale::system()); }
    } back;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Show_Tab(3);
    ASSERT_TRUE(w->optMargin_Units_Inch->isChecked());
    Click(w->optMargin_Units_Mil);
    EXPECT_EQ(w->txtMargin_Top->text(), "12.70");
    Click(w->txtMargin_Left);
    Select_All();
    Type("20,5");
    EXPECT_EQ(w->txtMargin_Left->text(), "20.5");
    Type(",");   // a second point is dropped
    EXPECT_EQ(w->txtMargin_Left->text(), "20.5");
    Press(Qt::Key_Tab);
    EXPECT_EQ(w->txtMargin_Left->text(), "20.50");
    Mod_Main::Save_Default();
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Left, 20.5f);
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Top, 12.7f);
    Click(w->optMargin_Units_Inch);
    EXPECT_EQ(w->txtMargin_Left->text(), "0.81");
    EXPECT_TRUE(Messages().empty());
}

// Where the point is the decimal separator the comma is no key of a margin.
TEST_F(Page_Keys, Under_A_Decimal_Point_The_Comma_Is_Refused)
{
    In_Locale american("en_US.UTF-8");
    ASSERT_TRUE(american.Installed()) << "en_US.UTF-8 is not installed (.ci/setup.sh generates it)";
    struct Default_Back {
        ~Default_Back() { QLocale::setDefault(QLocale::system()); }
    } back;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Show_Tab(3);
    Click(w->txtMargin_Left);
    Select_All();
    Type("0,1");
    EXPECT_EQ(w->txtMargin_Left->text(), "01");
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

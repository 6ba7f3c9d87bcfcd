// A font chosen in a font dialog keeps to the sizes the dialog offers, 8 to 14 points: a
// size beyond them that reaches the program becomes 10 points, with one message.
#include "support/Settings_Fixture.h"

#include <QLabel>
#include <QTimer>

#include "options/fonts/frmKeyword.h"

class Font_Sizes : public Defaults_Fixture {};

TEST_F(Font_Sizes, A_Size_Beyond_The_Dialogs_Range_Becomes_The_Default_Size_With_One_Message)
{
    struct Case { double size; double shown; bool message; };
    const Case cases[] = {{1000000, 10, true}, {999, 10, true}, {15, 10, true}, {7.5, 10, true}, {0, 10, true},
                          {-3, 10, true},      {8, 8, false},   {8.25, 8.25, false}, {14, 14, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        dialogs->Shown.clear();
        Font_Request chosen;
        chosen.FontName = "Courier New";
        chosen.FontSize = c.size;
        chosen.Bold = true;
        chosen.Color = 0x0000FF;
        dialogs->Font_Answers.push_back(chosen);
        w->cmdHeader_Font_Click();
        // The dialog is asked for the sizes it offers.
        EXPECT_EQ(dialogs->Last_Font.Min, 8);
        EXPECT_EQ(dialogs->Last_Font.Max, 14);
        const Font_Setting shown = Label_Font(w->lblHeader_Font);
        EXPECT_FLOAT_EQ(shown.Size, float(c.shown));
        EXPECT_EQ(shown.Name, "Courier New");   // the rest of the choice stays
        EXPECT_TRUE(shown.Bold);
        if (c.message) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0], "Tamberlox\tFont sizes from 8 to 14 points can be used; the font gets 10 points.");
        } else {
            EXPECT_TRUE(Messages().empty()) << Messages().front();
        }
    }
}

TEST_F(Font_Sizes, The_Keyword_Font_Dialog_Keeps_To_Them_Too)
{
    auto& s = Print_Settings();
    s.Keyword1 = "Total";
    s.Keyword1_Font.Name = "Arial";
    s.Keyword1_Font.Size = 12;
    Font_Request chosen;
    chosen.FontName = "Times New Roman";
    chosen.FontSize = 1000000;
    dialogs->Font_Answers.push_back(chosen);
    QTimer::singleShot(0, [] {
        frmKeyword* dialog = frmKeyword::Current();
        ASSERT_NE(dialog, nullptr);
        dialog->cmdKeyword1_Click();
        dialog->cmdOK_Click();
    });
    w->cmdKeyword_Font_Click();
    EXPECT_EQ(s.Keyword1_Font.Name, "Times New Roman");
    EXPECT_FLOAT_EQ(s.Keyword1_Font.Size, 10);
    EXPECT_EQ(Messages().size(), 1u);
}

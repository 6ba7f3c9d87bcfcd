// The Page Layout tab: printer choices, margin units with the margin sample, margin boxes.
#include "support/Settings_Fixture.h"

#include <QLineEdit>
#include <QTest>

#include "options/page/Page_Options.h"

class Page_Layout : public Defaults_Fixture {
protected:
    // Writes the same text through Set_Text to all four boxes in turn, so each box's change
    // handling runs once.
    void Margins(const char* value)
    {
        for (QLineEdit* box : {w->txtMargin_Top, w->txtMargin_Bottom, w->txtMargin_Left, w->txtMargin_Right})
            Set_Text(box, value);
    }
};

TEST(Paper_Choice, Letter_And_Legal_Turn_The_Paper_Within_Its_Family)
{
    struct Case { int paper; int letter; int legal; };
    // Each case gives a paper, its result when letter is chosen and its result when legal is
    // chosen: 1, 18, 5, 3 and 41 go to 5 for legal and to 1 for letter, except 18, which keeps
    // itself; 9, 10, 12, 8 and 36 go to 12 or to 9, with 10 kept for letter; 0, 42 and 256 come
    // back unchanged.
    const Case cases[] = {{1, 1, 5}, {18, 18, 5}, {5, 1, 5}, {3, 1, 5}, {41, 1, 5}, {9, 9, 12}, {10, 10, 12},
                          {12, 9, 12}, {8, 9, 12}, {36, 9, 12}, {0, 0, 0}, {42, 42, 42}, {256, 256, 256}};
    for (const Case& c : cases) {
        EXPECT_EQ(Converted_Paper(c.paper, false), c.letter) << c.paper;
        EXPECT_EQ(Converted_Paper(c.paper, true), c.legal) << c.paper;
    }
}

TEST_F(Page_Layout, Paper_Options_Set_The_Printer_And_Refit_The_Sample)
{
    // From paper 9, legal gives 12, switches the margin unit to mm and refits the sample to a
    // height of 35.4; letter turns it back to 9 with a width of 21.
    Printer().Set_PaperSize(9);
    Set_Option_Value(w->optLegal, true);
    EXPECT_EQ(Printer().PaperSize(), 12);
    EXPECT_TRUE(w->optMargin_Units_Mil->isChecked());
    EXPECT_NEAR(w->picMargin->ScaleHeight(), 35.4, 1e-9);
    EXPECT_TRUE(Flags_Set());
    Set_Option_Value(w->optLetter, true);
    EXPECT_EQ(Printer().PaperSize(), 9);
    EXPECT_NEAR(w->picMargin->ScaleWidth(), 21, 1e-9);
    Set_Option_Value(w->optColor, true);
    EXPECT_EQ(Printer().ColorMode(), 2);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Page_Layout, While_Loading_The_Orientation_Sets_The_Printer_But_Leaves_The_Sample)
{
    w->Check_Paper();
    // With Loading_Settings at -1 the orientation still reaches the printer, but the sample keeps
    // its portrait width of 0.85 until the option is changed again outside loading.
    w->Loading_Settings = -1;
    Set_Option_Value(w->optLandscape, true);
    w->Loading_Settings = 0;
    EXPECT_EQ(Printer().Orientation(), 2);
    EXPECT_NEAR(w->picMargin->ScaleWidth(), 0.85, 1e-9);
    EXPECT_TRUE(Flags_Set()); // Landscape differs from the stored Portrait
    Set_Option_Value(w->optPortrait, true);
    Set_Option_Value(w->optLandscape, true);
    EXPECT_NEAR(w->picMargin->ScaleWidth(), 1.1, 1e-9);
}

TEST_F(Page_Layout, The_Sample_Shows_The_Sheet_At_A_Tenth_With_Its_Printable_Area)
{
    // Letter, portrait, half an inch all round.
    w->Check_Paper();
    // At a tenth of the sheet, half an inch is 0.05 on each side: width 0.85 − 0.1 = 0.75 and
    // height 1.1 − 0.1 = 1.0.
    w->Move_Margin();
    EXPECT_NEAR(w->picMargin->ScaleWidth(), 0.85, 1e-9);
    EXPECT_NEAR(w->picMargin->ScaleHeight(), 1.1, 1e-9);
    EXPECT_NEAR(w->Image1->Left(), 0.05, 1e-6);
    EXPECT_NEAR(w->Image1->Top(), 0.05, 1e-6);
    EXPECT_NEAR(w->Image1->Width(), 0.75, 1e-6);
    EXPECT_NEAR(w->Image1->Height(), 1.0, 1e-6);

    // A4, landscape, 13 mm all round: the fit switches the unit and converts the boxes.
    Printer().Set_PaperSize(9);
    Printer().Set_Orientation(2);
    w->Check_Paper();
    EXPECT_TRUE(w->optMargin_Units_Mil->isChecked());
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "12.70");
    Margins("13");
    w->Move_Margin();
    // 13 mm at a tenth is 1.3 on each side: width 29.7 − 2.6 = 27.1 and height 21 − 2.6 = 18.4.
    EXPECT_NEAR(w->picMargin->ScaleWidth(), 29.7, 1e-9);
    EXPECT_NEAR(w->picMargin->ScaleHeight(), 21, 1e-9);
    EXPECT_NEAR(w->Image1->Left(), 1.3, 1e-5);
    EXPECT_NEAR(w->Image1->Width(), 27.1, 1e-5);
    EXPECT_NEAR(w->Image1->Height(), 18.4, 1e-5);
}

TEST_F(Page_Layout, Changing_The_Unit_Converts_Every_Box_To_Two_Decimals)
{
    // Inch to mm multiplies by 25.4 and keeps two decimals, so 0.5 shows as 12.70; going back, 13
    // / 25.4 = 0.5118 shows as 0.51.
    Set_Option_Value(w->optMargin_Units_Mil, true);
    EXPECT_EQ(Text_Of(w->txtMargin_Left), "12.70");
    EXPECT_TRUE(Flags_Set());
    Margins("13");
    Set_Text(w->txtMargin_Right, "");
    Set_Option_Value(w->optMargin_Units_Inch, true);
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "0.51");
    EXPECT_EQ(Text_Of(w->txtMargin_Right), ""); // skipped
    // Move_Margin then shows a zero margin on the empty box's side, without a word.
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    // The left 0.51 inch is drawn at a tenth as 0.051; the empty right box adds no margin, so the
    // width is the full scale width minus 0.051.
    EXPECT_NEAR(w->Image1->Left(), 0.051, 1e-5);
    EXPECT_NEAR(w->Image1->Width(), w->picMargin->ScaleWidth() - 0.051, 1e-5);
    EXPECT_EQ(w->Converting_Margins, 0);
    Set_Text(w->txtMargin_Right, "0.51");
    Set_Option_Value(w->optMargin_Units_Mil, true);
    // 0.51 × 25.4 = 12.954 shows as 12.95, so the round trip through two decimals does not give
    // back the earlier 13.
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "12.95");
}

TEST_F(Page_Layout, A_Margin_Beyond_Its_Limit_Is_Refused_And_Emptied)
{
    struct Case { bool landscape; bool mm; const char* accepted; const char* refused; const char* message; };
    const Case cases[] = {
        {false, false, "2", "3", "Margin settings greater than 2 inches are not allowed."},
        {true, false, "0.75", "0.76", "Margin settings greater than 0.75 inch are not allowed."},
        {false, true, "50", "50.1", "Margin settings greater than 50mm are not allowed."},
        {true, true, "19", "19.1", "Margin settings greater than 19mm are not allowed."},
    };
    for (const Case& c : cases) {
        // Each case sets orientation, unit and paper, refits, and keeps the other boxes within the
        // limit; the accepted text is the limit itself, and the one just over it gives one
        // message, empties the box, draws a zero margin on that side and sets the flags.
        Set_Option_Value(c.landscape ? w->optLandscape : w->optPortrait, true);
        Set_Option_Value(c.mm ? w->optMargin_Units_Mil : w->optMargin_Units_Inch, true);
        Printer().Set_PaperSize(c.mm ? 9 : 1);
        w->Check_Paper();
        Margins(c.mm ? "13" : "0.5");
        dialogs->Shown.clear();
        Set_Text(w->txtMargin_Left, c.accepted);
        EXPECT_TRUE(Messages().empty()) << c.accepted;
        EXPECT_EQ(Text_Of(w->txtMargin_Left), c.accepted);
        Clear_Flags();
        Set_Text(w->txtMargin_Left, c.refused);
        auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u) << c.refused;
        EXPECT_EQ(messages[0], std::string("Tamberlox\t") + c.message);
        EXPECT_EQ(Text_Of(w->txtMargin_Left), "");
        EXPECT_EQ(w->Image1->Left(), 0); // a zero margin on that side
        EXPECT_TRUE(Flags_Set());
    }
}

TEST_F(Page_Layout, Margins_Too_Large_For_The_Page_Are_Refused_First)
{
    w->Check_Paper();
    Set_Text(w->txtMargin_Top, "");
    dialogs->Shown.clear();
    // A top of 1 passes first; 12 is also over the 2 inch limit, but the fit message is the one
    // shown, so the page check runs before the limit check.
    Set_Text(w->txtMargin_Top, "1");
    Set_Text(w->txtMargin_Top, "12"); // 1.2 + 0.05 > 1.1
    auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Tamberlox\tMargin settings are too large to fit the page.");
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "");
}

TEST_F(Page_Layout, A_Second_Point_Is_Dropped_And_Leaving_A_Box_Normalises_It)
{
    // Text after a second point is cut at that point: "0.5." keeps "0.5" and "1..5" keeps "1.".
    Set_Text(w->txtMargin_Top, "0.5.");
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "0.5");
    Set_Text(w->txtMargin_Top, "1..5");
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "1.");
    Set_Text(w->txtMargin_Top, ".");
    // Leaving a box that holds no number puts back 0.25 in inches; in mm the empty box gets 6.35,
    // which is 0.25 × 25.4, and a number such as 1 comes back with two decimals.
    w->Margin_LostFocus(0);
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "0.25");
    Set_Text(w->txtMargin_Top, "1");
    w->Margin_LostFocus(0);
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "1.00");
    Set_Option_Value(w->optMargin_Units_Mil, true);
    Set_Text(w->txtMargin_Left, "6.35");
    w->Margin_LostFocus(2);
    EXPECT_EQ(Text_Of(w->txtMargin_Left), "6.35");
    Set_Text(w->txtMargin_Left, "");
    w->Margin_LostFocus(2);
    EXPECT_EQ(Text_Of(w->txtMargin_Left), "6.35");
}

TEST_F(Page_Layout, Replacing_A_Margin_By_The_Same_Number_Marks_Nothing)
{
    // "0.50" and "0.5" read as the same number as the stored margin, so neither marks a change.
    Set_Text(w->txtMargin_Top, "0.50");
    Set_Text(w->txtMargin_Top, "0.5");
    EXPECT_TRUE(Flags_Clear());
}

// A key the box refuses changes nothing, and leaves what follows to count as always: the
// Delete key and a paste (which no key of the box's own brings) move the sample and mark the
// pages out of date, in this box and in the others.
TEST_F(Page_Layout, A_Refused_Key_Keeps_Only_Itself_Out)
{
    w->Check_Paper();
    w->Move_Margin();
    QLineEdit* left = w->txtMargin_Left;
    left->setFocus();
    left->end(false);
    const std::string before = Text_Of(left);
    // The refused x leaves both the text and the flags as they were; the Delete after it still
    // empties the box and moves the left edge to 0.
    QTest::keyClick(left, Qt::Key_X);
    EXPECT_EQ(Text_Of(left), before);
    EXPECT_TRUE(Flags_Clear());
    left->selectAll();
    QTest::keyClick(left, Qt::Key_Delete);
    EXPECT_EQ(Text_Of(left), "");
    EXPECT_EQ(w->Image1->Left(), 0);
    EXPECT_TRUE(Flags_Set());

    Defaults_In_Sync();
    w->Move_Margin();
    QTest::keyClick(left, Qt::Key_X);
    left->selectAll();
    // insert bypasses the key handling, yet 1.5 inch still moves the left edge to 0.15 and sets
    // the flags.
    left->insert("1.5");
    EXPECT_EQ(Text_Of(left), "1.5");
    EXPECT_NEAR(w->Image1->Left(), 0.15, 1e-6);
    EXPECT_TRUE(Flags_Set());

    Defaults_In_Sync();
    // A key refused in the left box does not stop a paste into the right box from refitting the
    // sample and setting the flags.
    QTest::keyClick(left, Qt::Key_X);
    QLineEdit* right = w->txtMargin_Right;
    right->selectAll();
    right->insert("1");
    EXPECT_NEAR(w->Image1->Width(), w->picMargin->ScaleWidth() - 0.05 - 0.1, 1e-6);
    EXPECT_TRUE(Flags_Set());
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(Page_Layout, Blue_Frame_Captions_Leave_Their_Choices_In_The_Pages_Font)
{
    // The captions of the comment and separation frames are blue and bold; the option
    // buttons inside them are not.
    for (QRadioButton* button : {w->optComment_Unchanged, w->optNo_Comment, w->optOnly_Comment,
                                 w->optProced_Sep_Line, w->optProced_Sep_Page, w->optProced_Sep_No_Sep,
                                 w->optFile_Sep_Line, w->optFile_Sep_Page, w->optFile_Sep_No_Sep}) {
        // The caption's bold font and its 0xFF0000 window text colour belong to the frame, the
        // button's parent, and each button is checked to have neither, so that styling must stop
        // at the frame.
        auto* frame = button->parentWidget();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->font().bold()) << frame->objectName().toStdString();
        EXPECT_EQ(frame->palette().color(QPalette::WindowText), To_QColor(0xFF0000));
        EXPECT_FALSE(button->font().bold()) << button->objectName().toStdString();
        EXPECT_NE(button->palette().color(QPalette::WindowText), To_QColor(0xFF0000))
            << button->objectName().toStdString();
    }
}

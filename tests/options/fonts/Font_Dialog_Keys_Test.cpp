// The font buttons and the Keyword Font dialog driven as a user drives them: the faces the
// font dialog offers, black kept as a colour, the sample's border, F1 in the dialog.
#include "support/Shown_Window.h"

#include <QFontDatabase>
#include <QFontComboBox>
#include <QLabel>
#include <QPushButton>

#include "options/fonts/frmKeyword.h"
#include "platform/Qt_Dialogs.h"

// The fixture adds nothing to Shown_Window_Fixture; each test picks its own tab.
class Font_Keys : public Shown_Window_Fixture {};

TEST_F(Font_Keys, The_Font_Button_Asks_For_Scalable_Faces_Without_Symbols_From_8_To_14_Points)
{
    Show_Tab(0);
    // The queued cancel closes the font dialog at once, so only the request it was given is
    // checked.
    dialogs->Font_Cancels = {true};
    Click(w->cmdCode_Font);
    const Font_Request& r = dialogs->Last_Font;
    EXPECT_TRUE(r.Scalable_Only);
    EXPECT_TRUE(r.No_Symbol_Fonts);
    EXPECT_TRUE(r.Effects);
    EXPECT_EQ(r.Min, 8);
    EXPECT_EQ(r.Max, 14);
}

// The dialog is built directly from a request, with no window shown. Every face in its list must
// be scalable and have no symbol writing system.
TEST(Font_Dialog_Faces, Scalable_Faces_Without_Symbols_Are_All_It_Offers)
{
    Font_Request r;
    r.FontName = "Arial";
    r.Scalable_Only = true;
    r.No_Symbol_Fonts = true;
    Font_Dialog dialog(r);
    ASSERT_GT(dialog.Face->count(), 0);
    QStringList offered;
    for (int i = 0; i < dialog.Face->count(); ++i) {
        const QString face = dialog.Face->itemText(i);
        offered << face;
        EXPECT_TRUE(QFontDatabase::isScalable(face)) << face.toStdString();
        EXPECT_FALSE(QFontDatabase::writingSystems(face).contains(QFontDatabase::Symbol)) << face.toStdString();
    }
    EXPECT_TRUE(offered.contains("Liberation Sans"));
    // The symbol faces installed with the test fonts are left out.
    int symbols = 0;
    for (const QString& face : QFontDatabase::families())
        if (QFontDatabase::writingSystems(face).contains(QFontDatabase::Symbol)) {
            ++symbols;
            EXPECT_FALSE(offered.contains(face)) << face.toStdString();
        }
    EXPECT_GT(symbols, 0) << "no symbol face installed: the check above proves nothing";
}

// A black answer (0) shows as 1 on the sample and is still 1 after Save_Default takes the values.
TEST_F(Font_Keys, Black_Chosen_In_The_Font_Dialog_Is_Kept_As_One)
{
    Show_Tab(0);
    Font_Request black;
    black.FontName = "Arial";
    black.FontSize = 10;
    black.Color = 0;
    dialogs->Font_Answers = {black};
    Click(w->cmdComment_Font);
    EXPECT_EQ(Label_ForeColor(w->lblComment_Font), 1);
    Mod_Main::Save_Default();
    EXPECT_EQ(Print_Settings().Comment_Font.Color, 1);
}

TEST_F(Font_Keys, A_Sample_Has_A_Plain_Border_Whatever_Its_Text_Colour)
{
    Show_Tab(0);
    Set_Label_ForeColor(w->lblProcedure_Font, 0x0000FF);   // red
    // The four edge midpoints of the grabbed sample must have the border colour, whatever the text
    // colour.
    const QImage picture = w->lblProcedure_Font->grab().toImage();
    const int mid = picture.height() / 2;
    for (QPoint p : {QPoint(0, mid), QPoint(picture.width() - 1, mid), QPoint(picture.width() / 2, 0),
                     QPoint(picture.width() / 2, picture.height() - 1)})
        EXPECT_EQ(picture.pixelColor(p), Sample_Label::Border_Color()) << p.x() << "," << p.y();
    // The caption is drawn in red inside it.
    bool red = false;
    // The scan stops at the first strongly red pixel, taken as the caption.
    for (int x = 0; x < picture.width() && !red; ++x)
        for (int y = 0; y < picture.height() && !red; ++y) {
            const QColor c = picture.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(red);
}

TEST_F(Font_Keys, F1_In_The_Keyword_Font_Dialog_Opens_The_Fonts_Topic)
{
    Show_Tab(2);
    Click(w->cboKeywords);
    Type("Total");
    Press(Qt::Key_Return);
    // Clicking the font button opens the Keyword Font form. The second lambda presses F1 on it,
    // then cancels it; ran must be true before the help box is checked.
    const bool ran = While_Shown<frmKeyword>(&frmKeyword::Current, [this] { Click(w->cmdKeyword_Font); },
                                             [](frmKeyword& form) {
                                                 form.cmdKeyword1->setFocus();
                                                 Press(Qt::Key_F1);
                                                 form.cmdCancel_Click();
                                             });
    ASSERT_TRUE(ran);
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown.back().Kind, "help");
    // The help box shown must be the fonts topic, "110".
    EXPECT_EQ(dialogs->Shown.back().Text, "110");
}

TEST_F(Font_Keys, Procedure_And_Footer_Samples_Open_On_A_Click_The_Others_On_A_Double_Click)
{
    Show_Tab(0);
    auto fonts_shown = [this] {
        int n = 0;
        for (const Shown_Box& b : dialogs->Shown) n += b.Kind == "font";
        return n;
    };
    // Six cancels are queued so every font dialog that opens closes again.
    dialogs->Font_Cancels = {true, true, true, true, true, true};
    Click(w->lblCode_Font);
    Click(w->lblHeader_Font);
    EXPECT_EQ(fonts_shown(), 0);
    Click(w->lblProcedure_Font);
    Click(w->lblFooter_Font);
    EXPECT_EQ(fonts_shown(), 2);
    // The double click is sent as mouse events, and processing the pending events lets it reach
    // the sample before the dialogs are counted.
    QTest::mouseDClick(w->lblComment_Font, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(fonts_shown(), 3);
}

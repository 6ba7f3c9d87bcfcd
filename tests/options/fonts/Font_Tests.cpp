// The Fonts tab's font choices, the keyword list and the Keyword Font dialog.
#include "support/Settings_Fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "options/fonts/frmKeyword.h"

// Fonts_Tab calls the form's keyword handlers directly instead of sending real key events, so each
// helper has to call them in the order the form expects.
class Fonts_Tab : public Defaults_Fixture {
protected:
    // Typing into the keyword box: each key passes the key handling, then reaches the text.
    void Type(const std::string& text)
    {
        // Each key goes through cboKeywords_KeyPress before the character is appended, so the
        // handler sees the box without that key, holding only the earlier characters.
        for (char c : text) {
            w->cboKeywords_KeyPress(c);
            w->cboKeywords->setEditText(w->cboKeywords->currentText() + QChar(c));
        }
    }
    // Enter sends key code 13 to the same handler without appending anything, so the handler acts
    // on whatever Type left in the box.
    void Enter() { w->cboKeywords_KeyPress(13); }
    // Items reads the list entries in index order, so a test can compare them with the expected
    // order of the keyword slots.
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < w->cboKeywords->count(); ++i) items.push_back(w->cboKeywords->itemText(i).toStdString());
        return items;
    }
};

// The first answer is expected to leave the flags clear, so it must match what the defaults store
// for the code font; the second differs in name, size, bold and colour and so must set them.
TEST_F(Fonts_Tab, A_Font_Choice_Marks_Only_When_The_Label_Then_Differs_From_The_Stored_Font)
{
    Font_Request same;
    same.FontName = "Arial";
    same.FontSize = 10;
    same.Color = 1;
    dialogs->Font_Answers.push_back(same);
    w->cmdCode_Font_Click();
    EXPECT_TRUE(Flags_Clear());

    Font_Request other = same;
    other.FontName = "Courier New";
    other.FontSize = 12;
    other.Bold = true;
    other.Color = 0x0000FF;
    dialogs->Font_Answers.push_back(other);
    w->cmdCode_Font_Click();
    EXPECT_TRUE(Flags_Set());
    Font_Setting shown = Label_Font(w->lblCode_Font);
    EXPECT_EQ(shown.Name, "Courier New");
    EXPECT_FLOAT_EQ(shown.Size, 12);
    EXPECT_TRUE(shown.Bold);
    EXPECT_EQ(shown.Color, 0x0000FF);
    EXPECT_EQ(Print_Settings().Code_Font.Name, "Arial"); // the record waits for a capture

    // Cancel changes nothing and shows nothing.
    Clear_Flags();
    // Font_Cancels queues a cancel for the next font dialog, so the comment font click gets a
    // dismissed dialog and the label's fore colour stays at the expected 255.
    dialogs->Font_Cancels.push_back(true);
    w->cmdComment_Font_Click();
    EXPECT_TRUE(Flags_Clear());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Label_ForeColor(w->lblComment_Font), 255);
}

// Each keyword takes the first free slot, and a new slot is expected to start with an Arial 10
// font; the list shows "Count" for "  Count  ", so the spaces around a word are dropped, and
// "total" is accepted next to "Total", so the duplicate check tells case apart.
TEST_F(Fonts_Tab, Enter_Adds_Keywords_Into_Free_Slots_Up_To_Three)
{
    Type("Total");
    Enter();
    EXPECT_EQ(Print_Settings().Keyword1, "Total");
    EXPECT_EQ(Print_Settings().Keyword1_Font.Name, "Arial");
    EXPECT_FLOAT_EQ(Print_Settings().Keyword1_Font.Size, 10);
    EXPECT_EQ(w->cboKeywords->currentText().toStdString(), "");
    EXPECT_TRUE(w->cmdKeyword_Font->isEnabled());
    EXPECT_TRUE(Flags_Set());
    Type("  Count  ");
    Enter();
    Type("total");
    Enter();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Total", "Count", "total"}));
    EXPECT_EQ(Print_Settings().Keyword3, "total");
    Type("More");
    Enter();
    // The fourth word finds no free slot, so it gives exactly one limit message, the box is
    // emptied and the list stays at three.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tThere is a limit of 3 keywords.");
    EXPECT_EQ(w->cboKeywords->currentText().toStdString(), "");
    EXPECT_EQ(Items().size(), 3u);
}

TEST_F(Fonts_Tab, Enter_Refuses_Spaces_And_Duplicates)
{
    // A space inside the word blocks the add and cuts the box back to the part before it; a second
    // Enter then adds "my", and typing "my" again into the emptied box is refused as a duplicate.
    Type("my total");
    Enter();
    EXPECT_EQ(w->cboKeywords->currentText().toStdString(), "my");
    EXPECT_EQ(Messages().back(), "Tamberlox\tThere are no spaces allowed.");
    EXPECT_EQ(Items().size(), 0u);
    Enter();
    EXPECT_EQ(Items(), (std::vector<std::string>{"my"}));
    Type("my");
    Enter();
    EXPECT_EQ(Messages().back(), "Tamberlox\tDuplicate keywords!");
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(Fonts_Tab, Leaving_The_Box_Adds_A_Pending_Keyword_And_Rereads_The_Slots)
{
    Type("Sum");
    // Leaving the box adds the word typed since the last add to slot 1, but the box keeps showing
    // it.
    w->cboKeywords_LostFocus();
    EXPECT_EQ(Print_Settings().Keyword1, "Sum");
    EXPECT_EQ(w->cboKeywords->currentText().toStdString(), "Sum");
    EXPECT_TRUE(Messages().empty());
    // Leaving again without typing: the text shown is no pending add.
    w->cboKeywords_LostFocus();
    EXPECT_EQ(Messages().back(), "Tamberlox\tThere is a limit of 3 keywords.");
    EXPECT_EQ(w->cboKeywords->currentText().toStdString(), "");
    // The second leave stores nothing, so slot 1 still holds the first add.
    EXPECT_EQ(Print_Settings().Keyword1, "Sum");
}

TEST_F(Fonts_Tab, Deleting_A_Keyword_Moves_The_Later_Ones_Up_With_Their_Fonts)
{
    for (const char* k : {"One", "Two", "Three"}) {
        Type(k);
        Enter();
    }
    // The fonts are changed after the adds so the test can see them travel with their keywords:
    // slot 2's font moves to slot 1, slot 3's size moves to slot 2, and the freed slot 3 is back
    // to a default Font_Setting.
    auto& s = Print_Settings();
    s.Keyword2_Font.Name = "Courier New";
    s.Keyword3_Font.Size = 13;
    w->cboKeywords->setEditText("One");
    w->cmdDelete_Keyword_Click();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Two", "Three"}));
    EXPECT_EQ(s.Keyword1, "Two");
    EXPECT_EQ(s.Keyword1_Font.Name, "Courier New");
    EXPECT_EQ(s.Keyword2, "Three");
    EXPECT_FLOAT_EQ(s.Keyword2_Font.Size, 13);
    EXPECT_EQ(s.Keyword3, "");
    EXPECT_TRUE(s.Keyword3_Font == Font_Setting());
    EXPECT_EQ(w->cboKeywords->currentText().toStdString(), "");

    // Deleting every keyword disables both the font and delete buttons; the direct click after
    // that, with an empty box, only gives the select message.
    for (const char* k : {"Two", "Three"}) {
        w->cboKeywords->setEditText(k);
        w->cmdDelete_Keyword_Click();
    }
    EXPECT_FALSE(w->cmdKeyword_Font->isEnabled());
    EXPECT_FALSE(w->cmdDelete_Keyword->isEnabled());
    w->cmdDelete_Keyword_Click();
    EXPECT_EQ(Messages().back(), "Tamberlox\tYou must first select a keyword");
}

TEST_F(Fonts_Tab, The_Keyword_Font_Dialog_Needs_A_Keyword)
{
    // With all three slots empty the keyword font button gives its message and opens no dialog.
    w->cmdKeyword_Font_Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tYou must first create a keyword in the General tab.");
}

TEST_F(Fonts_Tab, The_Keyword_Font_Dialog_Shows_The_Slots_In_Use_And_Ok_Stores_All_Three)
{
    auto& s = Print_Settings();
    s.Keyword2 = "Count";
    s.Keyword2_Font.Name = "Courier New";
    s.Keyword2_Font.Size = 12;
    s.Keyword2_Font.Italic = true;
    s.Keyword2_Font.Color = 0x00FF00;
    Font_Request chosen;
    chosen.FontName = "Times New Roman";
    chosen.FontSize = 14;
    chosen.Color = 0x0000FF;
    dialogs->Font_Answers.push_back(chosen);
    bool seen = false;
    // The checks run in a zero-delay timer that fires inside the dialog's event loop while
    // cmdKeyword_Font_Click has not returned; seen proves it ran, and Current is null again once
    // OK has closed the dialog.
    QTimer::singleShot(0, [&] {
        frmKeyword* dialog = frmKeyword::Current();
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Only slot 2 holds a keyword, so only its label shows, drawn in that slot's stored font.
        EXPECT_TRUE(dialog->lblKeyword1->isHidden());
        EXPECT_FALSE(dialog->lblKeyword2->isHidden());
        EXPECT_EQ(dialog->lblKeyword2->text().toStdString(), "Count");
        EXPECT_TRUE(Label_Font(dialog->lblKeyword2) == s.Keyword2_Font);
        dialog->cmdKeyword2_Click();
        dialog->cmdOK_Click();
    });
    w->cmdKeyword_Font_Click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(frmKeyword::Current(), nullptr);
    // Only slot 2 takes the chosen font; slots 1 and 3 come back with the values this test expects
    // from the defaults, Arial 8.25 and colour 0.
    EXPECT_EQ(s.Keyword2_Font.Name, "Times New Roman");
    EXPECT_FLOAT_EQ(s.Keyword2_Font.Size, 14);
    EXPECT_EQ(s.Keyword2_Font.Color, 0x0000FF);
    EXPECT_EQ(s.Keyword1_Font.Name, "Arial");
    EXPECT_FLOAT_EQ(s.Keyword1_Font.Size, 8.25f);
    EXPECT_EQ(s.Keyword3_Font.Color, 0);
    EXPECT_TRUE(Flags_Set());
}

TEST_F(Fonts_Tab, Cancel_In_The_Keyword_Font_Dialog_Keeps_The_Records)
{
    auto& s = Print_Settings();
    s.Keyword1 = "Total";
    s.Keyword1_Font.Name = "Arial";
    s.Keyword1_Font.Size = 10;
    Print_Settings_Record before = s;
    // Here Show_Modal is called directly; Cancel from inside its loop must leave the whole
    // Print_Settings_Record equal to the copy taken before.
    QTimer::singleShot(0, [] { frmKeyword::Current()->cmdCancel_Click(); });
    frmKeyword::Show_Modal();
    EXPECT_TRUE(s == before);
}

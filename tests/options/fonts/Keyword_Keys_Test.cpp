// The keyword box driven as a user drives it: clicks, typed keys, Enter, Tab and Delete
// sent to the widget that has the focus, message boxes opened as real windows.
#include "support/Shown_Window.h"

#include <QComboBox>
#include <QPushButton>

// Unlike Fonts_Tab, this fixture uses a shown window and real key presses, so Qt's own focus
// changes and line edit input take part.
class Keyword_Keys : public Shown_Window_Fixture {
protected:
    void SetUp() override
    {
        Shown_Window_Fixture::SetUp();
        // Every test starts on tab 2 with the keyword box focused by a click; the ASSERT stops
        // early if the click did not give it focus, since each key below goes to the focused
        // widget.
        Show_Tab(2);
        Click(w->cboKeywords);
        ASSERT_EQ(Focused(), w->cboKeywords);
    }
    // Box reads the editable text, not the selected list entry.
    QString Box() const { return w->cboKeywords->currentText(); }
};

TEST_F(Keyword_Keys, Enter_Adds_The_Typed_Word_And_Tab_Adds_The_Next_One)
{
    Type("Total");
    Press(Qt::Key_Return);
    EXPECT_EQ(Print_Settings().Keyword1, "Total");
    EXPECT_EQ(w->cboKeywords->count(), 1);
    EXPECT_EQ(Box(), "");
    EXPECT_TRUE(w->cmdKeyword_Font->isEnabled());
    EXPECT_TRUE(w->cmdDelete_Keyword->isEnabled());
    EXPECT_TRUE(Flags_Set());

    Type("Sum");
    // Tab moves the focus off the box, and leaving it adds the typed word as the second keyword.
    Press(Qt::Key_Tab);
    EXPECT_NE(Focused(), w->cboKeywords);
    EXPECT_EQ(Print_Settings().Keyword2, "Sum");
    EXPECT_EQ(w->cboKeywords->count(), 2);
    EXPECT_EQ(Box(), "Sum");   // the box keeps the word it added on leaving
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Keyword_Keys, The_Delete_Key_Deletes_The_Keyword_In_The_Box)
{
    Type("Total");
    Press(Qt::Key_Return);
    Type("Sum");
    Press(Qt::Key_Return);
    ASSERT_EQ(Print_Settings().Keyword2, "Sum");
    Type("Total");
    // Delete acts on the keyword named in the box, not on the text cursor: Sum moves up to slot 1
    // and the box is emptied.
    Press(Qt::Key_Delete);
    EXPECT_EQ(Print_Settings().Keyword1, "Sum");
    EXPECT_EQ(Print_Settings().Keyword2, "");
    EXPECT_EQ(w->cboKeywords->count(), 1);
    EXPECT_EQ(Box(), "");
    // With the box now empty, a second Delete only gives the select message.
    Press(Qt::Key_Delete);
    EXPECT_EQ(Messages().back(), "Tamberlox\tYou must first select a keyword");
}

TEST_F(Keyword_Keys, Leaving_With_A_Duplicate_Adds_Nothing)
{
    Type("Total");
    Press(Qt::Key_Return);
    Type("Total");
    Press(Qt::Key_Tab);
    // Leaving with a duplicate gives exactly one message and stores nothing in slot 2.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tDuplicate keywords!"});
    EXPECT_EQ(w->cboKeywords->count(), 1);
    EXPECT_EQ(Print_Settings().Keyword2, "");
    // Coming back and leaving again refuses the word left in the box, adding nothing.
    Click(w->cboKeywords);
    Press(Qt::Key_Tab);
    EXPECT_EQ(w->cboKeywords->count(), 1);
    EXPECT_EQ(Box(), "");
}

TEST_F(Keyword_Keys, A_Word_With_A_Space_Brings_The_Focus_Back_Once)
{
    Type("my total");
    // The space refusal brings the focus back to the box once, with the text cut to "my"; the
    // second Tab then leaves and adds it without another message.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tThere are no spaces allowed."});
    EXPECT_EQ(Focused(), w->cboKeywords);
    EXPECT_EQ(Box(), "my");
    EXPECT_EQ(w->cboKeywords->count(), 0);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Print_Settings().Keyword1, "my");
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Keyword_Keys, A_Double_Quote_Cannot_Enter_A_Keyword)
{
    // The quote key is refused as it is typed, so the box reads Total.
    Type("To\"tal");
    EXPECT_EQ(Box(), "Total");
    // Pasted text loses its quotes too.
    w->cboKeywords->setEditText("\"Sum\"");
    EXPECT_EQ(Box(), "Sum");
    Press(Qt::Key_Return);
    EXPECT_EQ(Print_Settings().Keyword1, "Sum");
}

TEST_F(Keyword_Keys, Clicking_Delete_Keyword_After_Typing_Adds_Then_Deletes)
{
    Type("Total");
    // The click takes the focus from the box, which adds Total, and the click then deletes it,
    // leaving nothing and giving no message.
    Click(w->cmdDelete_Keyword);
    EXPECT_EQ(w->cboKeywords->count(), 0);
    EXPECT_EQ(Print_Settings().Keyword1, "");
    EXPECT_FALSE(w->cmdDelete_Keyword->isEnabled());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Keyword_Keys, Down_Chooses_A_Keyword_As_The_List_Does_And_Delete_Keyword_Deletes_It)
{
    Type("Total");
    Press(Qt::Key_Return);
    Type("Sum");
    Press(Qt::Key_Return);
    // Down picks an entry the way the list does; which entry depends on the current index, so
    // either one is accepted and the delete is checked against the one chosen.
    Press(Qt::Key_Down);
    const QString chosen = Box();
    ASSERT_TRUE(chosen == "Total" || chosen == "Sum");
    Click(w->cmdDelete_Keyword);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(w->cboKeywords->count(), 1);
    EXPECT_NE(w->cboKeywords->itemText(0), chosen);
}

/*
 * Tests the bracket stack kept in the listing state, where Bracket_Level is -1 when empty and each
 * pushed item is its name plus a state digit. Page_Prefix joins the open items, outermost first,
 * then "~|".
 */
#include "Listing_Fixture.h"
#include "pages/Page_Services.h"

namespace {

class Bracket_Stack_Test : public Listing_Test {};

TEST_F(Bracket_Stack_Test, PushMarkPopAndPrefix)
{
    auto& L = Listing();
    EXPECT_EQ(L.Bracket_Level, -1);
    EXPECT_EQ(Page_Store::Page_Prefix(L.Bracket_Level), "~|");

    Printing::Push_Bracket(Printing::Brack_If);
    Printing::Push_Bracket(Printing::Brack_ForNext);
    EXPECT_EQ(L.Bracket_Level, 1);
    EXPECT_EQ(Printing::Innermost_Item(), "Brack_ForNext1");
    EXPECT_EQ(Printing::Innermost_State(), 1);

    // Pending is set to 0 first, so the -1 read after the mark shows that the mark changed it.
    L.Bracket_Tick_Pending = 0;
    Printing::Mark_Bracket('3');
    EXPECT_EQ(Printing::Innermost_State(), 3);
    EXPECT_EQ(L.Bracket_Tick_Pending, -1);
    Printing::Mark_Bracket('5', false);
    EXPECT_EQ(Page_Store::Page_Prefix(L.Bracket_Level), "Brack_If1,Brack_ForNext5,~|");

    Printing::Pop_Bracket();
    EXPECT_EQ(L.Bracket_Level, 0);
    EXPECT_EQ(L.Bracket_Stack[1], "Brack_ForNext5"); // stays in its slot until overwritten
    EXPECT_EQ(Page_Store::Page_Prefix(L.Bracket_Level), "Brack_If1,~|");
}

TEST_F(Bracket_Stack_Test, ReadsAndMarksOfAnEmptyStackAreHarmless)
{
    auto& L = Listing();
    L.Bracket_Tick_Pending = 0;
    // With the level at -1, a mark and a pop change nothing: pending stays 0 and the level does
    // not drop below -1.
    Printing::Mark_Bracket('4');
    Printing::Pop_Bracket();
    EXPECT_EQ(L.Bracket_Level, -1);
    EXPECT_EQ(L.Bracket_Tick_Pending, 0);
    EXPECT_EQ(Printing::Innermost_State(), 0);
    EXPECT_EQ(Printing::Innermost_Item(), "");
}

TEST_F(Bracket_Stack_Test, NestingDeeperThanTheSlotsGrowsTheStack)
{
    auto& L = Listing();
    // 120 nested pushes end at level 119, and the innermost item is still read back as
    // "Brack_Do1".
    for (int i = 0; i < 120; ++i)
        Printing::Push_Bracket(Printing::Brack_Do);
    EXPECT_EQ(L.Bracket_Level, 119);
    EXPECT_EQ(Printing::Innermost_Item(), "Brack_Do1");
    for (int i = 0; i < 120; ++i)
        Printing::Pop_Bracket();
    EXPECT_EQ(L.Bracket_Level, -1);
}

} // namespace

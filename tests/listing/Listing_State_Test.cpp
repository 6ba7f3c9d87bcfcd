// The three lifetimes of the listing state: a rewritten file starts clean, a run starts
// clean, and what stays from run to run (output modes, stored pages) survives both.
#include <gtest/gtest.h>
#include "listing/Listing_State.h"

namespace {

// Sets a field of each lifetime away from its start.
void Dirty(Listing_Group& L)
{
    L.Bracket_Level = 3;               // file
    L.If_Statement_Open = -1;          // file
    L.Line_Buffer = "x";               // file
    L.Page_Text = "page";              // run
    L.Run_Copies = {"a.bak"};          // run
    L.Has_Title_Page = -1;             // run
    L.PageArray = {"", "one"};         // kept
    L.Formatting_Source = -1;          // kept
    L.Zoom = 2;                        // kept
    L.Layout_Page = 4;
}

TEST(Listing_State, EachResetStartsItsOwnFieldsAndKeepsTheRest)
{
    Listing_Group L;
    Dirty(L);
    L.Reset_File();
    EXPECT_EQ(L.Bracket_Level, -1);
    EXPECT_EQ(L.Bracket_Stack.size(), static_cast<size_t>(Bracket_Stack_Slots));
    EXPECT_EQ(L.If_Statement_Open, 0);
    EXPECT_EQ(L.Line_Buffer, "");
    EXPECT_EQ(L.Layout_Page, 0);                       // a rewritten file has no pages
    EXPECT_EQ(L.Page_Text, "page");
    EXPECT_EQ(L.Run_Copies.size(), 1u);                // the run's copies stay for its end
    EXPECT_EQ(L.Has_Title_Page, -1);

    Dirty(L);
    L.Reset_Run();
    EXPECT_EQ(L.Bracket_Level, -1);
    EXPECT_EQ(L.Line_Buffer, "");
    EXPECT_EQ(L.Page_Text, "");
    EXPECT_TRUE(L.Run_Copies.empty());
    EXPECT_EQ(L.Has_Title_Page, 0);
    EXPECT_EQ(L.PageArray.size(), 2u);                 // stored pages stay until a new layout
    EXPECT_EQ(L.Formatting_Source, -1);
    EXPECT_EQ(L.Zoom, 2);
    EXPECT_EQ(L.Layout_Page, 4);

    L.reset();
    EXPECT_TRUE(L.PageArray.empty());
    EXPECT_EQ(L.Formatting_Source, 0);
    EXPECT_EQ(L.Layout_Page, 1);
}

} // namespace

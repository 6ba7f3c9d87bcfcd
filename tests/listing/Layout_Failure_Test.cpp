// A layout that fails at every line is reported once for the run, and the run goes on to
// its end.
#include "Layout_Fixture.h"

namespace {

class Layout_Failure_Test : public Layout_Fixture {};

TEST_F(Layout_Failure_Test, MarginsBeyondThePageAreReportedOncePerRunNotOncePerLine)
{
    // Margins no margin box takes (the settings store replaces them): here they reach the
    // layout directly, and every word overflows.
    auto& S = Print_Settings();
    S.Margin_Top = 1e20f;
    S.Margin_Bottom = 20;
    S.Margin_Left = 0;
    S.Margin_Right = -1;
    Lay_Out(Long_Sub(120));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Error 6"), std::string::npos) << Messages()[0];
    EXPECT_EQ(Listing().Listing_Busy, 0);

    // The next run reports again, once.
    Boxes->Shown.clear();
    Settings().Layout_Changed = -1;
    Printing::Build_Listing();
    EXPECT_EQ(Messages().size(), 1u);

    // With sound margins the same listing lays out without a word.
    Boxes->Shown.clear();
    S.Margin_Top = S.Margin_Bottom = S.Margin_Left = S.Margin_Right = 0.5f;
    Settings().Layout_Changed = -1;
    Printing::Build_Listing();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_GE(Listing().PageArray.size(), 2u);
}

} // namespace

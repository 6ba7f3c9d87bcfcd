// Runs of blank lines around structures are drawn as high as the layout made them. With two
// or three blank lines before and after each structure, after lines of fonts whose heights
// are not whole twips (9 point comments, 10 point code), every replayed word of every page
// stands where the layout placed it, and nothing but the footer reaches below the footer
// rule: the pages run full, so a drift of a part of a twip per blank line would carry the
// last lines of a page onto the footer.
#include "Busy_Listing_Fixture.h"
#include "Replay_Fixture.h"

namespace {

class Blank_Line_Runs_Test : public Busy_Listing_Fixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Busy_Listing_Fixture::SetUp();
        auto& S = Print_Settings();
        S.Title_Page = 0;
        S.Function_Index = 0;
        S.Use_Spacing = 1;
        S.Lines_Before = static_cast<int16_t>(GetParam());
    }
};

TEST_P(Blank_Line_Runs_Test, ARunOfBlankLinesEndsWhereTheLayoutEndedIt)
{
    std::vector<std::string> lines = {"Sub Work()"};
    for (int i = 0; i < 60; ++i) {
        lines.push_back("Do While n > " + std::to_string(i));
        lines.push_back("' a comment on step " + std::to_string(i));
        lines.push_back("If n = " + std::to_string(i) + " Then Exit Do");
        lines.push_back("x = " + std::to_string(i));
        lines.push_back("Loop");
    }
    lines.push_back("End Sub");
    Add_File("Runs.bas", lines);
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 4);

    // The layout's words, page by page: a header (placed with its items empty) starts a page.
    std::vector<std::vector<Drawn>> placed;
    for (const std::string& c : Picture.Calls) {
        if (c.rfind("place ", 0) != 0) continue;
        std::string asPrint = c;
        asPrint.replace(0, 5, "print");
        const Drawn d = Parse_Call(asPrint);
        if (d.text.find("Page") != std::string::npos && placed.size() < static_cast<size_t>(pages) &&
            (placed.empty() || !placed.back().empty()) && d.y < 1000)
            placed.emplace_back();
        if (!placed.empty()) placed.back().push_back(d);
    }
    ASSERT_EQ(static_cast<int>(placed.size()), pages);

    Picture_Surface measure;
    int moved = 0, below = 0;
    std::string report;
    for (int p = 1; p <= pages; ++p) {
        Draw_Stored_Page(Picture, p);
        std::vector<Drawn> drawn;
        for (const std::string& c : Picture.Calls)
            if (c.rfind("print ", 0) == 0) drawn.push_back(Parse_Call(c));
        const std::vector<Drawn>& laid = placed[static_cast<size_t>(p - 1)];
        ASSERT_EQ(drawn.size(), laid.size()) << "page " << p;
        const double rule = drawn.back().y - 10;
        for (size_t i = 1; i + 1 < drawn.size(); ++i) {
            if (std::fabs(drawn[i].y - laid[i].y) > 0.5 && ++moved <= 5)
                report += "page " + std::to_string(p) + " \"" + drawn[i].text + "\" drawn at " +
                          std::to_string(drawn[i].y) + ", laid out at " + std::to_string(laid[i].y) + "\n";
            measure.FontName = drawn[i].font;
            measure.FontSize = drawn[i].size;
            measure.FontItalic = drawn[i].style.find("italic") != std::string::npos;
            measure.FontBold = drawn[i].style.find("bold") != std::string::npos;
            if (drawn[i].y + measure.TextHeight("W") > rule + 1 && ++below <= 5)
                report += "page " + std::to_string(p) + " \"" + drawn[i].text + "\" below the footer rule\n";
        }
    }
    EXPECT_EQ(moved, 0) << report;
    EXPECT_EQ(below, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(LinesBefore, Blank_Line_Runs_Test, ::testing::Values(2, 3));

} // namespace

// Nothing but the footer stands on or below a page's footer rule, whatever the fonts and
// choices: generated projects (forms, modules and code shared with 64-bit VBA) are laid out
// with fonts of mixed sizes (comments and declarations taller or smaller than the code, a
// keyword of its own size), each procedure and file separation, blank lines around
// structures or none, comments kept, dropped or alone, attributes printed or not, and
// margins, papers and orientations drawn from each case's seed. Every page is replayed on
// the recording surface at 100 percent and each drawn text must end above the rule.
#include "Busy_Listing_Fixture.h"
#include "Replay_Fixture.h"
#include "generator/Project_Generator.h"

namespace {

class Full_Pages_Test : public Busy_Listing_Fixture, public ::testing::WithParamInterface<int> {
protected:
    // The case's choices, drawn from its seed; a line that tells them.
    std::string Choose(Generator::Random& q)
    {
        auto& S = Print_Settings();
        const float sizes[] = {8, 9, 10, 11, 12, 14, 16};
        S.Code_Font.Size = sizes[q.Below(5)];
        S.Comment_Font.Size = sizes[q.Below(7)];
        S.Procedure_Font.Size = sizes[q.Below(7)];
        S.Keyword1_Font.Size = sizes[q.Below(7)];
        S.Footer_Font.Size = sizes[q.Below(5)];
        S.Header_Font.Size = sizes[q.Below(7)];
        if (q.Below(2))
            S.Comment_Font.Name = "Arial";
        S.Title_Page = static_cast<int16_t>(q.Below(2));
        const int procedures = q.Below(3), files = q.Below(3);
        S.Proced_Sep_Line = procedures == 0 ? -1 : 0;
        S.Proced_Sep_Page = procedures == 1 ? -1 : 0;
        S.Proced_Sep_No_Sep = procedures == 2 ? -1 : 0;
        S.File_Sep_Line = files == 0 ? -1 : 0;
        S.File_Sep_Page = files == 1 ? -1 : 0;
        S.File_Sep_No_Sep = files == 2 ? -1 : 0;
        S.Lines_Before = static_cast<int16_t>(q.Below(4));
        S.Use_Spacing = q.Below(3) ? 1 : 0;
        const int comments = q.Below(6);
        S.Only_Comment = comments == 0 ? -1 : 0;
        S.No_Comment = comments == 1 ? -1 : 0;
        S.Comment_Unchanged = comments > 1 ? -1 : 0;
        if (q.Below(4) == 0)
            S.Print_Attributes = 1;
        const float margins[] = {0.25f, 0.4f, 0.5f, 0.75f, 1.0f};
        S.Margin_Top = margins[q.Below(5)];
        S.Margin_Bottom = margins[q.Below(5)];
        int paper = 1;
        bool landscape = false;
        if (q.Below(3) == 0) {
            paper = 9;
            landscape = q.Below(2) == 0;
        } else if (q.Below(3) == 0) {
            landscape = true;
        }
        Paper(paper, landscape);
        std::ostringstream out;
        out << "code " << S.Code_Font.Size << " comment " << S.Comment_Font.Name << " " << S.Comment_Font.Size
            << " declaration " << S.Procedure_Font.Size << " keyword " << S.Keyword1_Font.Size << " footer "
            << S.Footer_Font.Size << ", procedures " << procedures << " files " << files << ", blank lines "
            << S.Lines_Before << " spacing " << S.Use_Spacing << ", comments " << comments << ", margins "
            << S.Margin_Top << "/" << S.Margin_Bottom << ", paper " << paper << (landscape ? " landscape" : "");
        return out.str();
    }
};

TEST_P(Full_Pages_Test, NothingButTheFooterReachesBelowTheFooterRule)
{
    const int seed = GetParam();
    Generator::Random choices(seed * 31 + 5);
    SCOPED_TRACE(Choose(choices));
    Generator::Random r(seed);
    for (int i = 0; i < 6; ++i) {
        const std::string name = "modGen" + std::to_string(i);
        Add_File(name + (i % 4 == 0 ? ".frm" : ".bas"), Generator::Module(r, name, 40 + r.Below(200), i % 4 == 0));
        if (i % 3 == 1) {
            const std::string vba = "vba" + std::to_string(i);
            Add_File(vba + ".bas", Generator::Vba_Module(r, vba, 2 + r.Below(30), 2 + r.Below(5)));
        }
    }
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 3);
    Picture_Surface measure;
    int below = 0;
    std::string report;
    for (int p = L.Has_Title_Page ? 2 : 1; p <= pages; ++p) {
        Draw_Stored_Page(Picture, p);
        std::vector<Drawn> texts;
        for (const std::string& call : Picture.Calls)
            if (call.rfind("print ", 0) == 0)
                texts.push_back(Parse_Call(call));
        ASSERT_GE(texts.size(), 2u) << "page " << p;
        const double rule = texts.back().y - 10;
        for (size_t i = 1; i + 1 < texts.size(); ++i) {
            measure.FontName = texts[i].font;
            measure.FontSize = texts[i].size;
            measure.FontBold = texts[i].style.find("bold") != std::string::npos;
            measure.FontItalic = texts[i].style.find("italic") != std::string::npos;
            if (texts[i].y + measure.TextHeight("W") > rule + 1 && ++below <= 5)
                report += "page " + std::to_string(p) + " \"" + texts[i].text + "\" at " + std::to_string(texts[i].y) +
                          ", rule " + std::to_string(rule) + "\n";
        }
    }
    EXPECT_EQ(below, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Full_Pages_Test, ::testing::Range(100, 145));
// Mixed sizes that once put a line below the rule: a taller comment after which the layout
// wrapped a long line, a line wrapped inside a string literal before a keyword of its own
// size, the line after a page break lowered to the header's size, and lines laid out again
// at a taller comment's height at a page's top.
INSTANTIATE_TEST_SUITE_P(Mixed_Sizes, Full_Pages_Test, ::testing::Values(145, 185, 186, 206, 240, 278));

} // namespace

// A page drawn at every zoom is the page at 100 percent scaled, and a header or footer too
// long for its page is shortened to fit it.
#include "listing/Layout_Fixture.h"
#include "Replay_Fixture.h"
#include <chrono>

namespace {

class Page_Fit_Test : public Layout_Fixture {
protected:
    void SetUp() override
    {
        Layout_Fixture::SetUp();
        auto& S = Print_Settings();
        S.Brack_All_Check = 1;
        S.Header_File_Name = S.Header_Current_Sub = S.Header_Page = 1;
        S.Footer_File_Name = S.Footer_Current_Sub = S.Footer_Page = 1;
    }
    std::vector<Drawn> Replay_Page(int page)
    {
        Draw_Stored_Page(Picture, page);
        std::vector<Drawn> out;
        for (const auto& c : Picture.Calls)
            if (c.rfind("print ", 0) == 0)
                out.push_back(Parse_Call(c));
        return out;
    }
};

// A procedure named with 30,000 characters: the headers and footers of its pages fit their
// page (a landscape half sheet), the name cut and ended with "...", on every page and fast.
TEST_F(Page_Fit_Test, AHeaderTooLongForItsPageIsShortenedToFit)
{
    Paper(1, true);
    std::vector<std::string> lines = {"Public Sub A()"};
    for (int i = 0; i < 100; ++i)
        lines.push_back("x = " + std::to_string(i));
    lines.push_back("End Sub");
    Add_Source("Module1.bas", Crlf(lines));
    const std::string name(30000, 'N');
    const int file = Host.Add("Module1.bas", 0, true);
    Host.Add(name, file, true, "1");
    Printing::Build_Listing();
    auto& L = Listing();
    ASSERT_GE(L.PageArray.size(), 3u);
    const auto start = std::chrono::steady_clock::now();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const std::vector<Drawn> calls = Replay_Page(page);
        const double halfW = Picture.ScaleWidth() / 2;
        const double from = page == 2 ? L.Right_Half_X : 0, to = page == 2 ? Picture.ScaleWidth() : halfW;
        int named = 0;
        for (const Drawn& d : calls) {
            if (d.text.find("NNN") == std::string::npos)
                continue;
            ++named;
            Picture_Surface measure;
            measure.FontName = d.font;
            measure.FontSize = d.size;
            measure.FontBold = d.style.find("bold") != std::string::npos;
            std::string text = d.text;
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
            EXPECT_NE(text.find("N... "), std::string::npos) << text.substr(0, 80);
            EXPECT_NE(text.find("Page "), std::string::npos);
            EXPECT_GE(d.x, from + L.Left_Margin_Twips - 1);
            EXPECT_LE(d.x + measure.TextWidth(text), to - L.Right_Margin_Twips + 1);
        }
        EXPECT_EQ(named, 2); // header and footer
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// One page at 100, 75, 50 and 25 percent: every text of the body, comments and wrapped
// lines included, stands at its 100 percent place times the zoom (its top within the
// rounding of whole-twip line heights); header and footer are
// centred on the picture, which is 1500 twips wider below 100 percent.
TEST_F(Page_Fit_Test, EveryZoomDrawsThePageAtItsHundredPercentPlacesScaled)
{
    Print_Settings().Keyword1 = "Ledger";
    Print_Settings().Keyword1_Font = Print_Settings().Code_Font;
    Print_Settings().Keyword1_Font.Size = 10;
    Print_Settings().Keyword1_Font.Bold = true;
    Lay_Out({"Public Sub Work()", "' a comment", "If a Then",
             "    x = Ledger(1) ' with a comment that runs on past the right edge of the page, so that it has to "
             "be wrapped onto a second line of its own",
             "    Do While b", "        y = y + 1 + Total(alpha, beta, gamma, delta, epsilon, zeta, eta, theta, "
             "iota, kappa, lambda, mu, nu, xi, omicron, pi, rho, sigma, tau, upsilon, phi, chi)",
             "    Loop", "End If", "End Sub"});
    const double w = Picture.ScaleWidth(), h = Picture.ScaleHeight();
    Zoom_To(1, w, h);
    const std::vector<Drawn> full = Replay_Page(1);
    ASSERT_GT(full.size(), 20u);
    for (double z : {0.75, 0.5, 0.25}) {
        SCOPED_TRACE(z);
        Zoom_To(z, w, h);
        const std::vector<Drawn> zoomed = Replay_Page(1);
        ASSERT_EQ(zoomed.size(), full.size());
        for (size_t i = 0; i < full.size(); ++i) {
            SCOPED_TRACE(full[i].text);
            EXPECT_EQ(zoomed[i].text, full[i].text);
            const bool headerOrFooter = i == 0 || i + 1 == full.size();
            const double shift = headerOrFooter ? z * 750 : 0;
            EXPECT_NEAR(zoomed[i].x, full[i].x * z + shift, 1.5);
            // Line heights are whole twips at every zoom: a line's top may drift by a part of a
            // twip per line above it, never by the measure.
            EXPECT_NEAR(zoomed[i].y, full[i].y * z, 1.5 + 0.005 * full[i].y * z);
            EXPECT_NEAR(zoomed[i].size, full[i].size * z, 0.01);
        }
    }
    Zoom_To(1, w, h);
}

// Lines whose later word is taller than their first (a keyword in a larger font) and
// procedure declarations in a larger font: at a page's end each line still stands above the
// footer rule, its tallest word included.
TEST_F(Page_Fit_Test, ATallerWordLaterOnALineKeepsTheLineAboveTheFooter)
{
    auto& S = Print_Settings();
    S.Keyword1 = "Ledger";
    S.Keyword1_Font = S.Code_Font;
    S.Keyword1_Font.Size = 36;
    S.Procedure_Font.Size = 16;
    std::vector<std::string> lines;
    for (int p = 0; p < 12; ++p) {
        lines.push_back("Public Sub Work" + std::to_string(p) + "()");
        for (int i = 0; i < 7 + p; ++i) {
            lines.push_back("x = " + std::to_string(i));
            lines.push_back("x = " + std::to_string(i) + ": y = Ledger(" + std::to_string(i) + ")");
        }
        lines.push_back("End Sub");
    }
    Lay_Out(lines);
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 3);
    Picture_Surface measure;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const std::vector<Drawn> calls = Replay_Page(page);
        ASSERT_GE(calls.size(), 2u);
        const double rule = calls.back().y - 10;
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            measure.FontName = calls[i].font;
            measure.FontSize = calls[i].size;
            measure.FontBold = calls[i].style.find("bold") != std::string::npos;
            EXPECT_LE(calls[i].y + measure.TextHeight("W"), rule + 1) << calls[i].text;
        }
    }
}

// A replayed page draws every word where the layout placed it: a comment after code in a
// smaller font (its widened blanks kept as stored, the next line from the line's top), a
// keyword in its own font, a wrapped line, the separator between the declarations, ending
// in a closed block and a blank line, and the first procedure, and a word in another font
// late on the line after a comment in a smaller one.
TEST_F(Page_Fit_Test, AReplayedPageDrawsEveryWordWhereTheLayoutPlacedIt)
{
    auto& S = Print_Settings();
    S.Comment_Font.Name = "Times New Roman";
    S.Comment_Font.Size = 9;
    S.Keyword1 = "Ledger";
    S.Keyword1_Font = S.Code_Font;
    S.Keyword1_Font.Bold = true;
    const std::vector<std::string> lines = {
        "Attribute VB_Name = \"M\"", "Option Explicit", "", "Public Enum Colours", "  Red = 1", "End Enum", "",
        "Private Function Work1(ByVal a As Long) As Long", "Call Work(a, b)  '   trailing    note  with   blanks",
        "z = 3",
        "x = Ledger(1) + Total(alpha, beta, gamma, delta, epsilon, zeta, eta, theta, iota, kappa, lambda, mu, nu)",
        "    ' a comment line", "y = 2 ' and one more", "w = 1", "v = 0 ' a smaller comment at a line's end",
        "If n > 2 Then n = 0: m = m + 1: Exit Function", "End Function"};
    Add_Source("M.bas", Crlf(lines));
    const int file = Host.Add("M.bas", 0, true);
    Host.Add("Declarations", file, true, "1");
    Host.Add("Work1", file, true, "8");
    Picture.Calls.clear();
    Printing::Build_Listing();
    std::vector<Drawn> placed;
    for (const std::string& c : Picture.Calls)
        if (c.rfind("place ", 0) == 0) {
            std::string asPrint = c;
            asPrint.replace(0, 5, "print");
            placed.push_back(Parse_Call(asPrint));
        }
    const std::vector<Drawn> drawn = Replay_Page(1);
    // the header and footer are placed with their items still empty
    ASSERT_EQ(drawn.size(), placed.size());
    ASSERT_GT(drawn.size(), 30u);
    for (size_t i = 1; i + 1 < drawn.size(); ++i) {
        SCOPED_TRACE(drawn[i].text);
        EXPECT_EQ(drawn[i].text, placed[i].text);
        EXPECT_NEAR(drawn[i].x, placed[i].x, 0.5);
        EXPECT_NEAR(drawn[i].y, placed[i].y, 1);
    }
    // Exit Function, in its own font after the colon, stands on its If's line
    bool exitSeen = false;
    for (size_t i = 1; i < drawn.size(); ++i)
        if (drawn[i].text == " Exit") {
            exitSeen = true;
            EXPECT_NEAR(drawn[i].y, drawn[i - 1].y, 1);
        }
    EXPECT_TRUE(exitSeen);
}

// 300 nested Ifs: indentation stops where a third of the line would be left, so every
// word stays on its page at every depth, and a page draws a few lines per text line, not
// one for every open level.
TEST_F(Page_Fit_Test, DeepNestingKeepsAThirdOfTheLineAndDrawsFewBrackets)
{
    std::vector<std::string> lines = {"Sub Deep()"};
    for (int i = 0; i < 300; ++i)
        lines.push_back("If a" + std::to_string(i) + " Then");
    lines.push_back("x = 1");
    for (int i = 0; i < 300; ++i)
        lines.push_back("End If");
    lines.push_back("End Sub");
    Lay_Out(lines);
    auto& L = Listing();
    const size_t pages = L.PageArray.size() - 1;
    ASSERT_GE(pages, 8u);
    const double lineWidth = Picture.ScaleWidth() - L.Left_Margin_Twips - L.Right_Margin_Twips;
    const double deepest = L.Left_Margin_Twips + lineWidth * 2 / 3;
    size_t texts = 0, rules = 0;
    for (int page : {1, 3, static_cast<int>(pages) / 2, static_cast<int>(pages)}) {
        SCOPED_TRACE(page);
        const std::vector<Drawn> calls = Replay_Page(page);
        for (const Drawn& d : calls) {
            ++texts;
            // a line's first word (the words after it carry their blank)
            if (!d.text.empty() && d.text[0] != ' ') {
                EXPECT_LE(d.x, deepest + 1) << d.text;
            }
        }
        for (const std::string& c : Picture.Calls)
            rules += c.rfind("line ", 0) == 0;
    }
    // the body's words at the deepest indentation are there
    const std::vector<Drawn> middle = Replay_Page(static_cast<int>(pages) / 2);
    bool deep = false;
    for (const Drawn& d : middle)
        deep = deep || (d.text == "If" && d.x > deepest - 2 * 300 * 2);
    EXPECT_TRUE(deep);
    EXPECT_LT(rules, 8 * texts);
}

} // namespace

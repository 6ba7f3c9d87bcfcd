// Every drawn line stays inside the page: its words end before the right limit, and its
// bottom is above the footer's rule, whatever fonts and nesting the lines have; and it is
// drawn where the layout placed it.
#include "Layout_Fixture.h"
#include "generator/Project_Generator.h"
#include "pages/Replay_Fixture.h"
#include "platform/VbStrings.h"

#include <map>
#include <sstream>

namespace {

using Drawn_Word = Drawn;

class Line_Bounds_Test : public Layout_Fixture {
protected:
    // The words drawn when stored page `page` is replayed at 100 percent, and the Y of the
    // page's last horizontal black line (the footer's rule).
    std::vector<Drawn_Word> Replay_Page(int page, double& footerRule)
    {
        auto& L = Listing();
        L.Current_Page = page;
        Picture.Calls.clear();
        std::string copy = L.PageArray.at(page);
        Printing::Feed_PageArray(copy);
        std::vector<Drawn_Word> out;
        footerRule = -1;
        for (const auto& c : Picture.Calls) {
            if (c.rfind("line ", 0) == 0) {
                double x1, y1, x2, y2;
                char sep;
                std::istringstream in(c.substr(5));
                in >> x1 >> sep >> y1 >> sep >> x2 >> sep >> y2;
                if (std::abs(y1 - y2) < 0.01 && std::abs(x2 - x1) > 1000)
                    footerRule = y1;
                continue;
            }
            if (c.rfind("print ", 0) == 0)
                out.push_back(Parse_Call(c));
        }
        return out;
    }
    // The stored text around a word, for a failure's message.
    static std::string Around(const std::string& page, const std::string& text)
    {
        const size_t at = page.find(Vb::Trim(text));
        const size_t from = at == std::string::npos || at < 200 ? 0 : at - 200;
        return page.substr(0, 60) + " ... " + page.substr(from, 300);
    }
    void Font_Of(const Drawn_Word& w)
    {
        Picture.FontName = w.font;
        Picture.FontSize = w.size;
        Picture.FontBold = w.style.find("bold") != std::string::npos;
        Picture.FontItalic = w.style.find("italic") != std::string::npos;
        Picture.FontUnderline = Picture.FontStrikethru = false;
    }

    // The x of the first word of every output line drawn by the calls of kind `kind`
    // ("place" in the layout, "print" in a replay), by page and by the word's Y. A line
    // starts where the pen goes down, or back left on the same line (a line laid out again,
    // whose last start counts).
    static std::vector<std::map<long, double>> Line_Starts(const std::vector<std::string>& calls, const std::string& kind)
    {
        std::vector<std::map<long, double>> pages(2);
        double lastX = 0, lastY = -1e9;
        for (const auto& c : calls) {
            if (c == "cls") {
                pages.emplace_back();
                lastY = -1e9;
                continue;
            }
            if (c.rfind(kind + " ", 0) != 0)
                continue;
            const size_t bar = c.find('|');
            if (Vb::Trim(c.substr(bar + 1)).empty())
                continue;
            std::istringstream in(c.substr(kind.size() + 1));
            double x, y;
            char sep;
            in >> x >> sep >> y;
            if (std::abs(y - lastY) > 50 || x < lastX - 1)
                pages.back()[std::lround(y)] = x;
            if (std::abs(y - lastY) > 50)
                lastY = y;
            lastX = x;
        }
        return pages;
    }

    // Replays every stored page and checks every body word against the right limit and the
    // footer's rule, and every line's first word against where the layout placed it.
    void Expect_Inside_Every_Page()
    {
        auto& L = Listing();
        const auto layout = Line_Starts(Picture.Calls, "place");
        const double limit = L.Right_Limit;
        const auto& S = Print_Settings();
        int words = 0;
        for (int p = 1; p < static_cast<int>(L.PageArray.size()); ++p) {
            double rule = -1;
            const auto drawn = Replay_Page(p, rule);
            ASSERT_GT(rule, 0) << "page " << p;
            for (size_t i = 0; i < drawn.size(); ++i) {
                const Drawn_Word& w = drawn[i];
                // the header's and footer's own lines
                if (w.size == S.Header_Font.Size && w.y < 1200)
                    continue;
                if (w.y >= rule)
                    continue;
                if (Vb::Trim(w.text).empty())
                    continue;
                Font_Of(w);
                const double bottom = w.y + Picture.TextHeight(w.text);
                EXPECT_LE(bottom, rule + 0.5) << "page " << p << ": " << w.text << "\n" << Around(L.PageArray[p], w.text);
                // a continuation mark that the line carries may pass the limit
                if (Vb::Trim(w.text) == "_")
                    continue;
                const double right = w.x + Picture.TextWidth(w.text);
                EXPECT_LE(right, limit + 0.5) << "page " << p << ": '" << w.text << "' at " << w.x << "\n"
                                              << Around(L.PageArray[p], w.text);
                ++words;
            }
            // each line starts where the layout put it
            const auto replayed = Line_Starts(Picture.Calls, "print").at(1);
            const auto& starts = layout.at(static_cast<size_t>(p));
            for (const auto& [y, x] : replayed) {
                const auto at = starts.find(y);
                if (at != starts.end() && y < rule) {
                    EXPECT_NEAR(x, at->second, 0.5) << "page " << p << " y " << y << "\n"
                                                    << L.PageArray[p].substr(0, 300);
                }
            }
            if (HasFailure())
                return;
        }
        EXPECT_GT(words, 100);
    }
};

// Long statements, comments and continued lines nested three and more deep: every wrapped
// and continued line ends before the right limit, on the layout's page and when it is drawn.
TEST_F(Line_Bounds_Test, NestedLongLinesEndBeforeTheRightLimit)
{
    auto& S = Print_Settings();
    S.Comment_Font.Size = 11;
    std::vector<std::string> lines = {"Sub Wide()"};
    std::string args;
    for (int i = 0; i < 40; ++i)
        args += (i ? ", " : "") + std::string("Argument") + std::to_string(i);
    const std::string comment =
        "' a comment that goes on well past the right edge of the page so that it is wrapped once and then once "
        "more, with words enough to need a third line and even a fourth one before it ends here at last";
    for (int depth = 1; depth <= 5; ++depth) {
        for (int d = 0; d < depth; ++d)
            lines.push_back(d % 2 ? "Do While n > " + std::to_string(d) : "If a > " + std::to_string(d) + " Then");
        lines.push_back("Call Work(" + args + ")");
        lines.push_back("    " + comment);
        lines.push_back("x = Compute(" + args + ") + _");
        lines.push_back("    Other(" + args + ")");
        lines.push_back("If b Then Call Work(" + args + ")");
        lines.push_back("Total = Total + Value" + std::to_string(depth) + " ' " + comment.substr(2));
        lines.push_back("If a Then c = _");
        lines.push_back("    Compute(" + args + ") + Other(" + args + ")");
        lines.push_back("If a And _");
        lines.push_back("    Compute(" + args + ") > Other(" + args + ") Then");
        lines.push_back("x = Compute(" + args + ")");
        lines.push_back("ElseIf Compute(" + args + ") > 0 Then");
        lines.push_back("Else: y = Compute(" + args + ")");
        lines.push_back("End If");
        lines.push_back("Select Case Compute(" + args + ")");
        lines.push_back("Case " + args);
        lines.push_back("Call Work(" + args + ")");
        lines.push_back("End Select");
        lines.push_back("With Compute(" + args + ")");
        lines.push_back(".Caption = Compute(" + args + ") & _");
        lines.push_back("    Other(" + args + ") & _");
        lines.push_back("    Third(" + args + ")");
        lines.push_back("End With");
        lines.push_back("Loop While Compute(" + args + ") > 0");
        lines.push_back("Do");
        for (int d = depth - 1; d >= 0; --d)
            lines.push_back(d % 2 ? "Loop" : "End If");
    }
    lines.push_back("End Sub");
    Lay_Out(lines);
    ASSERT_EQ(Listing().Run_Failed, 0);
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    Expect_Inside_Every_Page();
}

// A declaration font taller than the code font, and keywords taller still, over a generated
// project: the last line of every page stands above the footer's rule, and lines that start
// a page after blank lines or a single-line structure stand where the layout put them.
TEST_F(Line_Bounds_Test, TallerFontsStayAboveTheFooter)
{
    auto& S = Print_Settings();
    S.Procedure_Font.Size = 14;
    S.Keyword1 = "Work";
    S.Keyword1_Font = S.Code_Font;
    S.Keyword1_Font.Size = 16;
    Generator::Random r(5);
    for (int k = 0; k < 6; ++k) {
        const std::string name = "modTall" + std::to_string(k) + ".bas";
        Add_Source(name, Crlf(Generator::Module(r, name, 300 + 97 * k, false)));
        Host.Add(name, 0, true);
    }
    Printing::Build_Listing();
    ASSERT_EQ(Listing().Run_Failed, 0);
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    Expect_Inside_Every_Page();
}

// Long single-line Ifs wrapped at every word in turn, so that a page's record goes on
// with "Else", and long lines that go on after a ":" with an Exit: a drawn record that goes
// on with a wrapped line begins no statement, and every line stands where the layout put it.
TEST_F(Line_Bounds_Test, AWrappedLineGoesOnAtItsPlaceWhateverWordItGoesOnWith)
{
    std::vector<std::string> lines = {"Sub Wide()", "Do"};
    const std::string args = ", Argument1, Argument2, Argument3, Argument4, Argument5, Argument6, Argument7, Argument8, Argument9)";
    for (int pad = 0; pad < 120; ++pad) {
        lines.push_back("If a Then Call Work(" + std::string(pad, 'x') + args + " Else Call Z(1)");
        lines.push_back("x = Work(" + std::string(pad, 'y') + args + ": Exit Do");
        lines.push_back("y = 1");
    }
    lines.push_back("Loop");
    lines.push_back("End Sub");
    Lay_Out(lines);
    ASSERT_EQ(Listing().Run_Failed, 0);
    Expect_Inside_Every_Page();
}

} // namespace

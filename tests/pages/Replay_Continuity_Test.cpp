// A stored page is drawn from its own records alone: a line after a wrapped comment or
// declaration is a line of its own, whatever page was drawn before; a wrapped comment's
// continuation keeps the comment's column.
#include "Replay_Fixture.h"

namespace {

// The first word of every drawn line: its text, x, style and colour, in drawing order.
struct Line_Start {
    std::string text;
    double x, y;
    std::string style;
    long color;
};

std::vector<Line_Start> Line_Starts(const std::vector<Drawn>& calls)
{
    std::vector<Line_Start> out;
    double lastY = -1e9;
    for (const auto& d : calls) {
        // the body's words only: the header and footer are in fonts of their own sizes
        if (d.kind != "print" || d.size != 10 * Listing().Zoom || d.text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (out.empty() || std::abs(d.y - lastY) > 1) {
            // a word lowered to a taller word's base is not a new line; these pages have none
            out.push_back({Vb::Trim(d.text), d.x, d.y, d.style, d.color});
            lastY = d.y;
        }
    }
    return out;
}

constexpr double Lm = 600, Step = 300; // left margin and one structure level (2 x 150)

// Records "$^" and "$~" after a wrapped comment are lines of their own: drawn in the code
// font at their structure's depth, and the structures they open and close stay right.
TEST_F(Replay_Test, MarkedLinesAfterAWrappedCommentAreCode)
{
    struct Case {
        const char* name;
        std::string page;
        std::vector<std::pair<std::string, double>> lines; // first word and its x
    };
    const std::vector<Case> cases = {
        {"single-line If after a wrapped comment",
         "With Picture1~~' a comment that was too long _~~^^went on here~~$^If .Width > 0 Then .Cls~~"
         "End With~~x = 1~~=3",
         {{"With", Lm + Step},
          {"'", Lm + 2 * Step},
          {"went", Lm + 2 * Step},
          {"If", Lm + 2 * Step},
          {"End", Lm + Step},
          {"x", Lm}}},
        {"continued block If after a wrapped comment",
         "With Picture1~~' a comment that was too long _~~^^went on here~~$~If .Top > 0 _~~Or .Left > 0 Then~~"
         ".Cls~~End If~~.Refresh~~End With~~x = 1~~=3",
         {{"With", Lm + Step},
          {"'", Lm + 2 * Step},
          {"went", Lm + 2 * Step},
          {"If", Lm + 2 * Step},
          {"Or", Lm + 3 * Step},
          {".Cls", Lm + 3 * Step},
          {"End", Lm + 2 * Step},
          {".Refresh", Lm + 2 * Step},
          {"End", Lm + Step},
          {"x", Lm}}},
        {"single-line If after a wrapped declaration",
         "Sub Very_Long( _~~^#ByVal a As Long)~~$^If a Then b = 1~~c = 2~~End Sub~~=3",
         {{"Sub", Lm}, {"ByVal", Lm}, {"If", Lm + Step}, {"c", Lm}, {"End", Lm}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto calls = Replay(c.page);
        EXPECT_TRUE(Messages().empty());
        const auto starts = Line_Starts(calls);
        ASSERT_EQ(starts.size(), c.lines.size());
        for (size_t i = 0; i < starts.size(); ++i) {
            SCOPED_TRACE(starts[i].text);
            EXPECT_EQ(starts[i].text, c.lines[i].first);
            EXPECT_NEAR(starts[i].x, c.lines[i].second, 0.01);
            const bool comment = starts[i].text == "'" || starts[i].text == "went";
            // End Sub is drawn in the declaration font too
            const bool declaration = starts[i].text == "Sub" || starts[i].text == "ByVal" ||
                                     (starts[i].text == "End" && i + 1 == starts.size());
            EXPECT_EQ(starts[i].style, comment ? "italic" : declaration ? "bold" : "regular");
            EXPECT_EQ(starts[i].color, comment ? Comment_Green : declaration ? Blue : 0);
        }
        // every structure closed on the page, and every word after "$^" in the code font
        EXPECT_EQ(Listing().Bracket_Level, -1);
        for (const auto& d : Of_Kind(calls, "print")) {
            if (Vb::Trim(d.text) == ".Cls" || Vb::Trim(d.text) == "b") {
                EXPECT_EQ(d.style, "regular") << d.text;
            }
        }
    }
}

// The With's bracket ends with its tick on the End With line whatever came before it.
TEST_F(Replay_Test, AWrappedCommentLeavesTheBracketsAlone)
{
    Print_Settings().Brack_With_Check = 1;
    Print_Settings().Brack_With_Width = 2;
    Print_Settings().Brack_With_Color = Green;
    const auto plain = Lines_In(Replay("With Picture1~~' a comment~~If .Width > 0 Then .Cls~~End With~~x = 1~~=3"), Green);
    const auto wrapped =
        Lines_In(Replay("With Picture1~~' a comment _~~^^went on~~$^If .Width > 0 Then .Cls~~End With~~x = 1~~=3"),
                 Green);
    // the ticks: where the With opens and where it closes, with or without the wrap
    auto ticks = [](const std::vector<Drawn>& lines) {
        std::vector<Drawn> out;
        for (const auto& l : lines)
            if (std::abs(l.y - l.y2) < 0.01)
                out.push_back(l);
        return out;
    };
    ASSERT_EQ(ticks(plain).size(), 2u);
    ASSERT_EQ(ticks(wrapped).size(), 2u);
    const Drawn end = Printed(Replay("With Picture1~~' a comment _~~^^went on~~$^If .Width > 0 Then .Cls~~End With~~x = 1~~=3"), "End");
    EXPECT_GT(ticks(wrapped)[1].y, end.y);
    EXPECT_LT(ticks(wrapped)[1].y, end.y + 300);
}

// A page is drawn the same whatever page was drawn before it: one that ends in a wrapped
// comment or declaration, or inside a banner's title block.
TEST_F(Replay_Test, APageIsDrawnTheSameWhateverCameBefore)
{
    const std::string page = "Brack_With5,~|$^If .Width > 0 Then .Cls~~End With~~%^Name, File.bas, 3 ~~x = 1~~=2";
    const std::string page2 = "$~If a > 0 _~~Or b > 0 Then~~c = 1~~End If~~=2";
    // compiler directives, at module level and inside open structures
    const std::string page3 = "#If Win32 Then~~x = 1~~#Else~~x = 2~~#End If~~Private y As Long~~=2";
    const std::string page4 = "Brack_Do5,~|#If Win32 Then~~x = 1~~#End If~~Loop~~z = 0~~=2";
    const std::vector<std::string> before = {
        "' a comment that was too long _~~^^went on here _~~=1",
        "Sub Very_Long( _~~^#ByVal a As Long, _~~=1",
        "*~~^~~Module1.bas ~~=1",
        "Sub Work()~~x = 1~~=1", // a page that ends inside a procedure
        "End Sub~~=1",
    };
    for (double zoom : {1.0, 0.5}) {
        for (const std::string& p : {page, page2, page3, page4}) {
            Set_Zoom(zoom);
            const auto alone = Replay(p);
            const int inProcedure = Listing().In_Procedure;
            for (const auto& b : before) {
                SCOPED_TRACE(b);
                Set_Zoom(zoom);
                Replay(b);
                const auto after = Replay(p);
                // and it leaves the same state: inside the procedure its header names
                EXPECT_EQ(Listing().In_Procedure, inProcedure);
                ASSERT_EQ(after.size(), alone.size()) << zoom;
                for (size_t i = 0; i < alone.size(); ++i) {
                    EXPECT_EQ(after[i].kind, alone[i].kind);
                    EXPECT_EQ(after[i].text, alone[i].text);
                    EXPECT_NEAR(after[i].x, alone[i].x, 0.01) << after[i].text;
                    EXPECT_NEAR(after[i].y, alone[i].y, 0.01) << after[i].text;
                    EXPECT_EQ(after[i].style, alone[i].style) << after[i].text;
                    EXPECT_EQ(after[i].color, alone[i].color) << after[i].text;
                }
            }
        }
    }
}

// Outside every structure a wrapped comment's continuation keeps the comment's column: it
// is drawn led by the same blanks as the comment's first word, at 100 percent and on paper.
TEST_F(Replay_Test, AWrappedCommentKeepsItsColumn)
{
    for (const char* page : {"        ' a comment that was too long _~~^^        went on here~~x = 1~~=3",
                             "   ' a comment that was too long _~~^^   went on here~~x = 1~~=3"}) {
        SCOPED_TRACE(page);
        const auto calls = Replay(page);
        const Drawn first = Printed(calls, "'");
        const Drawn went = Printed(calls, "went");
        EXPECT_NEAR(first.x, Lm, 0.01);
        EXPECT_NEAR(went.x, Lm, 0.01);
        const size_t blanks = std::string(page).find('\'');
        EXPECT_EQ(first.text.find('\''), blanks);
        EXPECT_EQ(went.text.find('w'), blanks);
        EXPECT_NEAR(Picture->TextWidth(went.text.substr(0, blanks)), Picture->TextWidth(first.text.substr(0, blanks)),
                    0.01);
        EXPECT_NEAR(Printed(calls, "x").x, Lm, 0.01);
    }
}

// A page that begins inside a long line the layout wrapped: its first record goes on with
// that line, whatever word it begins with, and stands at the body's depth.
TEST_F(Replay_Test, APageThatBeginsInsideAWrappedLineBeginsNoStatement)
{
    for (double zoom : {1.0, 0.5}) {
        Set_Zoom(zoom);
        for (const char* page : {"Brack_Do5,~| Else Call Z(1)~~y = 1~~Loop~~z = 0~~=2",
                                 "Brack_Do5,~| Wend~~y = 1~~Loop~~z = 0~~=2",
                                 "Brack_Do5,~| Next~~y = 1~~Loop~~z = 0~~=2"}) {
            SCOPED_TRACE(page);
            const auto calls = Replay(page);
            const std::string first = Vb::Trim(std::string(page).substr(std::string(page).find("~|") + 3, 4));
            EXPECT_NEAR(Printed(calls, first).x, (Lm + 2 * Step) * zoom, 0.01);
            EXPECT_NEAR(Printed(calls, "y").x, (Lm + 2 * Step) * zoom, 0.01);
            EXPECT_NEAR(Printed(calls, "Loop").x, (Lm + Step) * zoom, 0.01);
            EXPECT_NEAR(Printed(calls, "z").x, Lm * zoom, 0.01);
        }
    }
}

} // namespace

// A line that ends inside a string literal without a " _" ends the literal with it: the
// next line is code, its keyword in the keyword's font and colour and its comment in the
// comment's, at 100 and at 50 percent.
TEST_F(Replay_Test, ALiteralLeftOpenAtALinesEndEndsThere)
{
    const std::string page = "x = \"abc~~If Ledger Then z = 1 ' note~~=4";
    for (double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        Set_Zoom(zoom);
        const std::vector<Drawn> calls = Replay(page);
        const Drawn keyword = Printed(calls, "Ledger");
        EXPECT_EQ(keyword.font, "Liberation Mono");
        EXPECT_EQ(keyword.color, Red);
        EXPECT_NE(keyword.style.find("bold"), std::string::npos);
        const auto note = std::find_if(calls.begin(), calls.end(), [](const Drawn& d) {
            return d.kind == "print" && d.text.find("note") != std::string::npos;
        });
        ASSERT_NE(note, calls.end());
        EXPECT_EQ(note->font, "Arial");
        EXPECT_EQ(note->color, Comment_Green);
        EXPECT_NE(note->style.find("italic"), std::string::npos);
        EXPECT_EQ(Printed(calls, "z").color, 0);
    }
}

// Brackets stay in the margin of their lines: every bracket line a drawn page holds, its
// ticks, verticals and Exit arrows, ends left of the first word of each line it runs
// through, also where deep nesting shares one bracket column; and structures a file leaves
// open are closed at its last line with one tick per open level, in each kind's colour.
#include "listing/Layout_Fixture.h"
#include "Replay_Fixture.h"
#include <algorithm>
#include <map>

namespace {

constexpr long If_Color = 0x0000C0, Do_Color = 0x00A000, For_Color = 0xA000A0, With_Color = 0xA0A000,
               While_Color = 0x00A0A0;

// The structures the tests open, in turn, with their ends and their kinds' colours.
struct Structure {
    const char* opening;
    const char* closing;
    long color;
};
const Structure Structures[] = {{"If a Then", "End If", If_Color},
                                {"Do While b", "Loop", Do_Color},
                                {"For i = 1 To 2", "Next i", For_Color},
                                {"With o", "End With", With_Color},
                                {"While w", "Wend", While_Color}};
constexpr size_t Kinds = sizeof Structures / sizeof Structures[0];

class Bracket_Bounds_Test : public Layout_Fixture {
protected:
    void SetUp() override
    {
        Layout_Fixture::SetUp();
        auto& S = Print_Settings();
        S.Brack_All_Check = 1;
        S.Brack_If_Color = If_Color, S.Brack_Do_Color = Do_Color, S.Brack_ForNext_Color = For_Color;
        S.Brack_With_Color = With_Color, S.Brack_While_Color = While_Color;
        S.Brack_If_Width = S.Brack_Do_Width = S.Brack_ForNext_Width = S.Brack_With_Width = S.Brack_While_Width = 3;
    }

    // The body's top on every page, as the layout's last header set it (a replay moves
    // Body_Top_Y with the brackets it draws).
    double Body_Top = 0;
    void Lay_Out_Listing()
    {
        Picture.Calls.clear();
        Printing::Build_Listing();
        Body_Top = Listing().Body_Top_Y;
    }

    struct Text_Line {
        double top = 0, bottom = 0, firstX = 0;
        std::string first;
    };

    // Stored page `page` replayed at 100 percent: its body's text lines (top, bottom and
    // the first word's x) and every line drawn.
    void Replay_Page(int page, std::vector<Text_Line>& lines, std::vector<Drawn>& drawn)
    {
        Draw_Stored_Page(Picture, page);
        const double bodyTop = Body_Top;
        std::map<long, Text_Line> byTop;
        std::vector<Drawn> prints;
        drawn.clear();
        for (const std::string& c : Picture.Calls) {
            const Drawn d = Parse_Call(c);
            if (d.kind == "line")
                drawn.push_back(d);
            else if (d.kind == "print" && d.y >= bodyTop - 1 && !Vb::Trim(Vb::Replace(d.text, "\n", "")).empty())
                prints.push_back(d);
        }
        ASSERT_FALSE(prints.empty());
        prints.pop_back(); // the footer's line
        Picture_Surface measure;
        for (const Drawn& d : prints) {
            measure.FontName = d.font;
            measure.FontSize = d.size;
            measure.FontBold = d.style.find("bold") != std::string::npos;
            measure.FontItalic = d.style.find("italic") != std::string::npos;
            const std::string text = Vb::Replace(d.text, "\n", "");
            const size_t lead = text.find_first_not_of(' ');
            const double x = d.x + measure.TextWidth(text.substr(0, lead));
            Text_Line& t = byTop[std::lround(d.y)];
            if (t.first.empty() || x < t.firstX) {
                t.firstX = x;
                t.first = text.substr(lead);
            }
            t.top = d.y;
            t.bottom = std::max(t.bottom, d.y + measure.TextHeight("W"));
        }
        lines.clear();
        for (const auto& [top, t] : byTop)
            lines.push_back(t);
    }

    // Every line drawn on stored page `page` ends left of the first word of each text line
    // it runs through; returns how many lines were checked against a text line.
    int Expect_Brackets_Left_Of_Text(int page)
    {
        std::vector<Text_Line> lines;
        std::vector<Drawn> drawn;
        Replay_Page(page, lines, drawn);
        int checked = 0;
        for (const Drawn& d : drawn) {
            const double from = std::min(d.y, d.y2), to = std::max(d.y, d.y2);
            const double right = std::max(d.x, d.x2);
            for (const Text_Line& t : lines) {
                const bool through = from == to ? from > t.top && from < t.bottom : to > t.top && from < t.bottom;
                if (!through)
                    continue;
                ++checked;
                EXPECT_LT(right, t.firstX) << "page " << page << ": the line " << d.x << "," << d.y << "-" << d.x2
                                           << "," << d.y2 << " runs into \"" << t.first << "\" at " << t.firstX;
            }
        }
        return checked;
    }
};

struct Nesting_Case {
    const char* name;
    int depth;
    bool landscape;
};

class Deep_Bracket_Test : public Bracket_Bounds_Test, public ::testing::WithParamInterface<Nesting_Case> {};

// Structures of every kind nested deeper than the indentation goes, each with a statement,
// an Else in the Ifs and an Exit Do in the loops, then closed: on every page each tick,
// vertical and arrow ends left of the words of its lines, the closing ticks of the levels
// that share the deepest column too.
TEST_P(Deep_Bracket_Test, EveryBracketLineEndsLeftOfTheFirstWordOfItsLine)
{
    const Nesting_Case& c = GetParam();
    Paper(1, c.landscape);
    std::vector<std::string> lines = {"Sub Deep()"};
    for (int i = 0; i < c.depth; ++i) {
        const Structure& s = Structures[static_cast<size_t>(i) % Kinds];
        lines.push_back(s.opening);
        lines.push_back("x = " + std::to_string(i));
        if (s.color == If_Color)
            lines.push_back("Else");
        if (s.color == Do_Color)
            lines.push_back("If q Then Exit Do");
    }
    for (int i = c.depth - 1; i >= 0; --i) {
        lines.push_back(Structures[static_cast<size_t>(i) % Kinds].closing);
        lines.push_back("y = " + std::to_string(i));
    }
    lines.push_back("End Sub");
    Add_Source("Deep.bas", Crlf(lines));
    Host.Add("Deep.bas", 0, true);
    Lay_Out_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    ASSERT_LT(L.Deepest_Indent_Level, c.depth) << "the nesting goes deeper than the indentation";
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 2);
    int checked = 0;
    for (int p = 1; p <= pages; ++p)
        checked += Expect_Brackets_Left_Of_Text(p);
    EXPECT_GT(checked, 20 * c.depth);
}

INSTANTIATE_TEST_SUITE_P(Depths, Deep_Bracket_Test,
                         ::testing::Values(Nesting_Case{"portrait", 40, false}, Nesting_Case{"landscape", 30, true},
                                           Nesting_Case{"portrait_deeper", 70, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct File_End_Case {
    const char* name;
    int open;      // structures the file leaves open
    int before;    // statements before them
    bool landscape;
};

class File_End_Bracket_Test : public Bracket_Bounds_Test, public ::testing::WithParamInterface<File_End_Case> {};

// A file that ends inside structures (no End If, Loop, Next...): at its last line, a
// statement, one tick is drawn for each open level, from the level's vertical rightwards,
// in its kind's colour, and each ends left of that line's first word; the next file starts
// with nothing open.
TEST_P(File_End_Bracket_Test, OneClosingTickPerOpenLevelAtTheFilesLastLine)
{
    const File_End_Case& c = GetParam();
    Paper(1, c.landscape);
    std::vector<std::string> lines = {"Public Sub One()"};
    for (int i = 0; i < c.before; ++i)
        lines.push_back("w = " + std::to_string(i));
    for (int i = 0; i < c.open; ++i) {
        lines.push_back(Structures[static_cast<size_t>(i) % Kinds].opening);
        lines.push_back("x = " + std::to_string(i));
    }
    lines.push_back("z = 99");
    Add_Source("One.bas", Crlf(lines));
    Add_Source("Two.bas", Crlf({"Public Sub Two()", "d = 3", "End Sub"}));
    Host.Add("One.bas", 0, true);
    Host.Add("Two.bas", 0, true);
    Lay_Out_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    // the page of the first file's last line
    int page = 0;
    for (int p = 1; p <= pages && page == 0; ++p)
        if (L.PageArray[static_cast<size_t>(p)].find("z = 99~~") != std::string::npos)
            page = p;
    ASSERT_GT(page, 0);
    if (c.landscape) {
        ASSERT_EQ(page % 2, 0) << "the file ends on a right-hand page";
    }

    std::vector<Text_Line> text;
    std::vector<Drawn> drawn;
    Replay_Page(page, text, drawn);
    const auto last = std::find_if(text.begin(), text.end(), [](const Text_Line& t) { return t.first == "z"; });
    ASSERT_NE(last, text.end());
    const double step = Print_Settings().Brack_Indent * L.Indent_Unit;
    const double left = L.Left_Margin_Twips + (c.landscape && page % 2 == 0 ? L.Right_Half_X : 0);
    // The ticks at the last line, by colour: each level's at the level's column (levels past
    // the deepest indented one share the column of the level above the text).
    std::vector<std::pair<long, double>> ticks, expected;
    for (const Drawn& d : drawn) {
        if (d.y != d.y2 || d.y <= last->top || d.y >= last->bottom)
            continue;
        ticks.emplace_back(d.color, std::round(std::min(d.x, d.x2)));
        EXPECT_LT(std::max(d.x, d.x2), last->firstX) << "a closing tick runs into the line's text";
        EXPECT_NEAR(std::fabs(d.x2 - d.x), step - 85, 1);
    }
    for (int i = 0; i < c.open; ++i) {
        const int column = std::min(i, std::max(0, L.Deepest_Indent_Level - 1));
        expected.emplace_back(Structures[static_cast<size_t>(i) % Kinds].color, std::round(left + step * column));
    }
    std::sort(ticks.begin(), ticks.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ticks, expected) << "one tick per open level, at its column in its kind's colour";
}

INSTANTIATE_TEST_SUITE_P(Files, File_End_Bracket_Test,
                         ::testing::Values(File_End_Case{"three_open", 3, 0, false},
                                           File_End_Case{"deeper_than_indentation", 30, 0, false},
                                           File_End_Case{"carried_to_the_next_page", 30, 40, false},
                                           File_End_Case{"right_hand_page", 5, 70, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

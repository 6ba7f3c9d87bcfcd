// The 100 percent preview draws every word where the layout pass placed it: whole generated
// listings (several files, portrait and landscape, with title page and function index, 14 pt
// declarations, a taller keyword, long wrapped lines and comments, wrapped declarations,
// wrapped Case lines holding a one-line If, and deep nesting) are laid out on the recording
// picture, each stored page is replayed on it, and the replay's words, in order, stand where
// the layout placed them.
#include "Busy_Listing_Fixture.h"
#include "Replay_Fixture.h"
#include "generator/Project_Generator.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

// Twips: the same line stands at most one twip apart (Misplaced_Words).
constexpr double Y_Tolerance = 1.0 + 1e-6;

struct Layout_Case {
    int code;
    bool landscape;
};


class Layout_Matches_Replay_Test : public Busy_Listing_Fixture, public ::testing::WithParamInterface<Layout_Case> {
protected:
    // A procedure with what the generator does not write: a declaration too long for its
    // line, long statements and comments that wrap, and structures nested deeper than a
    // line has room for.
    static std::vector<std::string> Hard_Procedure(int n, bool landscape)
    {
        const std::string k = std::to_string(n);
        std::vector<std::string> out = {
            "",
            "Public Function Reconcile_Ledger_Entries_" + k +
                "(ByVal firstAccount As Long, ByVal secondAccount As String, Optional ByVal period As Variant) As Long",
            "    total = total + firstAccount * secondAccount - period / 12 + Adjustment(firstAccount, secondAccount, "
            "period) * Rate(period) - Fee(firstAccount)",
            "    ' a long comment that tells at length what the next lines do, so long that it wraps onto a second "
            "line and a third line of the page",
            "    s = \"" + std::string(150, 'q') + "\"",
            "    If a Then b = 1 Else b = 2: c = 3",
            "    x = y: Else",
        };
        for (int i = 0; i < 14; ++i)
            out.push_back(std::string(static_cast<size_t>(i) * 2, ' ') + "If level" + std::to_string(i) + " > 0 Then");
        out.push_back("total = total + Adjustment(firstAccount, secondAccount, period) * Rate(period) - Fee(first) "
                      "+ Another(firstAccount)" + std::string(landscape ? "" : " ' and a comment"));
        out.push_back("If a Then b = 1");
        for (int i = 13; i >= 0; --i)
            out.push_back(std::string(static_cast<size_t>(i) * 2, ' ') + "End If");
        out.push_back("    If a Then b = 1 Else b = 2");
        // Case lines holding a one-line If ... Then ... Else, long enough to wrap, and the
        // lines after them.
        for (const char* l :
             {"10080     If Nmrarbkvuu Then", "10090         Do",
              "10100             If CheckWffshagtt(Wffshagtt, Hnsm) Then", "10130                 Select Case Mpitvan",
              "10140                     Case OpSES: If IsEmpty(T) Then Total = dblHnsm Else Total = "
              "IIf(dblHnsm > Total, dblHnsm, Total)",
              "10160                     Case OpTGOBR: If IsEmpty(T) Then Total = Hnsm Else Total = Total & Sep & "
              "Hnsm",
              "                    Case OpLast: If IsEmpty(T) Then Total = Hnsm Else Total = Total & Sep & Hnsm "
              "& Sep & Hnsm & Sep & Hnsm",
              "                    x = 1", "                End Select", "            End If", "        Loop",
              "    End If"})
            out.push_back(l);
        out.push_back("End Function");
        return out;
    }

    void Add_Project(bool landscape)
    {
        Generator::Random r(31);
        for (int i = 0; i < 12; ++i) {
            const bool form = i % 4 == 0;
            const std::string name = (form ? "frmGen" : "modGen") + std::to_string(i);
            std::vector<std::string> lines = Generator::Module(r, name, 60 + r.Below(200), form);
            // Module-level lines too long for the line.
            const auto at = std::find(lines.begin(), lines.end(), std::string("Option Explicit"));
            lines.insert(at + 1, {"Private Const Ledger_Caption As String = \"The ledger of the accounts of the year, "
                                  "with every entry of every month and every account that was opened\"",
                                  "Private Declare Function Get_Ledger_Window_Long Lib \"user32\" Alias "
                                  "\"GetWindowLongA\" (ByVal hwnd As Long, ByVal nIndex As Long) As Long"});
            for (int j = 0; j <= i % 3; ++j) {
                const auto hard = Hard_Procedure(i * 10 + j, landscape);
                lines.insert(lines.end(), hard.begin(), hard.end());
            }
            Add_File(name + (form ? ".frm" : ".bas"), lines);
        }
    }
};

TEST_P(Layout_Matches_Replay_Test, EveryWordIsDrawnWhereTheLayoutPlacedIt)
{
    const Layout_Case& c = GetParam();
    Paper(c.code, c.landscape);
    Add_Project(c.landscape);
    Picture.Calls.clear();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<std::string> layoutCalls = Picture.Calls;
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 20);

    const std::vector<std::string> replayCalls = Replayed_Calls(Picture, c.landscape);
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto laid = Sheets_Of(layoutCalls, true, !c.landscape);
    auto drawn = Sheets_Of(replayCalls, false);
    // The function index: the layout pass writes its rows whole, the page draws them in
    // columns. Its sheets, from the one it starts on, are left out.
    for (auto* sheets : {&laid, &drawn}) {
        const auto index = std::find_if(sheets->begin(), sheets->end(), [](const std::vector<Word_At>& sheet) {
            return std::any_of(sheet.begin(), sheet.end(),
                               [](const Word_At& w) { return w.text.rfind("FUNCTION", 0) == 0; });
        });
        ASSERT_NE(index, sheets->end());
        sheets->erase(index, sheets->end());
    }
    ASSERT_EQ(laid.size(), drawn.size());
    int words = 0, blankShifted = 0;
    const std::string report = Misplaced_Words(laid, drawn, words, blankShifted);
    RecordProperty("words_a_blank_to_the_left", blankShifted);
    EXPECT_GT(words, 5000);
    EXPECT_EQ(report, "");
}

// A page break's header is drawn in a font taller than the code. Each line of code ends with
// a taller comment: the line is laid out again at the comment's height, its code lowered to
// the comment's base, on a page's first line as on every other, and the replay draws it
// there.
TEST_F(Layout_Matches_Replay_Test, ALineAfterAPageBreakIsLoweredAsOnThePageItsLaidOutOn)
{
    auto& S = Print_Settings();
    S.Title_Page = 0;
    S.Function_Index = 0;
    S.Header_Font.Size = 14;
    S.Code_Font.Size = 9;
    S.Comment_Font.Size = 12;
    std::vector<std::string> lines = {"Attribute VB_Name = \"modCalls\"", "Option Explicit", "", "Sub Calls()"};
    for (int i = 0; i < 150; ++i)
        lines.push_back("    Call Work(a, b)   ' note " + std::to_string(i));
    lines.push_back("End Sub");
    Add_File("modCalls.bas", lines);
    Picture.Calls.clear();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<std::string> layoutCalls = Picture.Calls;
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 3);
    std::vector<std::string> replayCalls;
    for (int p = 1; p <= pages; ++p) {
        Draw_Stored_Page(Picture, p);
        replayCalls.push_back("cls");
        replayCalls.insert(replayCalls.end(), Picture.Calls.begin(), Picture.Calls.end());
    }
    // Where the code of each line stands, sheet by sheet: a line laid out again is placed anew,
    // lowered, a few twips apart; its last place counts.
    const auto calls_of = [](const std::vector<std::string>& calls) {
        std::vector<std::vector<double>> out;
        for (const auto& sheet : Sheets_Of(calls, false)) {
            std::vector<double> ys;
            for (const Word_At& w : sheet)
                if (w.text == "Call") {
                    if (!ys.empty() && w.y > ys.back() && w.y < ys.back() + 100)
                        ys.back() = w.y;
                    else
                        ys.push_back(w.y);
                }
            if (!ys.empty())
                out.push_back(ys);
        }
        return out;
    };
    const auto laid = calls_of(layoutCalls), drawn = calls_of(replayCalls);
    ASSERT_EQ(laid.size(), static_cast<size_t>(pages));
    ASSERT_EQ(drawn.size(), laid.size());
    for (size_t s = 0; s < laid.size(); ++s) {
        // (a line that no longer fits at its taller height is placed on the next page only: its
        // places on the page before are taken back)
        ASSERT_EQ(laid[s].size(), drawn[s].size()) << "page " << s + 1;
        ASSERT_GE(drawn[s].size(), 2u);
        // every page after the first starts with such a line, at one place
        if (s > 1) {
            EXPECT_NEAR(drawn[s][0], drawn[1][0], Y_Tolerance) << "page " << s + 1;
        }
        for (size_t i = 0; i < drawn[s].size(); ++i)
            EXPECT_LT(std::fabs(laid[s][i] - drawn[s][i]), Y_Tolerance)
                << "page " << s + 1 << " line " << i + 1 << ": laid " << laid[s][i] << ", drawn " << drawn[s][i];
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, Layout_Matches_Replay_Test,
                         ::testing::Values(Layout_Case{1, false}, Layout_Case{9, true}, Layout_Case{9, false},
                                           Layout_Case{1, true}));

} // namespace

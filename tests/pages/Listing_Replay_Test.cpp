// A whole listing laid out and replayed: a title page, the listing's pages with their
// header facts, and a function index at the end.
#include "listing/Layout_Fixture.h"
#include "Replay_Fixture.h"

#include <map>
#include <set>

namespace {

class Listing_Replay_Test : public Layout_Base {
protected:
    void SetUp() override
    {
        Layout_Base::SetUp();
        auto& S = Print_Settings();
        S.Brack_All_Check = 1;
        S.Brack_If_Width = 3;
        S.Brack_If_Color = 255;
        S.Header_File_Name = S.Header_Current_Sub = S.Header_Page = 1;
        S.Title_Page = 1;
        S.Project_Name = "Quillet";
        S.Function_Index = 1;
    }
    std::vector<Drawn> Replay(int page)
    {
        Draw_Stored_Page(Picture, page);
        std::vector<Drawn> out;
        for (const auto& c : Picture.Calls)
            if (c != "cls")
                out.push_back(Parse_Call(c));
        return out;
    }
    // A drawn or placed text of the page body: "" for a header or footer line.
    static std::string Body_Text(const std::string& text)
    {
        const std::string t = Vb::Trim(Vb::Replace(text, "\n", ""));
        return t == "Page" || t.find(" Page") != std::string::npos ? std::string() : t;
    }
    static std::vector<std::string> Texts(const std::vector<Drawn>& calls)
    {
        std::vector<std::string> out;
        for (const auto& d : calls)
            if (d.kind == "print")
                out.push_back(Vb::Trim(Vb::Replace(d.text, "\n", "")));
        return out;
    }
};

TEST_F(Listing_Replay_Test, TitlePageListingAndIndex)
{
    Add_Source("Module1.bas", Crlf({"Attribute VB_Name = \"Module1\"", "Public Sub Zeta()", "If a Then", "b = 1",
                                    "End If", "End Sub", "Public Sub Alpha()", "c = 2", "End Sub"}));
    int file = Host.Add("Module1.bas", 0, true);
    Host.Add("Zeta", file, true, "2");
    Host.Add("Alpha", file, true, "7");
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    ASSERT_EQ(L.Has_Title_Page, -1);
    ASSERT_GE(L.PageArray.size(), 4u);
    EXPECT_EQ(L.PageArray[1], "");

    // Page 1: the title page alone.
    const auto title = Texts(Replay(1));
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title[0], "Quillet");
    EXPECT_EQ(title.back().rfind("Code Print Out From:", 0), 0u);

    // Page 2: the listing's first page, its header naming the file and page number 1, the
    // If's bracket in red.
    const auto first = Replay(2);
    const auto texts = Texts(first);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].rfind("Module1.bas ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[0].substr(texts[0].size() - 6), "Page 1") << texts[0];
    int red = 0;
    for (const auto& d : first)
        red += d.kind == "line" && d.color == 255;
    EXPECT_GE(red, 3);

    // The last page: the index, sorted, in three columns.
    const auto index = Replay(static_cast<int>(L.PageArray.size()) - 1);
    const auto rows = Texts(index);
    auto at = [&rows](const std::string& t) {
        return std::find(rows.begin(), rows.end(), t) - rows.begin();
    };
    ASSERT_LT(at("FUNCTION"), static_cast<long>(rows.size()));
    ASSERT_LT(at("Alpha"), static_cast<long>(rows.size()));
    EXPECT_LT(at("Name of Function"), at("Alpha"));
    EXPECT_LT(at("Alpha"), at("Zeta"));
    EXPECT_EQ(rows[at("Alpha") + 1], "Module1.bas");
    EXPECT_EQ(L.Replay_Mode, 0);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Lines are drawn where the layout pass placed them, also below a file banner: the layout
// and the replay move the pen down alike, so a page filled to its footer room stays there.
TEST_F(Listing_Replay_Test, EveryWordIsDrawnWhereTheLayoutPlacedIt)
{
    auto& S = Print_Settings();
    S.Title_Page = 0;
    S.Function_Index = 0;
    S.File_Sep_Line = -1;
    std::vector<std::string> first{"Public Sub One()"}, second{"Option Explicit", "Public Sub Two()"};
    for (int i = 0; i < 70; ++i) {
        first.push_back("a" + std::to_string(i) + " = " + std::to_string(i));
        second.push_back("b" + std::to_string(i) + " = " + std::to_string(i));
    }
    first.push_back("End Sub");
    second.push_back("End Sub");
    Add_Source("One.bas", Crlf(first));
    Add_Source("Two.bas", Crlf(second));
    Host.Add("One.bas", 0, true);
    Host.Add("Two.bas", 0, true);
    Picture.Calls.clear();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    // The layout's placed words, page by page ("cls" ends a page).
    std::vector<std::vector<std::pair<std::string, double>>> laid(1);
    for (const auto& c : Picture.Calls) {
        if (c == "cls") {
            laid.emplace_back();
            continue;
        }
        if (c.rfind("place ", 0) != 0)
            continue;
        const size_t bar = c.find('|');
        const std::string text = Body_Text(c.substr(bar + 1));
        if (text.empty())
            continue;
        const size_t comma = c.find(',');
        laid.back().push_back({text, std::stod(c.substr(comma + 1))});
    }
    bool banner_seen = false;
    for (int page = 1; page < static_cast<int>(L.PageArray.size()); ++page) {
        std::vector<std::pair<std::string, double>> drawn;
        for (const Drawn& d : Replay(page))
            if (d.kind == "print" && !Body_Text(d.text).empty())
                drawn.push_back({Body_Text(d.text), d.y});
        banner_seen = banner_seen || L.PageArray[static_cast<size_t>(page)].find("Two.bas ~~") != std::string::npos;
        ASSERT_LT(static_cast<size_t>(page - 1), laid.size());
        const auto& placed = laid[static_cast<size_t>(page - 1)];
        ASSERT_EQ(drawn.size(), placed.size()) << "page " << page;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].first, placed[i].first) << "page " << page;
            EXPECT_NEAR(drawn[i].second, placed[i].second, 2) << "page " << page << ": " << drawn[i].first;
        }
    }
    EXPECT_TRUE(banner_seen);
}

struct Separation_Case {
    const char* name;
    int line, page, none; // File_Sep_Line, File_Sep_Page, File_Sep_No_Sep
};

class File_End_Test : public Listing_Replay_Test, public ::testing::WithParamInterface<Separation_Case> {};

// A file whose source leaves structures open (an If and a Do without their ends) ends with
// them closed: their brackets end on its last line, and the next file's lines stand at the
// margin, drawn as laid out, on every page after it.
TEST_P(File_End_Test, TheNextFileStartsWithNothingOpen)
{
    const Separation_Case& c = GetParam();
    auto& S = Print_Settings();
    auto& L = Listing();
    S.Title_Page = 0;
    S.Function_Index = 0;
    S.File_Sep_Line = static_cast<int16_t>(c.line);
    S.File_Sep_Page = static_cast<int16_t>(c.page);
    S.File_Sep_No_Sep = static_cast<int16_t>(c.none);
    Add_Source("One.bas", Crlf({"Public Sub One()", "If a Then", "b = 1", "Do", "c = 2", "End Sub"}));
    Add_Source("Two.bas", Crlf({"Public Sub Two()", "d = 3", "If e Then", "f = 4", "End If", "End Sub"}));
    Host.Add("One.bas", 0, true);
    Host.Add("Two.bas", 0, true);
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(L.Bracket_Level, -1);
    ASSERT_GE(L.PageArray.size(), 2u);
    EXPECT_NE(L.PageArray[1].find("c = 2~~End Sub~~!~~"), std::string::npos) << L.PageArray[1];
    for (size_t p = 2; p < L.PageArray.size(); ++p)
        EXPECT_EQ(L.PageArray[p].rfind("~|", 0), 0u) << "page " << p << " starts inside a structure: " << L.PageArray[p];

    std::map<std::string, double> x;  // where each body line is drawn
    std::vector<Drawn> lines;           // the brackets
    double cY = 0;
    for (int page = 1; page < static_cast<int>(L.PageArray.size()); ++page) {
        for (const Drawn& d : Replay(page)) {
            if (d.kind == "print" && !Body_Text(d.text).empty() && !x.count(Body_Text(d.text)))
                x[Body_Text(d.text)] = d.x;
            if (page == 1 && d.kind == "print" && Body_Text(d.text) == "End" && cY == 0)
                cY = d.y; // the first file's End Sub
            if (page == 1 && d.kind == "line" && d.x < L.Left_Margin_Twips + 4 * 150)
                lines.push_back(d);
        }
    }
    const double margin = L.Left_Margin_Twips;
    EXPECT_NEAR(x["Public"], margin, 1);
    EXPECT_GT(x["c"], margin + 100);   // inside the If and the Do
    EXPECT_NEAR(x["d"], margin, 1);    // the next file at the margin
    EXPECT_NEAR(x["f"], x["b"], 1);    // its own If indented as the first file's
    ASSERT_GT(cY, 0);
    // The first file's brackets (vertical lines begun above its last line) end on that line,
    // the If's at the margin and the Do's one indent step in, each with a closing tick there.
    std::set<double> ticks;
    for (const Drawn& d : lines) {
        const double top = std::min(d.y, d.y2), bottom = std::max(d.y, d.y2);
        if (d.x == d.x2 && top < cY) {
            EXPECT_LT(bottom, cY + 300) << "a bracket runs below the file's last line";
        }
        if (d.y == d.y2 && d.y > cY && d.y < cY + 300)
            ticks.insert(std::min(d.x, d.x2));
    }
    EXPECT_EQ(ticks, std::set<double>({margin, margin + 2 * 150}));
}

INSTANTIATE_TEST_SUITE_P(Separations, File_End_Test,
                         ::testing::Values(Separation_Case{"banner", -1, 0, 0}, Separation_Case{"new_page", 0, -1, 0},
                                           Separation_Case{"none", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

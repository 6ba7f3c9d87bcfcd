// Where the layout pass puts the words: on the recording surface each line's first word
// stands at its nesting's indentation, every word is in its line kind's font, and the last
// line of a page leaves the footer's room.
#include "Layout_Fixture.h"

#include <map>

namespace {

struct Placed_Word {
    double x = 0, y = 0;
    std::string font;   // "name size style"
    std::string text;
};

class Layout_Geometry_Test : public Layout_Fixture {
protected:
    void SetUp() override
    {
        Layout_Fixture::SetUp();
        auto& S = Print_Settings();
        S.Code_Font.Name = "Courier New";
        S.Comment_Font.Name = "Times New Roman";
        S.Procedure_Font.Name = "Arial";
    }

    // The placed words of the body, in order, page by page ("cls" ends a page).
    std::vector<std::vector<Placed_Word>> Pages() const
    {
        std::vector<std::vector<Placed_Word>> pages(1);
        for (const std::string& c : Picture.Calls) {
            if (c == "cls") {
                pages.emplace_back();
                continue;
            }
            if (c.rfind("place ", 0) != 0)
                continue;
            const size_t bar = c.find('|');
            Placed_Word w;
            w.text = c.substr(bar + 1);
            if (w.text.empty())
                continue; // an empty header or footer line
            std::string head = c.substr(6, bar - 6);
            const size_t comma = head.find(','), space = head.find(' ');
            w.x = std::stod(head.substr(0, comma));
            w.y = std::stod(head.substr(comma + 1, space - comma - 1));
            std::string font = head.substr(space + 1);
            w.font = font.substr(0, font.rfind(' ')); // without the colour
            pages.back().push_back(w);
        }
        return pages;
    }
    // The first word of each output line (words of another font on the line may stand a
    // few twips higher or lower to share its base).
    static std::vector<Placed_Word> Line_Starts(const std::vector<Placed_Word>& words)
    {
        std::vector<Placed_Word> starts;
        for (const Placed_Word& w : words)
            if (starts.empty() || std::abs(w.y - starts.back().y) > 50)
                starts.push_back(w);
        return starts;
    }
};

TEST_F(Layout_Geometry_Test, EachLineStandsAtItsNestingInItsKindsFont)
{
    Lay_Out({
        "Sub Nest()",
        "' outer comment",
        "For i = 1 To 3",
        "If i > 1 Then",
        "Do",
        "x = x + 1 ' counts",
        "' inner comment",
        "Loop",
        "End If",
        "Next i",
        "End Sub",
    });
    const auto pages = Pages();
    ASSERT_FALSE(pages[0].empty());
    const auto starts = Line_Starts(pages[0]);
    // Two indent steps of 150 twips per level from the half-inch margin; the body of a
    // structure one level further in than its opening and closing lines.
    const std::vector<std::pair<double, std::string>> expected = {
        {720, "Sub"},   {720, "'"},     {1020, "For"}, {1320, "If"}, {1620, "Do"}, {1920, "x"},
        {1920, "'"},    {1620, "Loop"}, {1320, "End"}, {1020, "Next"}, {720, "End"},
    };
    ASSERT_EQ(starts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(starts[i].x, expected[i].first) << i << " " << starts[i].text;
        EXPECT_EQ(starts[i].text.substr(0, expected[i].second.size()), expected[i].second) << i;
    }
    const std::string code = "Courier New 10 regular", comment = "Times New Roman 10 italic",
                      declaration = "Arial 10 bold";
    std::map<std::string, std::string> fontOf;
    for (const Placed_Word& w : pages[0]) {
        std::string want = code;
        if (w.y == starts[0].y || w.y == starts.back().y)
            want = declaration;
        else if (w.text.find('\'') != std::string::npos || w.y == starts[1].y || w.y == starts[6].y ||
                 w.text == " counts")
            want = comment;
        EXPECT_EQ(w.font, want) << w.text;
    }
    // Lines follow each other one line height apart, a blank line two.
    EXPECT_GT(starts[2].y, starts[1].y);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_GT(starts[i].y, starts[i - 1].y);
}

TEST_F(Layout_Geometry_Test, TheLastLineOfEveryPageLeavesTheFooterRoom)
{
    Lay_Out(Long_Sub(200));

    Picture.FontName = "Arial";
    Picture.FontSize = 10;
    Picture.FontBold = Picture.FontItalic = false;
    const double footer = std::round(Picture.TextHeight("Test"));
    Picture.FontName = "Courier New";
    const double line = std::round(Picture.TextHeight("Word"));
    const double limit = 15840 - 720 - footer - 10 - Listing().Printer_Twips_Per_Pixel_Y;
    const auto pages = Pages();
    ASSERT_GE(pages.size(), 5u); // four pages, the last one cleared by its footer too
    for (size_t p = 0; p + 2 < pages.size(); ++p) {
        ASSERT_FALSE(pages[p].empty()) << p;
        const double lastTop = pages[p].back().y;
        EXPECT_LE(lastTop + line, limit) << "page " << p + 1;     // the footer keeps its room
        EXPECT_GT(lastTop + 2 * line, limit) << "page " << p + 1; // and the page is full
        const double firstTop = pages[p + 1].front().y;
        EXPECT_LT(firstTop, 1500) << "page " << p + 2;             // the next starts under its header
    }
}

TEST_F(Layout_Geometry_Test, TheRightHandPageOfALandscapeSheetStartsAtItsHalf)
{
    Paper(1, true);
    std::vector<std::string> lines = {"Do"};
    for (int i = 0; i < 60; ++i)
        lines.push_back("x = " + std::to_string(i));
    lines.push_back("Loop");
    Lay_Out(lines);
    // The picture is not cleared between the two pages of a sheet.
    const auto sheets = Pages();
    ASSERT_GE(sheets.size(), 1u);
    std::vector<double> bodyX;
    for (const Placed_Word& w : Line_Starts(sheets[0]))
        if (w.text.rfind("x", 0) == 0)
            bodyX.push_back(w.x);
    ASSERT_GT(bodyX.size(), 50u);
    EXPECT_DOUBLE_EQ(bodyX.front(), 720 + 600);
    EXPECT_DOUBLE_EQ(bodyX.back(), 15840 / 2 + 720 + 600);
    EXPECT_EQ(Listing().Right_Half_X, 7920);
    EXPECT_EQ(Listing().Left_Half_Limit, 7920 - 720);
    EXPECT_EQ(Listing().Right_Half_Limit, 15840 - 720);
}

} // namespace
namespace {

// A keyword in a taller font later on a line: the line is laid out again at the taller
// height and recorded once; smaller words stand on the tall word's base, and the next line
// starts the tall height below the line's top.
TEST_F(Layout_Geometry_Test, ALineWithATallerWordIsLaidOutAgainAtItsHeight)
{
    auto& S = Print_Settings();
    S.Keyword1 = "Ledger";
    S.Keyword1_Font = S.Code_Font;
    S.Keyword1_Font.Size = 16;
    Lay_Out({"a = 1", "x = 1: Ledger y", "b = 2", "Ledger z", "c = 3"});
    EXPECT_EQ(Listing().PageArray.at(1), "a = 1~~x = 1: Ledger y~~b = 2~~Ledger z~~c = 3~~=1");

    Picture.FontName = "Courier New";
    Picture.FontSize = 10;
    const double small = std::round(Picture.TextHeight("W"));
    Picture.FontSize = 16;
    const double tall = std::round(Picture.TextHeight("W"));

    // The words as placed last (the second line's second time); line tops are whole twips.
    std::vector<Placed_Word> words = Pages()[0];
    auto last = [&](const std::string& text) {
        Placed_Word found;
        for (const Placed_Word& w : words)
            if (w.text == text)
                found = w;
        return found;
    };
    const double top = last("a").y + small;
    EXPECT_NEAR(last(" Ledger").y, top, 1);
    EXPECT_EQ(last(" Ledger").font, "Courier New 16 regular");
    const double lowered = last("x").y - top;
    EXPECT_GT(lowered, 50);   // a smaller word stands lower, on the tall word's base
    EXPECT_LT(lowered, tall - small);
    EXPECT_NEAR(last(" y").y, top + lowered, 1);
    EXPECT_NEAR(last("b").y, top + tall, 3);
    // A taller first word: the smaller words after it stand on its base too.
    EXPECT_NEAR(last("Ledger").y, top + tall + small, 3);
    EXPECT_NEAR(last(" z").y, top + tall + small + lowered, 3);
    EXPECT_NEAR(last("c").y, top + tall + small + tall, 3);
}

} // namespace

namespace {

// The word placement draws a stored line again at 100 percent: the words are drawn at the
// line's indentation, nothing is wrapped and no record is written.
TEST_F(Layout_Geometry_Test, AReplayAtFullSizeDrawsTheWordsAndRecordsNothing)
{
    auto& L = Listing();
    Printing::Margins_To_Twips();
    Printing::CodeLine();
    L.Replay_Mode = -1;
    L.Page_Text = "~|";
    Printing::Push_Bracket(Printing::Brack_If);
    Printing::Mark_Bracket('5', false);
    Picture.CurrentY = 2000;
    L.At_Page_Top = -1;
    std::string line = "x = 1 + a_very_long_name_that_would_not_fit_on_the_line_if_it_were_laid_out_again_xxxxxxxxxxxxxx";
    std::vector<std::string> words;
    Printing::Parse2(line, words);
    Picture.Calls.clear();
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        std::string w = words[static_cast<size_t>(i)];
        Printing::PrintWord(w, line, i, words);
    }
    EXPECT_EQ(L.Page_Text, "~|");
    ASSERT_EQ(Picture.Calls.size(), words.size());
    EXPECT_EQ(Picture.Calls[0].substr(0, 16), "print 1320,2000 ");
    for (const std::string& c : Picture.Calls)
        EXPECT_EQ(c.rfind("print ", 0), 0u) << c;
}

} // namespace

// A stored page holding Arabic text (Windows-1256), drawn at 100 and at 50 percent: on every
// line each run of right-to-left words reads right to left in the span the words take, the
// comment's mark, the wrapped comment's continuation mark and the code stay left to right,
// and a line drawn again for a taller word is drawn once. Hebrew lines (Windows-1255) with
// numbers, parentheses and direction marks stand in the bidirectional algorithm's order.
#include "Replay_Fixture.h"
#include "platform/Code_Page.h"
#include <QString>
#include <algorithm>
#include <map>

namespace {

class Right_To_Left_Replay : public Replay_Test {
protected:
    void SetUp() override
    {
        Code_Page::Set_Active(1256);
        Replay_Test::SetUp();
        // A keyword taller than the line's first word: its line is drawn again.
        Print_Settings().Keyword1_Font.Size = 14;
    }
    void TearDown() override
    {
        Replay_Test::TearDown();
        Code_Page::Set_Active(1252);
    }
};

std::string Cp(const char* utf8)
{
    return Code_Page::Encode(QString::fromUtf8(utf8));
}

} // namespace

TEST_F(Right_To_Left_Replay, EachRightToLeftRunReadsRightToLeftOnItsLine)
{
    const std::vector<std::string> w = {Cp("واحد"),  Cp("اثنان"), Cp("ثلاثة"), Cp("أربعة"), Cp("خمسة"), Cp("ستة"),
                                        Cp("سبعة"),  Cp("ثمانية"), Cp("تسعة"), Cp("عشرة"),  Cp("أحد")};
    // A comment wrapped over two records, a keyword line with a comment, a string before a
    // keyword.
    const std::string page = "' " + w[0] + " " + w[1] + " " + w[2] + " " + w[3] + " _~~^^" + w[4] + " " + w[5] +
                             " " + w[6] + "~~x = Ledger ' " + w[7] + " " + w[8] + "~~MsgBox \"" + w[9] + " " +
                             w[10] + "\" & Ledger~~=4";
    const std::vector<std::vector<size_t>> lines = {{0, 1, 2, 3}, {4, 5, 6}, {7, 8}, {9, 10}};
    for (double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        Set_Zoom(zoom);
        const std::vector<Drawn> calls = Replay(page);
        // The keyword's lines were erased and drawn again, the string's words once.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const Drawn& d) { return d.kind == "box" && d.color == 0xFFFFFF; }),
                  2);
        std::map<std::string, int> times;
        for (const Drawn& d : calls)
            if (d.kind == "print") times[Vb::Trim(d.text)] += 1;
        for (const std::string& word : w)
            EXPECT_EQ(times[word], 1) << Code_Page::Decode(word).toStdString();
        for (const auto& line : lines) {
            // Reading order is right to left: each word stands left of the word before it,
            // and the words fill their span without a gap or an overlap.
            for (size_t k = 1; k < line.size(); ++k) {
                const Drawn before = Printed(calls, w[line[k - 1]]), after = Printed(calls, w[line[k]]);
                EXPECT_NEAR(before.y, after.y, 0.01);
                Picture->FontName = after.font;
                Picture->FontSize = after.size;
                Picture->FontBold = after.style.find("bold") != std::string::npos;
                Picture->FontItalic = after.style.find("italic") != std::string::npos;
                EXPECT_NEAR(after.x + Picture->TextWidth(after.text), before.x, 0.05)
                    << Code_Page::Decode(after.text).toStdString();
            }
        }
        // The comment's mark, the continuation mark and the code stay left to right around
        // the runs.
        const Drawn mark = Printed(calls, "'"), more = Printed(calls, "_");
        EXPECT_LT(mark.x, Printed(calls, w[3]).x);
        EXPECT_GT(more.x, Printed(calls, w[0]).x);
        EXPECT_LT(Printed(calls, "x").x, Printed(calls, "=").x);
        EXPECT_LT(Printed(calls, "=").x, Printed(calls, "Ledger").x);
        EXPECT_LT(Printed(calls, "Ledger").x, Printed(calls, w[8]).x);
        EXPECT_LT(Printed(calls, "MsgBox").x, Printed(calls, w[10]).x);
        EXPECT_LT(Printed(calls, w[9]).x, Printed(calls, "&").x);
        EXPECT_EQ(times["MsgBox"], 1);
    }
}

// Hebrew (Windows-1255) lines with numbers, parentheses, punctuation, right-to-left marks and
// a wrapped comment, drawn at 100 and at 50 percent: the pieces of each line stand from left
// to right where the Unicode bidirectional algorithm puts them in a left-to-right paragraph,
// each right of the one before it, none over another.
TEST_F(Right_To_Left_Replay, HebrewLinesStandInTheBidirectionalAlgorithmsOrder)
{
    Code_Page::Set_Active(1255);
    const std::string page = Cp("MsgBox \"שלום 15\", vbOKOnly~~' שלום (15) עולם 2026 _~~^^אחד (12) שתיים~~"
                                "x = 15\u200F/12\u200F/2026 ' 15\u200F/12\u200F/2026~~x = \"שלום\" & y~~=4");
    // The pieces of each line from left to right, blanks trimmed, blank pieces left out.
    const std::vector<std::vector<std::string>> shown = {
        {"MsgBox", "\"", "15", "שלום", "\",", "vbOKOnly"},
        {"'", "2026", "עולם", ")", "15", "(", "שלום", "_"},
        {"שתיים", ")", "12", "(", "אחד"},
        {"x", "=", "15", "2026", "\u200F/", "12", "\u200F/", "15", "'", "2026", "\u200F/", "12", "\u200F/"},
        {"x", "=", "\"", "שלום", "\"", "&", "y"}};
    for (double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        Set_Zoom(zoom);
        std::map<double, std::vector<Drawn>> rows;
        for (const Drawn& d : Replay(page))
            if (d.kind == "print") rows[d.y].push_back(d);
        // (the page's header and footer lines first and last)
        ASSERT_EQ(rows.size(), shown.size() + 2);
        rows.erase(rows.begin());
        rows.erase(std::prev(rows.end()));
        size_t line = 0;
        for (auto& [y, pieces] : rows) {
            std::stable_sort(pieces.begin(), pieces.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
            std::vector<std::string> texts;
            double end = 0;
            for (const Drawn& d : pieces) {
                if (!Vb::Trim(d.text).empty())
                    texts.push_back(Code_Page::Decode(Vb::Trim(d.text)).toStdString());
                EXPECT_GE(d.x, end - 0.05) << Code_Page::Decode(d.text).toStdString();
                Picture->FontName = d.font;
                Picture->FontSize = d.size;
                Picture->FontBold = d.style.find("bold") != std::string::npos;
                Picture->FontItalic = d.style.find("italic") != std::string::npos;
                end = d.x + Picture->TextWidth(d.text);
            }
            EXPECT_EQ(texts, shown[line]) << line;
            ++line;
        }
    }
}

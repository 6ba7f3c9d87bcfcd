// A stored page holding Arabic text (Windows-1256), drawn at 100 and at 50 percent: on every
// line each run of right-to-left words reads right to left in the span the words take, the
// comment's mark, the wrapped comment's continuation mark and the code stay left to right,
// and a line drawn again for a taller word is drawn once.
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

// Wrapped Hebrew comments (Windows-1255) whose lines are stored with the text of the source
// line around them: a comment holding the page's own record marks ("~~", "`"); one that a
// keyword in a taller font lays out twice and that runs on across a page break; one whose
// last line holds numbers alone. Laid out and drawn again from the stored pages, every line
// read right to left goes on where the line before it stopped, on every page.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Code_Page.h"
#include <QRegularExpression>
#include <map>

namespace {

const char* const Words[] = {"אחד", "שניים", "שלושה", "ארבעה", "חמישה", "שישה", "שבעה", "שמונה"};

// The words, numbers and record marks of a text, in reading order.
std::vector<std::string> Tokens(const QString& text)
{
    static const QRegularExpression token("[0-9]+|[\\x{0590}-\\x{05FF}]+|~~|`");
    return Tokens_Of(text, token);
}

class Right_To_Left_Context : public Layout_Fixture {
protected:
    void SetUp() override
    {
        Layout_Fixture::SetUp();
        Code_Page::Set_Active(1255);
    }
    void TearDown() override
    {
        Layout_Fixture::TearDown();
        Code_Page::Set_Active(1252);
    }

    std::vector<std::vector<std::pair<double, QString>>> Drawn_Lines(int page)
    {
        return Drawn_Lines_Of_Page(Picture, page);
    }

    // A line's tokens from left to right.
    static std::vector<std::string> Left_To_Right(std::vector<std::pair<double, QString>> pieces)
    {
        std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (const auto& [x, text] : pieces) {
            std::vector<std::string> t = Tokens(text);
            // (a piece is one run: its own tokens stand right to left when it holds a letter)
            if (text.contains(QRegularExpression("[\\x{0590}-\\x{05FF}]")))
                std::reverse(t.begin(), t.end());
            out.insert(out.end(), t.begin(), t.end());
        }
        return out;
    }

    // The comment's tokens as every page draws them, each line read right to left, from
    // the line that holds the comment's first word; and the lines read so.
    std::vector<std::string> Read_Comment(const std::string& first, std::vector<std::vector<std::string>>* lines = nullptr)
    {
        std::vector<std::string> read;
        bool started = false;
        for (size_t p = 1; p < Listing().PageArray.size(); ++p)
            for (const auto& line : Drawn_Lines(int(p))) {
                std::vector<std::string> t = Left_To_Right(line);
                std::reverse(t.begin(), t.end());
                started = started || std::find(t.begin(), t.end(), first) != t.end();
                if (!started)
                    continue;
                std::erase_if(t, [](const std::string& s) { return s == "End" || s == "Sub"; });
                if (t.empty())
                    continue;
                read.insert(read.end(), t.begin(), t.end());
                if (lines)
                    lines->push_back(Left_To_Right(line));
            }
        return read;
    }

    void Lay_Out_Hebrew(std::vector<std::string> module)
    {
        for (std::string& line : module)
            line = Code_Page::Encode(QString::fromStdString(line));
        Lay_Out(module);
        ASSERT_TRUE(Messages().empty()) << Messages().front();
    }
};

} // namespace

// "~~" ends a stored record and "`" opens its parts: in the text around a wrapped line they
// are stored as its own text is, and the page reads back line by line.
TEST_F(Right_To_Left_Context, RecordMarksInTheCommentStayText)
{
    std::string comment;
    for (int i = 0; i < 60; ++i)
        comment += std::string(i ? " " : "") + (i % 5 == 2 ? "~~ " : i % 5 == 4 ? "` " : "") + Words[i % 8];
    Lay_Out_Hebrew({"Sub T()", "    ' " + comment, "End Sub"});
    ASSERT_EQ(Listing().PageArray.size(), 2u) << All_Pages();
    std::vector<std::vector<std::string>> lines;
    EXPECT_EQ(Joined(Read_Comment(Words[0], &lines)), Joined(Tokens(QString::fromStdString(comment)))) << All_Pages();
    EXPECT_GE(lines.size(), 4u);
}

// The comment after a keyword in a taller bold font is laid out again at that height, and its
// lines run on from page 1 to page 2: the text stored around each line is taken back with
// the line, every line of page 2 still reads right to left, and every word is stored once
// wherever the page breaks inside the line, also inside a laying out again.
TEST_F(Right_To_Left_Context, ALineLaidOutAgainAndAcrossAPageBreakReadsOn)
{
    auto& S = Print_Settings();
    S.Code_Font.Size = 8;
    S.Comment_Font.Size = 14;
    S.Keyword1 = "Ledger";
    S.Keyword1_Font.Name = "Arial";
    S.Keyword1_Font.Size = 11;
    S.Keyword1_Font.Bold = true;
    std::string comment;
    for (int i = 0; i < 40; ++i)
        comment += std::string(i ? " " : "") + Words[i % 8] + "! " + std::to_string(100 + i) + " " +
                   std::to_string(200 + i) + " " + std::to_string(300 + i);
    for (int before = 40; before <= 70; ++before) {
        SCOPED_TRACE(before);
        std::vector<std::string> module = {"Sub T()"};
        for (int i = 0; i < before; ++i)
            module.push_back("    x = " + std::to_string(i));
        module.push_back("    x = Ledger ' " + comment);
        module.push_back("End Sub");
        Lay_Out_Hebrew(module);
        ASSERT_GE(Listing().PageArray.size(), 2u) << All_Pages();
        if (before == 60) {
            ASSERT_GE(Drawn_Lines(2).size(), 2u) << All_Pages();
        }
        EXPECT_EQ(Joined(Read_Comment(Words[0])), Joined(Tokens(QString::fromStdString(comment)))) << All_Pages();
    }
}

// The last line of the comment holds numbers alone; resolved with the text before it, they
// stand right to left, the last number leftmost.
TEST_F(Right_To_Left_Context, TheLastLineOfNumbersStandsRightToLeft)
{
    std::string comment;
    for (int i = 0; i < 30; ++i)
        comment += std::string(i ? " " : "") + Words[i % 8];
    for (int i = 100; i < 140; ++i)
        comment += " " + std::to_string(i);
    Lay_Out_Hebrew({"Sub T()", "' " + comment, "End Sub"});
    std::vector<std::vector<std::string>> lines;
    EXPECT_EQ(Joined(Read_Comment(Words[0], &lines)), Joined(Tokens(QString::fromStdString(comment)))) << All_Pages();
    ASSERT_GE(lines.size(), 2u);
    const std::vector<std::string>& last = lines.back();
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last.front(), "139");
    EXPECT_GT(std::stoi(last[0]), std::stoi(last[1]));
}

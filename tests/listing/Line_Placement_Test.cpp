// Where lines stand whatever lays them out again: a line redrawn for a taller word keeps
// its depth, a redraw never starts another one, and a long word is cut after the last break
// character that fits.
#include "Layout_Fixture.h"
#include "platform/VbStrings.h"
#include "platform/Pdf_Tools.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <sstream>

#include <chrono>

namespace {

class Line_Placement_Test : public Layout_Fixture {
protected:
    // x of the first placement of `text` on the layout picture, and of its last.
    static std::pair<double, double> Placed_X(const std::vector<std::string>& placed, const std::string& text)
    {
        double first = -1, last = -1;
        for (const auto& p : placed) {
            const size_t bar = p.find('|');
            if (Vb::Trim(p.substr(bar + 1)) != text)
                continue;
            const double x = std::stod(p.substr(0, p.find(',')));
            if (first < 0)
                first = x;
            last = x;
        }
        return {first, last};
    }
    // x of the first drawing of `text` when stored page `page` is replayed at the zoom.
    double Replayed_X(int page, double zoom, const std::string& text)
    {
        auto& L = Listing();
        L.Zoom = zoom;
        L.Indent_Unit = 150 * zoom;
        Picture.Set_Size(12240 * zoom, 15840 * zoom);
        Printing::Margins_To_Twips();
        L.Current_Page = page;
        Picture.Calls.clear();
        std::string copy = L.PageArray.at(page);
        Printing::Feed_PageArray(copy);
        for (const auto& c : Picture.Calls) {
            if (c.rfind("print ", 0) != 0)
                continue;
            const size_t bar = c.find('|');
            if (Vb::Trim(c.substr(bar + 1)) == text)
                return std::stod(c.substr(6, c.find(',') - 6)) / zoom;
        }
        ADD_FAILURE() << text << " not drawn at " << zoom;
        return -1;
    }
};

// A line laid out again for a taller word stands where it stood before: a single-line If
// (opened and closed on its line), a closing line and a body line, in the layout and in the
// replays at 100 and 50 percent.
TEST_F(Line_Placement_Test, ALineRedrawnForATallerWordKeepsItsDepth)
{
    auto& S = Print_Settings();
    S.Keyword1 = "Then";
    S.Keyword1_Font = S.Code_Font;
    S.Keyword1_Font.Size = 16;
    S.Keyword2 = "Ledger";
    S.Keyword2_Font = S.Code_Font;
    S.Keyword2_Font.Size = 18;
    Lay_Out({"Sub A()", "Do", "If a > 0 Then b = 1", "c = 2", "Loop Ledger", "d = 3", "End Sub"});
    EXPECT_TRUE(Messages().empty());
    const double lm = Listing().Left_Margin_Twips, step = 300;
    struct Case {
        const char* first;
        double x;
    };
    const auto placed = Placed();
    // "If" is one level inside the Do, counted itself; "Loop" closes the Do.
    for (const Case& c : {Case{"If", lm + 2 * step}, Case{"c", lm + 2 * step}, Case{"Loop", lm + step},
                          Case{"d", lm}}) {
        SCOPED_TRACE(c.first);
        const auto [first, last] = Placed_X(placed, c.first);
        EXPECT_NEAR(first, c.x, 0.5);
        EXPECT_NEAR(last, c.x, 0.5); // laid out again at the same place
        for (double zoom : {1.0, 0.5})
            EXPECT_NEAR(Replayed_X(1, zoom, c.first), c.x, 1.0) << zoom;
    }
    // On paper: the same steps from the margin (the page printed to PDF and read back).
    QTemporaryDir dir;
    const std::string pdf = dir.path().toStdString() + "/depth.pdf";
    auto& L = Listing();
    L.Zoom = 1;
    L.Indent_Unit = 150;
    Picture.Set_Size(12240, 15840);
    Reset_Printer();
    Printer().Use_Pdf(pdf);
    Printing::Margins_To_Twips();
    L.To_Printer = -1;
    L.Current_Page = 1;
    std::string copy = L.PageArray.at(1);
    Printing::Feed_PageArray(copy);
    Printer().EndDoc();
    L.To_Printer = 0;
    const QString words = Pdf_Tools::Run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    std::map<std::string, double> paperX; // twips, first word of each text
    const QRegularExpression word("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (auto it = word.globalMatch(words); it.hasNext();) {
        const auto m = it.next();
        paperX.emplace(m.captured(2).toStdString(), m.captured(1).toDouble() * 20);
    }
    Reset_Printer();
    ASSERT_TRUE(paperX.count("If") && paperX.count("c") && paperX.count("Loop") && paperX.count("d")) << words.toStdString();
    EXPECT_NEAR(paperX["If"] - paperX["d"], 2 * step, 20);
    EXPECT_NEAR(paperX["c"] - paperX["d"], 2 * step, 20);
    EXPECT_NEAR(paperX["Loop"] - paperX["d"], step, 20);
}

// The line that finds a continued If single-line stands where the drawn page puts it: the
// If line is marked "$^" and the page takes the If off there.
TEST_F(Line_Placement_Test, ALineThatClosesAPendingIfStandsWhereThePageDrawsIt)
{
    Lay_Out({"Sub A()", "Do", "If a Then c = _", "    d + e", "If a And _", "    b Then f = 1", "x = 1", "Loop",
             "If g Then h = _", "    k", "End Sub"});
    EXPECT_TRUE(Messages().empty());
    const auto placed = Placed();
    const double lm = Listing().Left_Margin_Twips, step = 300;
    struct Case {
        const char* first;
        double x;
    };
    for (const Case& c : {Case{"If", lm + 2 * step}, Case{"d", lm + 2 * step}, Case{"b", lm + 2 * step},
                          Case{"x", lm + 2 * step}, Case{"k", lm}}) {
        SCOPED_TRACE(c.first);
        const auto [first, last] = Placed_X(placed, c.first);
        EXPECT_NEAR(first, c.x, 0.5);
        for (double zoom : {1.0, 0.5})
            EXPECT_NEAR(Replayed_X(1, zoom, c.first), c.x, 1.0) << zoom;
    }
}

// A word taller than the page on a line whose keyword font was never set: laid out once,
// never again and again. The layout ends, and the line's words are on the stored pages.
TEST_F(Line_Placement_Test, ALineTallerThanThePageIsPlacedOnce)
{
    auto& S = Print_Settings();
    S.Code_Font.Size = 72;
    S.Comment_Font.Size = 500;
    S.Keyword1 = "1";
    S.Keyword1_Font = S.Comment_Font; // a keyword font never set takes the comment font
    const auto start = std::chrono::steady_clock::now();
    Lay_Out({"Sub Gauge()", "    Gauges.SetLevel 1", "    ' a note in a font taller than the page", "x = 2",
             "End Sub"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    std::string all;
    for (size_t i = 1; i < Listing().PageArray.size(); ++i)
        all += Listing().PageArray[i];
    EXPECT_TRUE(Messages().empty());
    // the call's name broken after its full stop, the tall keyword on its own output line
    EXPECT_NE(all.find("Gauges. _ ~~SetLevel  ~~1~~"), std::string::npos) << all;
    EXPECT_NE(all.find("x = 2"), std::string::npos) << all;
    // a line of words on one page: the line with the tall word, and not page after page of it
    size_t lines = 0;
    for (size_t at = all.find("SetLevel"); at != std::string::npos; at = all.find("SetLevel", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << all;
    // replaying every page ends as well
    for (size_t i = 1; i < Listing().PageArray.size(); ++i) {
        Listing().Current_Page = static_cast<int>(i);
        std::string copy = Listing().PageArray[i];
        Printing::Feed_PageArray(copy);
    }
}

// A long word is cut after the last break character at which the piece, with " _", still
// fits: one case per break character, with a nearer one before it and a farther one that
// does not fit.
TEST_F(Line_Placement_Test, ALongWordIsCutAfterTheLastBreakThatFits)
{
    for (char c : {',', '(', '.', ')'}) {
        SCOPED_TRACE(std::string(1, c));
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        const std::string a(20, 'a'), b(40, 'b'), tail(300, 'z');
        const std::string word = a + c + b + c + tail + c + "end";
        Lay_Out({"x = " + word}, std::string("M") + std::to_string(int(c)) + ".bas");
        const auto lines = Lines_Of(Listing().PageArray.at(1));
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], "x = _");
        // the first piece (the word keeps its blank): up to and including the second break
        // character
        EXPECT_EQ(lines[1], " " + a + c + b + c + " _ ");
        // then pieces of the run without a break, each cut at the limit, and the rest
        std::string joined = " " + a + c + b + c;
        size_t i = 2;
        for (; i < lines.size() && lines[i].size() > 3 && lines[i].ends_with(" _ "); ++i)
            joined += lines[i].substr(0, lines[i].size() - 3);
        ASSERT_EQ(i + 1, lines.size());
        joined += lines[i].substr(0, lines[i].size() - 1); // the last part ends with a blank
        EXPECT_EQ(joined, " " + word);
    }
}

// A word of 20,000 characters, break characters now and then: every character is on the
// stored pages once, in order.
TEST_F(Line_Placement_Test, AVeryLongWordLosesNoCharacter)
{
    std::string word;
    for (int i = 0; word.size() < 20000; ++i) {
        word += std::string(3 + (i * 37) % 150, static_cast<char>('a' + i % 26));
        word += ".,()"[i % 4];
    }
    Lay_Out({word});
    std::string joined;
    size_t pieces = 0;
    for (size_t p = 1; p < Listing().PageArray.size(); ++p) {
        for (const auto& line : Lines_Of(Listing().PageArray[p])) {
            ++pieces;
            if (line.ends_with(" _ "))
                joined += line.substr(0, line.size() - 3);
            else
                joined += line.substr(0, line.size() - 2); // the last part: two blanks
        }
    }
    EXPECT_EQ(joined, word);
    EXPECT_GT(pieces, 100u);
}

// Apostrophes and keywords inside string literals are text: an SQL string with quoted values,
// a message naming a Function or asking for a Return, drawn whole in the code font; a comment
// after the string still is one.
TEST_F(Line_Placement_Test, KeywordsAndApostrophesInsideStringsAreText)
{
    Lay_Out({"Sub Query()", "sSQL = \"SELECT * FROM Users WHERE Status = 'A'  AND  Kind = 'B'\" ' the  users",
             "MsgBox \"Please Return the form to the Function desk\"", "x = 1", "End Sub"});
    ASSERT_EQ(Listing().Run_Failed, 0);
    std::map<std::string, std::string> style; // word -> style
    for (const auto& p : Placed()) {
        const size_t bar = p.find('|');
        std::istringstream head(p.substr(0, bar));
        std::string xy, font, size, st;
        head >> xy >> font >> size >> st;
        style[Vb::Trim(p.substr(bar + 1))] = st;
    }
    for (const char* text : {"'A'", "AND", "'B'\"", "Return", "Function", "desk\"", "x"})
        EXPECT_EQ(style[text], "regular") << text;
    EXPECT_EQ(style["'"], "italic");
    EXPECT_EQ(style["users"], "italic");
    // the string's blanks are kept as they are; the comment's are widened
    EXPECT_NE(Listing().PageArray.at(1).find("'A'  AND  Kind"), std::string::npos) << Listing().PageArray.at(1);
}

} // namespace

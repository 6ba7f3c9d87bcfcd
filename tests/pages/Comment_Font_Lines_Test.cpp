// Comments in a font unlike the code font (the sample project's settings with record 10
// changed): a wrapped comment whose later line holds a lone double quote, comment lines
// after a string literal broken over lines, and pages of lines whose trailing comments wrap.
// Each case is laid out on the recording picture, every stored page is drawn again at 100
// percent and printed through the CUPS test queue, and
// - every word that only a comment holds is drawn in the comment font and colour on the
//   preview, and is as wide on paper as that font makes it;
// - every word stands inside the page's side margins and above its footer rule, on the
//   preview and on paper;
// - each line is printed once, and the paper has as many sheets as the preview has pages.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Files.h"
#include "platform/Pdf_Tools.h"
#include <map>

namespace {

using Word_Box = Pdf_Tools::Pdf_Word;

const std::string Dejavu_14 = "\"DejaVu Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255";
const std::string Arial_8 = "\"Arial\",8,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255";

struct Comment_Case {
    const char* name;
    std::string comment_font;                       // settings record 10
    std::vector<std::string> module;                // after its Attribute line
    std::vector<std::string> comment_words;         // words that only comments hold
    std::map<std::string, int> counts;              // words and how often the paper shows them
    int paper = 1;                                  // 1 letter, 9 A4
    int pages = 0;                                  // the pages laid out, when checked
    const char* opens = nullptr;                    // a page opens with a stored line that begins so
};

void PrintTo(const Comment_Case& c, std::ostream* os) { *os << c.name; }

std::string Times(const std::string& text, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += text;
    return s;
}

// A comment of thirty words whose later line holds the closing one of its two double quotes.
const std::string Quoted_Words = "say \"hello" + Times(" word", 30) + " world\" ok";

const std::vector<std::string> Old_Code_Comments = {"    'second comment", "    'For i = 1 To 10 ... old loop",
                                                    "    'Do While x > 0", "    'If a Then"};
const std::vector<std::string> Old_Code_Words = {"\"hello", "word", "world\"", "ok", "'second",
                                                 "comment",  "'For", "To", "10", "...", "old", "loop",
                                                 "'Do", "While", ">", "'If", "a", "Then"};

// `n` lines "Debug.Print x1; "abc" ' abcdef ..." whose 22-word comment wraps.
Comment_Case Wrapped_Trailing_Comments(const char* name, int n, int pages)
{
    Comment_Case c{name, Arial_8, {"Sub A()"}, {"abcdef"}, {{"abcdef", 22 * n}}, 9, pages};
    for (int i = 1; i <= n; ++i) {
        c.module.push_back("    Debug.Print x" + std::to_string(i) + "; \"abc\" '" + Times(" abcdef", 22));
        c.counts["x" + std::to_string(i) + ";"] = 1;
    }
    c.module.push_back("End Sub");
    return c;
}

const std::vector<Comment_Case> Cases = {
    {"comment lines after a wrapped comment with a lone quote on its later line",
     Dejavu_14,
     Join({{"Private Sub T()", "    x = 0", "    '" + Quoted_Words}, Old_Code_Comments, {"    y = 1", "End Sub"}}),
     Join({Old_Code_Words, {"'say"}}),
     {{"'Do", 1}, {"'If", 1}, {"loop", 1}, {"world\"", 1}}},
    {"the same after a wrapped Rem and a wrapped trailing comment",
     Dejavu_14,
     Join({{"Private Sub T()", "    x = 0", "    Rem " + Quoted_Words, "    z = 0 ' " + Quoted_Words},
           Old_Code_Comments,
           {"    y = 1", "End Sub"}}),
     Join({Old_Code_Words, {"Rem", "say"}}),
     {{"'Do", 1}, {"'If", 1}, {"world\"", 2}}},
    {"a comment line after a long literal broken in two",
     Arial_8,
     {"Sub A()", "    s = \"" + Times("x", 150) + "\"", "    ' abc" + Times(" abcdef", 30), "End Sub"},
     {"abc", "abcdef"},
     {{"abc", 1}, {"abcdef", 30}}},
    {"a Rem line after a long literal broken in two",
     Arial_8,
     {"Sub A()", "    s = \"" + Times("x", 150) + "\"", "    Rem abc" + Times(" abcdef", 30), "End Sub"},
     {"Rem", "abc", "abcdef"},
     {{"abc", 1}, {"abcdef", 30}}},
    {"a comment line after a long literal broken in four",
     Arial_8,
     {"Sub A()", "    s = \"" + Times("x", 360) + "\" & t", "    ' abc" + Times(" abcdef", 30), "End Sub"},
     {"abc", "abcdef"},
     {{"abc", 1}, {"abcdef", 30}}},
    {"a literal's last piece with a trailing comment opening a page",
     Arial_8,
     Join({{"Sub A()"}, Repeat("    x = #", 57),
           {"    s = \"" + Times("x", 300) + "\" & t ' trailing remark", "    ' abc" + Times(" abcdef", 30), "End Sub"}}),
     {"trailing", "remark", "abc", "abcdef"},
     {{"remark", 1}, {"abc", 1}, {"abcdef", 30}},
     1,
     2,
     "$\" xxxxxxxxxx"},
    Wrapped_Trailing_Comments("39 lines whose trailing comments wrap", 39, 2),
    Wrapped_Trailing_Comments("45 lines whose trailing comments wrap", 45, 2),
    Wrapped_Trailing_Comments("90 lines whose trailing comments wrap", 90, 0),
};

// A text drawn on the preview, split at blanks: each word with its place, font and colour.
struct Drawn_Word {
    std::string text, font;
    double size = 0;
    long color = 0;
    double x = 0, x2 = 0, y = 0, y2 = 0;
};

class Comment_Font_Lines_Test : public Printed_Layout_Fixture, public ::testing::WithParamInterface<Comment_Case> {
protected:
    // The words of stored page `page` drawn again at 100 percent, without its header and
    // footer; `rule` is the footer rule's place.
    std::vector<Drawn_Word> Drawn_Page(int page, double& rule)
    {
        Draw_Stored_Page(Picture, page);
        std::vector<Drawn> texts;
        for (const std::string& call : Picture.Calls)
            if (call.rfind("print ", 0) == 0)
                texts.push_back(Parse_Call(call));
        rule = -1;
        if (texts.size() < 2) {
            ADD_FAILURE() << "page " << page << " draws no header and footer";
            return {};
        }
        // The footer is drawn last, 10 twips below its rule; the header first.
        rule = texts.back().y - 10;
        const double header = texts.front().y, footer = texts.back().y;
        Picture_Surface measure;
        std::vector<Drawn_Word> words;
        for (const Drawn& d : texts) {
            if (d.y == header || d.y == footer)
                continue;
            measure.FontName = d.font;
            measure.FontSize = d.size;
            measure.FontBold = d.style.find("bold") != std::string::npos;
            measure.FontItalic = d.style.find("italic") != std::string::npos;
            const double height = measure.TextHeight("W");
            size_t at = 0;
            while ((at = d.text.find_first_not_of(" \n", at)) != std::string::npos) {
                const size_t end = std::min(d.text.find_first_of(" \n", at), d.text.size());
                Drawn_Word w{d.text.substr(at, end - at), d.font, d.size, d.color};
                w.x = d.x + measure.TextWidth(d.text.substr(0, at));
                w.x2 = d.x + measure.TextWidth(d.text.substr(0, end));
                w.y = d.y;
                w.y2 = d.y + height;
                if (w.text != "_")
                    words.push_back(w);
                at = end;
            }
        }
        return words;
    }
};

std::string Describe(const Drawn_Word& w)
{
    return "\"" + w.text + "\" " + w.font + " " + std::to_string(w.size) + " colour " + std::to_string(w.color) +
           " at " + std::to_string(w.x) + "-" + std::to_string(w.x2) + "," + std::to_string(w.y) + "-" +
           std::to_string(w.y2);
}

std::string Describe(const Word_Box& w)
{
    return "\"" + w.text.toStdString() + "\" " + std::to_string(w.x) + "-" + std::to_string(w.x2) + "," +
           std::to_string(w.y) + "-" + std::to_string(w.y2);
}

TEST_P(Comment_Font_Lines_Test, CommentsInTheirFontInsideTheMarginsAndAboveTheFooter)
{
    const Comment_Case& c = GetParam();
    Load_Sample_Settings({{10, c.comment_font}});
    ASSERT_FALSE(HasFatalFailure());
    const Font_Setting comment = Print_Settings().Comment_Font;
    ASSERT_NE(comment.Name + std::to_string(comment.Size),
              Print_Settings().Code_Font.Name + std::to_string(Print_Settings().Code_Font.Size));
    Paper(c.paper, false);
    std::vector<std::string> lines = {"Attribute VB_Name = \"m0\""};
    lines.insert(lines.end(), c.module.begin(), c.module.end());
    Add_Read_File("m0.bas", lines);
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    if (c.pages > 0) {
        EXPECT_EQ(pages, c.pages);
    }
    bool opened = false;
    const std::string stored = Stored_Pages(c.opens, opened);
    SCOPED_TRACE(stored);
    if (c.opens) {
        EXPECT_TRUE(opened) << "no page opens with " << c.opens;
    }

    // The preview at 100 percent.
    L.Zoom = 1;
    L.Indent_Unit = 150;
    L.To_Printer = 0;
    Printing::Margins_To_Twips();
    const double left = L.Left_Margin_Twips, right = Picture.ScaleWidth() - L.Right_Margin_Twips;
    std::string report;
    std::map<std::string, int> inComment;
    for (int p = 1; p <= pages; ++p) {
        double rule = 0;
        for (const Drawn_Word& w : Drawn_Page(p, rule)) {
            const std::string at = "page " + std::to_string(p) + " " + Describe(w);
            if (std::find(c.comment_words.begin(), c.comment_words.end(), w.text) != c.comment_words.end()) {
                ++inComment[w.text];
                if (w.font != comment.Name || w.size != comment.Size || w.color != comment.Color)
                    report += at + ": not in the comment font\n";
            }
            if (w.x < left - 1 || w.x2 > right + 1)
                report += at + ": outside the margins " + std::to_string(left) + "-" + std::to_string(right) + "\n";
            if (w.y2 > rule + 1)
                report += at + ": below the footer rule " + std::to_string(rule) + "\n";
        }
    }
    for (const std::string& w : c.comment_words)
        EXPECT_GT(inComment[w], 0) << w << " is not drawn";
    EXPECT_EQ(report, "");

    // On paper, through the test queue.
    pdf = Print_Listing_To_Queue(c.paper, false);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    EXPECT_EQ(Pdf_Tools::Pages(pdf), pages);
    const std::map<int, std::vector<Word_Box>> printed = Pdf_Tools::Words(pdf);
    Picture_Surface measure;
    measure.FontName = comment.Name;
    measure.FontSize = comment.Size;
    std::map<std::string, int> counts;
    report.clear();
    for (const auto& [sheet, words] : printed) {
        // The footer is the sheet's lowest line; its rule stands half a point above it.
        double footer = -1;
        for (const Word_Box& w : words)
            if (w.text == "Page")
                footer = std::max(footer, w.y);
        ASSERT_GT(footer, 0) << "sheet " << sheet << " has no footer";
        const double rule = footer - 0.5;
        for (const Word_Box& w : words) {
            if (std::fabs(w.y - footer) < 0.5)
                continue;
            const std::string text = w.text.toStdString();
            const std::string at = "sheet " + std::to_string(sheet) + " " + Describe(w);
            ++counts[text];
            if (std::find(c.comment_words.begin(), c.comment_words.end(), text) != c.comment_words.end() &&
                std::fabs((w.x2 - w.x) - measure.TextWidth(text) / 20) > 0.5)
                report += at + ": not as wide as the comment font makes it, " +
                          std::to_string(measure.TextWidth(text) / 20) + "\n";
            if (w.x < left / 20 - 0.5 || w.x2 > right / 20 + 0.5)
                report += at + ": outside the margins\n";
            if (w.y2 > rule + 0.2)
                report += at + ": on or below the footer rule " + std::to_string(rule) + "\n";
        }
    }
    EXPECT_EQ(report, "");
    for (const auto& [word, n] : c.counts)
        EXPECT_EQ(counts[word], n) << word;
}

INSTANTIATE_TEST_SUITE_P(Cases, Comment_Font_Lines_Test, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Comment_Case>& info) { return Test_Name_Of(info.param.name); });

} // namespace

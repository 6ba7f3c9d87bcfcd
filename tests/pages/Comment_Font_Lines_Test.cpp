// Comments in a font unlike the code font (the sample project's settings with record 10
// changed, and with it the code font, the margins and the orientation in some cases): a
// wrapped comment whose later line holds a lone double quote, comment lines after a string
// literal broken over lines, pages of lines whose trailing comments wrap, a wrapped trailing
// comment in a taller font at the end of a page, and wrapped trailing comments at several
// depths, after literals broken over lines and in Korean. Each case is laid out on the
// recording picture, every stored page is drawn again at 100 percent and printed through
// the CUPS test queue, and
// - every word that only a comment holds is drawn in the comment font and colour on the
//   preview, and is as wide on paper as that font makes it;
// - every word, and every " _" that ends a wrapped line, stands inside the page's side
//   margins and above its footer rule, on the preview and on paper;
// - each line is printed once, and the paper has as many sheets as the preview has pages.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Code_Page.h"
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
    std::vector<std::pair<int, std::string>> records = {}; // further settings records
    bool landscape = false;
    int code_page = 1252;                           // the module's text, and the words, are UTF-8
    std::vector<std::vector<std::string>> more = {}; // further modules, each from a new page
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

std::string Font_Record(const char* face, int size, long color)
{
    return "\"" + std::string(face) + "\"," + std::to_string(size) + ",#FALSE#,#FALSE#,#FALSE#,#FALSE#," +
           std::to_string(color);
}

// Margins of 13.72, 18.29, 11.43 and 19 millimetres, A4, portrait or landscape.
std::string Page_Record(bool landscape)
{
    return std::string(landscape ? "0,-1" : "-1,0") + ",-1,0,-1,0,-1,0,0,-1,13.72,18.29,11.43,19";
}

// A procedure of `filler` statements and a statement whose literal and trailing comment
// both wrap, as the module's first page ends; one module for each count of statements.
Comment_Case Tall_Comment_At_Page_End(const char* name, int codeSize, int commentSize, int from, int to)
{
    Comment_Case c{name, Font_Record("Liberation Mono", commentSize, 255), {}, {"lorem", "ipsum", "dolor"}, {}, 1};
    c.records = {{9, Font_Record("Liberation Mono", codeSize, 1)}};
    c.opens = "^^";
    const int modules = to - from + 1;
    c.counts = {{"lorem", 12 * modules}, {"ipsum", 12 * modules}, {"dolor", 12 * modules},
                {"def", 11 * modules},   {"def\"", modules},     {"Foo()", modules}};
    for (int n = from; n <= to; ++n) {
        std::vector<std::string> m = Join({{"Option Explicit", "Public Sub Foo()"}, Repeat("    x = x + #", n),
                                           {"    s = \"abc def" + Times(" abc def", 11) + "\" ' lorem ipsum dolor" +
                                                Times(" lorem ipsum dolor", 11),
                                            "    x = 1", "End Sub"}});
        if (n == from)
            c.module = m;
        else
            c.more.push_back(m);
    }
    return c;
}

const std::vector<std::string> Latin_Remarks = {"lorem", "ipsum", "dolor", "sit",    "amet",   "consectetur",
                                                "adipiscing", "elit", "sed", "eiusmod", "tempor", "incididunt"};
const std::vector<std::string> Korean_Remarks = {"가나다라", "마바사", "아자차카타", "파하거너", "더러머버서",
                                                 "어저처커", "터퍼허",   "고노도로모", "보소오조", "초코토포호"};

// Statements at six depths of structures, each assigning a literal one step longer than the
// one before and followed by a comment that wraps: at some the comment's first word is
// carried to the next output line, at others it follows the last part of a literal broken
// over lines.
Comment_Case Comments_At_Depths(const char* name, bool landscape, int codePage, const std::string& codeFont,
                                const std::string& commentFont, int step)
{
    const bool korean = codePage == 949;
    const std::vector<std::string>& remarks = korean ? Korean_Remarks : Latin_Remarks;
    Comment_Case c{name, commentFont, {"Sub A()"}, remarks, {}, 9};
    c.records = {{9, codeFont}, {19, Page_Record(landscape)}};
    c.landscape = landscape;
    c.code_page = codePage;
    const std::vector<std::pair<std::string, std::string>> structures = {
        {"If a Then", "End If"}, {"With Me", "End With"},       {"Do", "Loop"},
        {"For i = 1 To 2", "Next i"}, {"If b Then", "End If"}, {"With X", "End With"}};
    std::string indent = "    ";
    size_t k = 0;
    for (const auto& [open, close] : structures) {
        for (int n = 0; n < 90; n += step) {
            std::string comment;
            for (int w = 0; w < 18; ++w)
                comment += " " + remarks[(k++ * 7) % remarks.size()];
            c.module.push_back(indent + "x = \"" + Times(korean ? "가" : "a", n) + "\" '" + comment);
        }
        c.module.push_back(indent + open);
        indent += "    ";
    }
    for (auto s = structures.rbegin(); s != structures.rend(); ++s) {
        indent.resize(indent.size() - 4);
        c.module.push_back(indent + s->second);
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
    Tall_Comment_At_Page_End("a wrapped comment of 14 points after code of 10 at a page end", 10, 14, 53, 58),
    Tall_Comment_At_Page_End("a wrapped comment of 13 points after code of 10 at a page end", 10, 13, 53, 58),
    Tall_Comment_At_Page_End("a wrapped comment of 15 points after code of 10 at a page end", 10, 15, 53, 58),
    Tall_Comment_At_Page_End("a wrapped comment of 13 points after code of 9 at a page end", 9, 13, 60, 66),
    Tall_Comment_At_Page_End("a wrapped comment of 15 points after code of 9 at a page end", 9, 15, 60, 66),
    {"a Korean comment deep in a procedure, its first word carried to the next line",
     Font_Record("DejaVu Sans Mono", 10, 255),
     {"Sub A()", "    With Me", "        If x = 9 Then",
      "            \xEB\x84\xA1 = \"\xE6\x91\xA9\xEA\xB1\x95\xE5\xAE\x87\xEB\xAF\x92\xEB\xAA\xB5\xEB\xAB\x96\xEB\xAC\x81\xE5\x8E\xA6\xE7\xB6\xBE"
      "\xE5\xB0\xBB\xE7\xB1\x83\xEF\xA6\x9C\xEC\x8F\xA5\xE5\xA2\x9E\xE6\x93\xBE\xE9\x80\xA2\xE7\xB8\xBE\xE6\x8B\x87\xEC\x96\x96\xEC\x9C\x8C\xEC\x86\xB3"
      "\xEC\xA5\x8D\xED\x83\x8F\xEC\xAF\x8C\xE5\xB0\x8F\xE7\xB8\x8A\xE5\xAD\xA9\xEC\x8B\xBC\xE5\xB8\x91\xE5\xB0\xBF\xEC\xAA\x8F\xEC\xB2\x9A\xEC\xB9\x99"
      "\xE6\x9A\x90\xED\x93\xBF\xEB\xB0\xAB\xEC\x9D\x87\xE5\xB8\xBD\xE5\xBF\xBF\xEC\xAE\xBB\xD1\x82\xEF\xBC\xB2\xE8\xB3\x82\xEC\xBD\xB2\xEC\x95\xB6"
      "\xE6\x95\x8F\xEA\xB5\xB5\xED\x86\x95\xEC\xB8\x86\xE9\xA0\x8C\xEC\x92\x9C\xED\x97\x9F\xED\x90\x85\xEA\xBE\xB5\xE5\x8C\x99\xED\x96\x91\xED\x8A\x89"
      "\xEB\xA2\x97\xE8\x90\xAC\xED\x90\xB0\xE6\x93\x94\xEB\xAE\xB6\xE8\x93\x80\xEB\xBF\xB0\xEB\x93\x8F\xEF\xA7\x9E\xEC\xB2\xA8 \xEB\x96\xB7"
      "\xEB\x8F\x86\xEC\xAA\xB7\xEC\xAA\x98\xE6\xAF\x96\xEA\xBD\xA4\xEC\x95\x8C\xEC\xA7\xA9\xEC\xBA\xAC"
      "7254 48841"
      ":\xED\x8C\x8E\" ' (\xEB\x86\xAB) \xEC\x93\x9F\xEB\x97\x8A\xE7\xB5\x82 41072.\xE6\x9A\x96\xEB\x8F\xBA"
      "\xE7\x88\xAA\xED\x93\xBB\xEC\x8D\x8E\xEB\xAA\x8F\xEA\xB9\xA2\xEB\x91\xB9 <\xEC\x81\x90> \xE8\xB9\x84\xE6\x8C\x89\xEA\xB6\xA7"
      "\xED\x89\x81\xEB\xBF\xBC\xEB\xB7\xB7\xEB\x94\x8A\xE7\xB2\xA5 \xEB\xAD\xA5\xEC\xAB\xA5\xEC\xB8\x84 \xE5\x82\x99\xED\x93\xB5\xEB\xA1\xB7"
      "\xEF\xA5\x93\xEB\x95\x87\xE8\xAE\x96\xE9\x8B\x8C\xE8\xB5\xB0 \xEC\xA5\x8F 58-977",
      "        End If", "    End With", "End Sub"},
     {"58-977", "<\xEC\x81\x90>", "\xEC\xA5\x8F"},
     {{"58-977", 1}},
     9,
     0,
     nullptr,
     {{9, Font_Record("Amiri", 13, 1)}, {19, "0,-1,-1,0,-1,0,-1,0,0,-1,13.72,18.29,11.43,19"}},
     true,
     949},
    Comments_At_Depths("comments at six depths after literals on a landscape sheet", true, 1252,
                       Font_Record("Amiri", 13, 1), Font_Record("DejaVu Sans Mono", 10, 255), 3),
    Comments_At_Depths("comments at six depths after literals on a portrait page", false, 1252,
                       Font_Record("Liberation Mono", 10, 1), Font_Record("Liberation Mono", 14, 255), 3),
    Comments_At_Depths("Korean comments at six depths after literals on a portrait page", false, 949,
                       Font_Record("Amiri", 13, 1), Font_Record("DejaVu Sans Mono", 10, 255), 5),
    Comments_At_Depths("Korean comments at six depths after literals on a landscape sheet", true, 949,
                       Font_Record("Arial", 12, 1), Font_Record("DejaVu Sans Mono", 12, 255), 5),
};

class Comment_Font_Lines_Test : public Printed_Layout_Fixture, public ::testing::WithParamInterface<Comment_Case> {};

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
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Code_Page::Set_Active(c.code_page);
    std::vector<std::pair<int, std::string>> records = {{10, c.comment_font}};
    records.insert(records.end(), c.records.begin(), c.records.end());
    Load_Sample_Settings(records);
    ASSERT_FALSE(HasFatalFailure());
    auto& S = Print_Settings();
    if (!c.more.empty()) {
        S.File_Sep_Page = -1;
        S.File_Sep_Line = 0;
        S.File_Sep_No_Sep = 0;
    }
    const Font_Setting comment = S.Comment_Font;
    ASSERT_NE(comment.Name + std::to_string(comment.Size), S.Code_Font.Name + std::to_string(S.Code_Font.Size));
    Paper(c.paper, c.landscape);
    for (size_t m = 0; m <= c.more.size(); ++m) {
        const std::vector<std::string>& module = m == 0 ? c.module : c.more[m - 1];
        std::vector<std::string> lines = {"Attribute VB_Name = \"m" + std::to_string(m) + "\""};
        for (const std::string& line : module)
            lines.push_back(Code_Page::Encode(QString::fromStdString(line)));
        Add_Read_File("m" + std::to_string(m) + ".bas", lines);
    }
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
    // The side margins of a page: in landscape odd pages take the sheet's left half, even
    // pages its right half.
    auto left_of = [&](bool rightHalf) { return L.Left_Margin_Twips + (rightHalf ? L.Right_Half_X : 0); };
    auto right_of = [&](bool rightHalf) {
        return !c.landscape ? Picture.ScaleWidth() - L.Right_Margin_Twips
                            : (rightHalf ? L.Right_Half_Limit : L.Left_Half_Limit);
    };
    std::string report;
    std::map<std::string, int> inComment;
    for (int p = 1; p <= pages; ++p) {
        double rule = 0;
        const bool rightHalf = c.landscape && p % 2 == 0;
        const double left = left_of(rightHalf), right = right_of(rightHalf);
        for (Drawn_Word& w : Drawn_Words_Of_Page(Picture, p, rule)) {
            w.text = Code_Page::Decode(w.text).toStdString();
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

    // On paper, through the test queue: the continuation marks " _" too.
    pdf = Print_Listing_To_Queue(c.paper, c.landscape);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    EXPECT_EQ(Pdf_Tools::Pages(pdf), c.landscape ? (pages + 1) / 2 : pages);
    // The queue turns a landscape sheet on its side: a line then runs up the page.
    const QRegularExpressionMatch size =
        QRegularExpression("Page size: *([0-9.]+) x ([0-9.]+)").match(Pdf_Tools::Run("pdfinfo", {QString::fromStdString(pdf)}));
    ASSERT_TRUE(size.hasMatch());
    const double sheetWidth = size.captured(1).toDouble(), sheetHeight = size.captured(2).toDouble();
    const bool turned = c.landscape && sheetHeight > sheetWidth;
    std::map<int, std::vector<Word_Box>> printed = Pdf_Tools::Words(pdf);
    Picture_Surface measure;
    measure.FontName = comment.Name;
    measure.FontSize = comment.Size;
    std::map<std::string, int> counts;
    report.clear();
    for (auto& [sheet, words] : printed) {
        if (turned)
            for (Word_Box& w : words)
                w = Word_Box{w.text, sheetHeight - w.y2, w.x, sheetHeight - w.y, w.x2};
        // The footer is the sheet's lowest line; its rule stands half a point above it.
        double footer = -1;
        for (const Word_Box& w : words)
            if (w.text == "Page")
                footer = std::max(footer, w.y);
        ASSERT_GT(footer, 0) << "sheet " << sheet << " has no footer";
        const double rule = footer - 0.5;
        const double middle = c.landscape ? std::max(sheetWidth, sheetHeight) / 2 : 1e9;
        for (const Word_Box& w : words) {
            if (std::fabs(w.y - footer) < 0.5)
                continue;
            const std::string text = w.text.toStdString();
            const std::string at = "sheet " + std::to_string(sheet) + " " + Describe(w);
            ++counts[text];
            if (std::find(c.comment_words.begin(), c.comment_words.end(), text) != c.comment_words.end()) {
                const double width = measure.TextWidth(Code_Page::Encode(w.text)) / 20;
                if (std::fabs((w.x2 - w.x) - width) > 0.5)
                    report += at + ": not as wide as the comment font makes it, " + std::to_string(width) + "\n";
            }
            const bool rightHalf = w.x >= middle;
            const double left = left_of(rightHalf) / 20, right = right_of(rightHalf) / 20;
            if (w.x < left - 0.5 || w.x2 > right + 0.5)
                report += at + ": outside the margins " + std::to_string(left) + "-" + std::to_string(right) + "\n";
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

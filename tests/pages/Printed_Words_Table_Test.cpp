// Listings whose fonts, sizes or lines are unlike the sample's, each laid out, drawn again
// on the recording picture at 100 percent and printed through the CUPS test queue: a line
// wrapped at a page break with a keyword in a small font, code and comments at 10.5 points,
// a comment deep in structures in a font wider than the code's, a declaration whose default
// value is one long word, and comments of one long run of Japanese or Thai without a blank;
// and comments: user keywords inside them (in fonts taller and smaller than the comment's,
// at a page break, inside structures), comments indented far in the source. Besides,
// procedures of If blocks, comments and a wrapped call, generated in many fonts and sizes
// (keywords in comments, comments taller and shorter than the code), each line of theirs
// standing at the footer in one listing or another. Every face named is installed.
// On the preview and on paper
// - every word (or every piece of a word too long for a line) is printed as often as the
//   source holds it, in order, and each piece in the font of its line's kind (a user keyword
//   in its own);
// - every word and every " _" stands inside the page's side margins and above its footer
//   rule;
// - a comment's lines hold as many of its words as fit at its indent.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/Pdf_Tools.h"
#include <QFontDatabase>
#include <map>
#include <set>

namespace {

using Paper_Word = Pdf_Tools::Pdf_Word;

std::string Font_Record(const char* face, const char* size, bool bold = false, long color = 1)
{
    return "\"" + std::string(face) + "\"," + size + "," + (bold ? "#TRUE#" : "#FALSE#") +
           ",#FALSE#,#FALSE#,#FALSE#," + std::to_string(color);
}

std::string Times(const std::string& text, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += text;
    return s;
}

// "<prefix>00<suffix> <prefix>01<suffix> ...": `n` numbered words from `from`, `digits` wide.
std::string Numbered(const std::string& prefix, const std::string& suffix, int from, int n, int digits,
                     const std::string& between = " ")
{
    std::string s;
    for (int i = from; i < from + n; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, static_cast<size_t>(std::max(0, digits - static_cast<int>(number.size()))), '0');
        s += (i == from ? "" : between) + prefix + number + suffix;
    }
    return s;
}

struct Table_Case {
    const char* name;
    std::vector<std::pair<int, std::string>> records; // settings records in place of the sample's
    std::vector<std::string> module;                  // after its Attribute line (UTF-8)
    std::string words;   // blank-separated words, each printed whole as often as listed here
    std::string pieces;  // blank-separated texts found in the printed text, as often as listed
    const char* font = nullptr; // "comment" or "procedure": the words' and pieces' font
    bool fill = false;          // the words' lines hold as many of them as fit
    int code_page = 1252;
    int paper = 1;
    bool landscape = false;
    std::vector<std::vector<std::string>> more = {}; // further modules, each from a new page
    const char* opens = nullptr; // a page opens with a stored line (mark and text) that begins so
    const char* keyword = nullptr; // a word of the case's printed in the first keyword's font
    bool one_column = false; // a comment's later line that starts left of its column: so do all after it
};

void PrintTo(const Table_Case& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const size_t end = std::min(text.find(' ', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

const std::string Call_Line = "    Call Work(Mid$(alpha, 4, 2), \"" + Numbered("w", "j", 1, 14, 2) +
                              "\", beta + 942)    ' " + Numbered("c", "j", 1, 20, 2);

// The call line after `n` statements, for each n from `from` to `to`, each in a module of its
// own: at some n the page breaks inside the wrapped line, at others before or after it.
Table_Case Call_At_Page_Break(int from, int to)
{
    Table_Case c{"a wrapped call line at a page break with its keyword in a small font",
                 {{9, Font_Record("Noto Mono", "12")},
                  {10, Font_Record("Liberation Serif", "14", false, 32768)},
                  {14, "\"Call\",\"\",\"\""},
                  {15, Font_Record("Liberation Sans", "8", false, 255)}},
                 {},
                 "",
                 ""};
    c.opens = "^^ c";
    for (int n = from; n <= to; ++n) {
        std::vector<std::string> m =
            Join({{"Sub Go()"}, Repeat("    x = #", n), {Call_Line}, Repeat("    y = #", 10), {"End Sub"}});
        if (n == from)
            c.module = m;
        else
            c.more.push_back(m);
        c.words += Numbered("c", "j", 1, 20, 2) + " ";
        c.pieces += Numbered("w", "j", 1, 14, 2) + " Work(Mid$(alpha, 942) ";
    }
    return c;
}

const std::string Message_Words = Numbered("word", "", 0, 100, 2) + " " + Numbered("more", "", 0, 20, 2);

std::vector<std::string> Deep_Comment(int depth)
{
    std::vector<std::string> m = {"Sub Go()"};
    std::string indent = "    ";
    for (int d = 1; d <= depth; ++d) {
        m.push_back(indent + "If x > " + std::to_string(d) + " Then");
        indent += "    ";
    }
    m.push_back(indent + "' " + Numbered("word", "j", 0, 60, 2));
    for (int d = depth; d >= 1; --d) {
        indent.resize(indent.size() - 4);
        m.push_back(indent + "End If");
    }
    m.push_back("End Sub");
    return m;
}

const std::string Segments = Numbered("seg", ".", 0, 70, 3, "");

// Code and comments of 10.5 points bold on a landscape sheet: a long message after `n`
// statements with comments, for each n from `from` to `to`, each in a module of its own.
Table_Case Message_At_Page_Break(int from, int to)
{
    Table_Case c{"code and comments of 10.5 points bold on a landscape sheet",
                 {{9, Font_Record("Arial", "10.5", true)},
                  {10, Font_Record("URW Bookman", "10.5", true, 32768)},
                  {19, "0,-1,-1,0,-1,0,-1,0,0,-1,13.72,18.29,11.43,19"}},
                 {},
                 "",
                 ""};
    c.paper = 9;
    c.landscape = true;
    c.opens = "$\"";
    for (int n = from; n <= to; ++n) {
        const std::string message = Times(Message_Words + " ", 5);
        std::vector<std::string> m = Join({{"Sub Go()"}, Repeat("    x = #", n),
                                           {"    MsgBox \"" + message + "\"", "End Sub"}});
        if (n == from)
            c.module = m;
        else
            c.more.push_back(m);
        c.pieces += message;
    }
    return c;
}

// A declaration whose default value is one long word after `n` declarations of the module,
// for each n from `from` to `to`, each in a module of its own: at some n the page breaks
// between the long word's pieces.
Table_Case Declaration_At_Page_Break(int from, int to)
{
    Table_Case c{"a declaration's long word broken by a page's end",
                 {{9, Font_Record("Liberation Sans", "14", true)},
                  {11, Font_Record("Liberation Sans", "8", false, 16711680)}},
                 {},
                 "",
                 "",
                 "procedure"};
    // a later piece of the declaration opens a page, inside the literal
    c.opens = "^\"seg";
    for (int n = from; n <= to; ++n) {
        std::vector<std::string> m = Join({Repeat("Dim v# As Long", n),
                                           {"Public Function Go(Optional ByVal s As String = \"" + Segments +
                                                Segments + "\") As String",
                                            "    Go = s", "End Function"}});
        if (n == from)
            c.module = m;
        else
            c.more.push_back(m);
        c.pieces += Segments + Segments + " ";
    }
    return c;
}

const std::string Japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE8\xA1\xA8\xE7\xA4\xBA"; // 日本語表示
const std::string Thai = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"; // ภาษาไทย

const std::vector<Table_Case> Cases = {
    Call_At_Page_Break(40, 56),
    {"code of 10.5 points, a long message at a page's end",
     {{9, Font_Record("Liberation Sans", "10.5")}},
     Join({{"Sub Go()"}, Repeat("    x = #", 52), {"    MsgBox \"" + Message_Words + "\"", "End Sub"}}),
     "",
     Message_Words},
    Message_At_Page_Break(26, 40),
    {"a comment eight structures deep in a wider font than the code's",
     {{9, Font_Record("Liberation Sans", "8")}, {10, Font_Record("Liberation Mono", "13", false, 32768)}},
     Deep_Comment(8),
     Numbered("word", "j", 0, 60, 2),
     "",
     "comment",
     true},
    {"a comment seven structures deep in a wider font than the code's",
     {{9, Font_Record("Liberation Sans", "8")}, {10, Font_Record("Liberation Mono", "13", false, 32768)}},
     Deep_Comment(7),
     Numbered("word", "j", 0, 60, 2),
     "",
     "comment",
     true},
    {"a declaration whose default value is one long word",
     {{9, Font_Record("Liberation Sans", "14", true)}, {11, Font_Record("Liberation Sans", "8", false, 16711680)}},
     {"Public Function Go(Optional ByVal s As String = \"" + Segments + "\") As String", "    Go = s",
      "End Function"},
     "",
     Numbered("seg", ".", 0, 70, 3) + " Public Function Function Go(Optional",
     "procedure"},
    Declaration_At_Page_Break(30, 44),
    {"a declaration with a comment after a long default value",
     {{9, Font_Record("Liberation Sans", "14", true)}, {11, Font_Record("Liberation Sans", "8", false, 16711680)}},
     {"Public Function Go(Optional ByVal s As String = \"" + Segments + "\") As String ' trailing note " + Segments,
      "    Go = s", "End Function"},
     "trailing note",
     Segments + " " + Segments},
    {"a declaration whose comment is one long word",
     {{9, Font_Record("Liberation Sans", "14", true)}, {11, Font_Record("Liberation Sans", "8", false, 16711680)}},
     {"Public Function Go(ByVal s As String) As String ' " + Segments, "    Go = s", "End Function"},
     "",
     Numbered("seg", ".", 0, 70, 3),
     "comment"},
    {"a declaration whose comment begins with one long word",
     {{9, Font_Record("Liberation Sans", "14", true)}, {11, Font_Record("Liberation Sans", "8", false, 16711680)}},
     {"Public Sub Go(ByVal s As String) '" + Segments, "    x = s", "End Sub"},
     "",
     Numbered("seg", ".", 0, 70, 3),
     "comment"},
    {"a declaration whose comment holds one long word after others",
     {{9, Font_Record("Liberation Sans", "14", true)}, {11, Font_Record("Liberation Sans", "8", false, 16711680)}},
     {"Public Sub Go(ByVal s As String) ' see " + Segments + " and more", "    x = s", "End Sub"},
     "see and more",
     Numbered("seg", ".", 0, 70, 3),
     "comment"},
    {"a Japanese comment of more than 32 KB without a blank",
     {},
     {"Sub Go()", "    ' " + Times(Japanese, 3277), "End Sub"},
     "",
     Times(Japanese + " ", 3277),
     "comment",
     false,
     932},
    {"a Thai comment of more than 34 KB without a blank",
     {},
     {"Sub Go()", "    ' " + Times(Thai, 5000), "End Sub"},
     "",
     Times(Thai + " ", 5000),
     "comment",
     false,
     874},
};

// ---- comments: keywords inside them, fonts taller and shorter than the code's, comments
// indented far in the source ----

// A font record with every style given.
std::string Styled_Font(const char* face, const char* size, bool bold, bool italic, long color = 1)
{
    return "\"" + std::string(face) + "\"," + size + "," + (bold ? "#TRUE#" : "#FALSE#") + "," +
           (italic ? "#TRUE#" : "#FALSE#") + ",#FALSE#,#FALSE#," + std::to_string(color);
}

// A4 portrait or landscape with margins of 13 mm.
const std::string A4_13mm = "-1,0,0,0,-1,0,-1,0,0,-1,13,13,13,13";
const std::string A4_13mm_Landscape = "0,-1,0,0,-1,0,-1,0,0,-1,13,13,13,13";

// `n` numbered words "<prefix>00 ...", with `keyword` after every `every`-th of them.
std::string With_Keyword(const std::string& prefix, int n, const std::string& keyword, int every)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += (i == 0 ? "" : " ") + Numbered(prefix, "", i, 1, 2);
        if ((i + 1) % every == 0)
            s += " " + keyword;
    }
    return s;
}

const std::string Greek = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho "
                          "sigma tau upsilon phi chi psi omega";
const std::string Czech = "P\xC5\x99\xC3\xAD\x6C\x69\xC5\xA1 \xC5\xBE\x6C\x75\xC5\xA5\x6F\x75\xC4\x8D\x6B\xC3\xBD "
                          "\x6B\xC5\xAF\xC5\x88 \xC3\xBA\x70\xC4\x9B\x6C \xC4\x8F\xC3\xA1\x62\x65\x6C\x73\x6B\xC3\xA9 "
                          "\xC3\xB3\x64\x79"; // Příliš žluťoučký kůň úpěl ďábelské ódy

const std::string Keyword_Comment = With_Keyword("wort", 66, "aus", 16);
const std::string Dense_Keywords = With_Keyword("wort", 60, "aus", 3);

// A keyword in a comment, in a font of its own.
Table_Case Keyword_In_Comment(const char* name, const std::string& comment, const std::string& font,
                              const std::string& keywordFont, std::vector<std::string> module, bool landscape = false,
                              const std::string& code = Font_Record("Liberation Sans", "10"))
{
    Table_Case c{name,
                 {{9, code},
                  {10, font},
                  {14, "\"aus\",\"\",\"\""},
                  {15, keywordFont},
                  {19, landscape ? A4_13mm_Landscape : A4_13mm}},
                 std::move(module),
                 comment,
                 "",
                 "comment",
                 true};
    c.paper = 9;
    c.landscape = landscape;
    c.keyword = "aus";
    return c;
}

// A comment whose first word stands `blanks` blanks into the line.
Table_Case Indented_Comment(const char* name, const std::string& opener, int blanks, const std::string& words,
                            const std::string& code, const std::string& font, bool landscape = false,
                            int codePage = 1252, std::vector<std::string> around = {})
{
    std::vector<std::string> module = {"Function Go() As Long"};
    module.insert(module.end(), around.begin(), around.end());
    module.push_back(std::string(static_cast<size_t>(blanks), ' ') + opener + words);
    for (size_t k = 0; k < around.size(); ++k)
        module.push_back("    End If");
    module.push_back("    Go = 1");
    module.push_back("End Function");
    Table_Case c{name,
                 {{9, code}, {10, font}, {19, landscape ? A4_13mm_Landscape : A4_13mm}},
                 module,
                 (opener == "Rem  " ? "Rem " : "") + words,
                 "",
                 "comment",
                 true,
                 codePage};
    c.paper = 9;
    c.landscape = landscape;
    c.one_column = true;
    return c;
}

// The keyword comment after `n` statements, for each n from `from` to `to`, each in a module of
// its own: at some n the page breaks inside the wrapped comment, at others before or after it.
Table_Case Keyword_Comment_At_Page_Break(int from, int to)
{
    Table_Case c = Keyword_In_Comment("a keyword comment at a page break", "",
                                      Styled_Font("Liberation Mono", "9", true, true, 32768),
                                      Styled_Font("Liberation Sans Narrow", "11.25", false, false, 255), {});
    c.opens = "^^";
    for (int n = from; n <= to; ++n) {
        std::vector<std::string> m =
            Join({{"Sub Go()"}, Repeat("    x = #", n), {"    ' " + Dense_Keywords}, Repeat("    y = #", 10), {"End Sub"}});
        if (n == from)
            c.module = m;
        else
            c.more.push_back(m);
        c.words += Dense_Keywords + " ";
    }
    return c;
}

const std::vector<Table_Case> Comment_Cases = {
    Keyword_Comment_At_Page_Break(60, 80),
    Keyword_In_Comment("a keyword four times in a comment in a taller font than the comment s", Keyword_Comment,
                       Styled_Font("Liberation Mono", "9", true, true, 32768),
                       Styled_Font("Liberation Sans Narrow", "11.25", false, false, 255),
                       {"Sub Go()", "    ' " + Keyword_Comment, "End Sub"}),
    Keyword_In_Comment("a keyword every third word of a comment inside structures", Dense_Keywords,
                       Styled_Font("Liberation Mono", "9", true, true, 32768),
                       Styled_Font("Liberation Sans Narrow", "11.25", false, false, 255),
                       {"Sub Go()", "    If a Then", "        For i = 1 To 3", "            ' " + Dense_Keywords,
                        "        Next i", "    End If", "End Sub"}),
    Keyword_In_Comment("a keyword in comments after the lines that close structures", Dense_Keywords + " " + Dense_Keywords,
                       Styled_Font("Liberation Mono", "9", true, true, 32768),
                       Styled_Font("Liberation Sans Narrow", "11.25", false, false, 255),
                       {"Sub Go()", "    If a Then", "        For i = 1 To 3", "            x = i",
                        "        Next i ' " + Dense_Keywords, "    End If ' " + Dense_Keywords, "End Sub"}),
    Keyword_In_Comment("a keyword in a smaller font than the comment s on a landscape sheet", Dense_Keywords,
                       Styled_Font("Liberation Serif", "14", false, true, 32768),
                       Styled_Font("Liberation Mono", "7.5", true, false, 255),
                       {"Sub Go()", "    ' " + Dense_Keywords, "    x = 1", "End Sub"}, true),
    Keyword_In_Comment("a keyword in a comment after code, fractional sizes", Dense_Keywords,
                       Styled_Font("Liberation Serif", "10.5", false, true, 32768),
                       Styled_Font("Liberation Sans Narrow", "12.75", true, false, 255),
                       {"Sub Go()", "    x = 1 ' " + Dense_Keywords, "End Sub"}, false,
                       Font_Record("Liberation Sans", "12.75")),
    Indented_Comment("a Rem comment 36 blanks deep in a wider font than the code s", "Rem  ", 36,
                     Greek + " " + Greek, Font_Record("DejaVu Serif", "12"), Styled_Font("Nimbus Mono PS", "14", false, false)),
    Indented_Comment("a Czech comment 36 blanks deep in a wider font than the code s", "' ", 36,
                     Czech + " " + Czech + " " + Czech, Font_Record("DejaVu Serif", "12"),
                     Styled_Font("Nimbus Mono PS", "14", false, false), false, 1250),
    Indented_Comment("a comment 36 blanks deep in a smaller font than the code s on a landscape sheet", "' ", 36,
                     Greek + " " + Greek, Font_Record("DejaVu Serif", "14"),
                     Styled_Font("Nimbus Mono PS", "9.5", false, true), true),
    Indented_Comment("a Rem comment 60 blanks deep on a landscape sheet", "Rem  ", 60, Greek + " " + Greek,
                     Font_Record("DejaVu Serif", "12"), Styled_Font("Nimbus Mono PS", "14", false, false), true),
    Indented_Comment("a Rem comment whose column leaves room for its first word only", "Rem  ", 55,
                     Greek + " " + Greek, Font_Record("DejaVu Serif", "12"), Styled_Font("Nimbus Mono PS", "14", false, false)),
    Indented_Comment("a comment 36 blanks deep in a font of 20 points", "' ", 36, Greek + " " + Greek,
                     Font_Record("DejaVu Serif", "12"), Styled_Font("Nimbus Mono PS", "20", true, false)),
    Indented_Comment("a comment 36 blanks deep inside structures", "' ", 36, Greek + " " + Greek,
                     Font_Record("DejaVu Serif", "12"), Styled_Font("Nimbus Mono PS", "14", false, false), false,
                     1252, {"    If a Then", "        If b Then"}),
};

// ---- lines that end in " _" after a ruler, after a broken word's piece, after a keyword ----

const std::string Stars = Times("*", 200);

// Thai words, none of them inside another or inside the run of clusters below.
const std::vector<std::string> Thai_Words = {
    "\xE0\xB9\x82\xE0\xB8\xA3\xE0\xB8\x87\xE0\xB9\x80\xE0\xB8\xA3\xE0\xB8\xB5\xE0\xB8\xA2\xE0\xB8\x99", // โรงเรียน
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5", // สวัสดี
    "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x83\xE0\xB8\x8A\xE0\xB9\x89", // ผู้ใช้
    "\xE0\xB8\xA7\xE0\xB8\xA3\xE0\xB8\xA3\xE0\xB8\x93\xE0\xB8\xA2\xE0\xB8\xB8\xE0\xB8\x81\xE0\xB8\x95\xE0\xB9\x8C", // วรรณยุกต์
    "\xE0\xB9\x81\xE0\xB8\x99\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xAD\xE0\xB8\x99", // แน่นอน
    "\xE0\xB8\xAB\xE0\xB8\x99\xE0\xB8\xB6\xE0\xB9\x88\xE0\xB8\x87", // หนึ่ง
    "\xE0\xB8\x97\xE0\xB8\xB3\xE0\xB8\x87\xE0\xB8\xB2\xE0\xB8\x99", // ทำงาน
    "\xE0\xB9\x80\xE0\xB8\xAA\xE0\xB8\xB5\xE0\xB8\xA2\xE0\xB8\x87", // เสียง
};
// A run of Thai clusters in which the dictionary finds no word.
const std::string Thai_No_Word = "\xE0\xB8\x86\xE0\xB8\x8C\xE0\xB8\x86\xE0\xB8\xB2\xE0\xB8\x8C\xE0\xB8\xB0"
                                 "\xE0\xB8\x86\xE0\xB9\x80\xE0\xB8\x8C\xE0\xB8\xB2\xE0\xB8\x86\xE0\xB8\xB0"
                                 "\xE0\xB8\x8C\xE0\xB8\xB3"; // ฆฌฆาฌะฆเฌาฆะฌำ

// A Thai comment of two words without blanks inside them, each longer than a line: the first
// is broken inside a run of clusters; `times` runs of the Thai words make the second.
Table_Case Thai_Comment_Of_Two_Words(const char* name, int times, std::vector<std::string> around = {})
{
    std::string second, pieces;
    for (int t = 0; t < times; ++t)
        for (const std::string& w : Thai_Words) {
            second += w;
            pieces += w + " ";
        }
    const std::string first = Times(Thai_No_Word, 12);
    std::vector<std::string> module = {"Sub Go()"};
    module.insert(module.end(), around.begin(), around.end());
    module.push_back(std::string(4 * (around.size() + 1), ' ') + "'" + first + " " + second);
    for (size_t k = 0; k < around.size(); ++k)
        module.push_back("    End If");
    module.push_back("    x = 1");
    module.push_back("End Sub");
    Table_Case c{name,
                 {{9, Font_Record("Liberation Sans", "14")},
                  {10, Styled_Font("C059", "12.51", true, false, 32768)},
                  {19, "0,-1,-1,0,-1,0,-1,0,-1,0,0.46,0.6,0.61,0.61"}},
                 module,
                 "",
                 first + " " + pieces,
                 "comment",
                 false,
                 874};
    c.paper = 9;
    c.landscape = true;
    return c;
}

// Comment lines of a long word and the keyword after it: the word's width, and so where the
// keyword ends, goes from line to line in steps of less than a point over some 30 points.
std::vector<std::string> Keyword_After_Fillers(std::string& words)
{
    std::vector<std::string> module = {"Sub Go()"};
    for (int k = 0; k < 100; ++k) {
        const std::string filler = Times("a", k % 20) + Times("e", 75 - k % 20) + Times("i", k / 20);
        module.push_back("    ' " + filler + " aus tail");
        words += filler + " aus tail ";
    }
    module.push_back("End Sub");
    return module;
}

std::string Filler_Words;
const std::vector<std::string> Filler_Module = Keyword_After_Fillers(Filler_Words);

// A comment ruler with words after it, on A4 paper with margins of 13 mm.
Table_Case Ruler(const char* name, std::vector<std::pair<int, std::string>> records, std::vector<std::string> module,
                 const char* words, bool landscape)
{
    // (in fonts of their own the words are checked to be in the comment's)
    const char* font = records.empty() ? nullptr : "comment";
    records.push_back({19, landscape ? A4_13mm_Landscape : A4_13mm});
    Table_Case c{name, std::move(records), std::move(module), words, "", font};
    c.paper = 9;
    c.landscape = landscape;
    return c;
}

// มุารน๊ท๋: a user keyword of Thai words.
const std::string Thai_Keyword = "\xE0\xB8\xA1\xE0\xB8\xB8\xE0\xB8\xB2\xE0\xB8\xA3\xE0\xB8\x99\xE0\xB9\x8A\xE0\xB8\x97\xE0\xB9\x8B";

std::string Styled_Font_Record(const char* face, const char* size, bool bold, bool italic, bool underline, long color);

// Comment lines of more and more Thai words, each followed by the Thai keyword and one more
// word.
std::vector<std::string> Thai_Keyword_Lines()
{
    std::vector<std::string> module = {"Sub Go()"};
    std::string words;
    for (int k = 0; k < 40; ++k) {
        words += (k % 3 == 0 ? "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2 " : "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3 ");
        module.push_back("    ' " + words + Thai_Keyword + " \xE0\xB8\x95\xE0\xB9\x88\xE0\xB8\xAD");
    }
    module.push_back("End Sub");
    return module;
}

// A word of 202 letters.
const std::string Long_Keyword = "Reconcile" + Times("Ledger", 31) + "Entries";

const std::vector<Table_Case> Continuation_Mark_Cases = {
    Ruler("a comment ruler with words after it", {},
          {"Sub Go()", "    '" + Stars + " C (showPrice,Item_ID)", "    x = 1", "End Sub"}, "C (showPrice,Item_ID) x = 1",
          false),
    Ruler("a comment ruler with one word after it", {},
          {"Sub Go()", "    '" + Stars + " Item_ID", "    x = 1", "End Sub"}, "Item_ID x = 1", false),
    Ruler("a comment ruler of double lines with words after it inside structures on a landscape sheet",
          {{9, Font_Record("Liberation Sans", "9")}, {10, Styled_Font("Liberation Mono", "11.5", true, false, 32768)}},
          {"Sub Go()", "    If a Then", "        For i = 1 To 3",
           "            '" + Times("=", 300) + " C (showPrice,Item_ID) more", "        Next i", "    End If", "End Sub"},
          "C (showPrice,Item_ID) more", true),
    Thai_Comment_Of_Two_Words("a Thai comment of two words broken inside them on a landscape sheet", 6),
    Thai_Comment_Of_Two_Words("a Thai comment of two words broken inside them inside structures", 6,
                              {"    If a Then", "        If b Then"}),
    // The last of its four words a keyword in a face without Thai, which reaches the limit:
    // its line's " _" inside the margin.
    {"a Thai comment whose last word a keyword breaks at the limit on a landscape sheet",
     {{1, "0,1,3"},
      {2, "1,1,3"},
      {3, "1,255,1"},
      {4, "1,16711680,5"},
      {5, "1,32768,5"},
      {6, "1,65535,5"},
      {7, "1,1,1"},
      {8, "1,0,0"},
      {9, Font_Record("Liberation Sans", "14")},
      {10, Styled_Font("C059", "12.51", true, false, 1)},
      {11, "\"Nimbus Roman\",10.8,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1"},
      // (a settings file holds its keywords in the code page, here 874)
      {14, "\"\xBF\xD8\xCB\",\"\xB9\xD6\xD2\xC0\",\"\xC1\xD8\xD2\xC3\xB9\xEA\xB7\xEB\""},
      {15, Styled_Font("Liberation Serif", "9", false, false, 1)},
      {16, Styled_Font("P052", "9", true, false, 1)},
      {17, Styled_Font("Amiri", "9.41", false, true, 1)},
      {18, "0,\"Proj\",\"A\",\"\",\"\",\"\",\"C\",\"R\",0"},
      {19, "0,-1,-1,0,-1,0,-1,0,-1,0,0.46,0.6,0.61,0.61"},
      {22, "0,0,-1,0,0,0,-1,0,-1,0"}},
     {"    For Index = 1 To 10",
      "        Total = Value + Flag                    ' \xE0\xB8\x9F\xE0\xB8\x99\xE0\xB9\x8B "
      "\xE0\xB8\x98\xE0\xB8\xB7\xE0\xB9\x8A\xE0\xB8\xAE\xE0\xB8\xB1\xE0\xB8\x83\xE0\xB8\xB5\xE0\xB9\x8A "
      "\xE0\xB8\xA3\xE0\xB8\xB7\xE0\xB9\x8B\xE0\xB8\xA4\xE0\xB8\x89\xE0\xB8\xB7\xE0\xB9\x8A\xE0\xB8\x83\xE0\xB8\xB6\xE0\xB9\x8B " +
          Thai_Keyword,
      "    Next"},
     "Total Value Flag",
     "",
     nullptr,
     false,
     874,
     9,
     true},
    // A Thai keyword among a comment's words, after more words on each line: on some lines it
    // reaches the limit and is shared between two lines.
    {"a Thai keyword in a small bold face broken at a wrap inside Garuda comments",
     {{10, Styled_Font_Record("Garuda", "13", true, true, false, 32768)},
      {14, "\"\xC1\xD8\xD2\xC3\xB9\xEA\xB7\xEB\",\"\",\"\""},
      {15, Styled_Font_Record("URW Gothic", "9", true, false, false, 255)},
      {19, A4_13mm}},
     Thai_Keyword_Lines(),
     "",
     "",
     nullptr,
     false,
     874,
     9},
    Keyword_In_Comment("a keyword in a small font after long words of a comment in a taller font", Filler_Words,
                       Styled_Font("Liberation Serif", "14", false, true, 32768),
                       Styled_Font("Liberation Sans Narrow", "8", false, false, 255), Filler_Module),
    // A keyword longer than a line in a face much smaller than the code's: broken, its pieces
    // are drawn in the code's font, and measured in it, on both halves of a landscape sheet.
    {"a keyword of 202 letters in a small face broken in code lines on a landscape sheet",
     {{9, Font_Record("Noto Mono", "12")},
      {14, "\"" + Long_Keyword + "\",\"\",\"\""},
      {15, Styled_Font("Nimbus Roman", "7", false, false, 255)}},
     {"Sub Go()", "    x = " + Long_Keyword + " + 1", "    " + Long_Keyword + " = 1", "End Sub", "Sub Again()",
      "    x = " + Long_Keyword + " + 1", "    " + Long_Keyword + " = 1", "End Sub"},
     "x = + 1 = 1 x = + 1 = 1",
     "",
     nullptr,
     false,
     1252,
     1,
     true},
};

// ---- lines at the footer: fonts of every kind and size, the page broken at every line ----

// A font record with every style the settings file holds.
std::string Styled_Font_Record(const char* face, const char* size, bool bold, bool italic, bool underline,
                               long color = 1)
{
    auto flag = [](bool on) { return on ? std::string("#TRUE#") : std::string("#FALSE#"); };
    return "\"" + std::string(face) + "\"," + size + "," + flag(bold) + "," + flag(italic) + ",#FALSE#," +
           flag(underline) + "," + std::to_string(color);
}

// The words of a comment, numbered from `from`: `n` of them, "<tag>NN".
std::string Comment_Words(const std::string& tag, int from, int n) { return Numbered(tag, "", from, n, 2); }

// A procedure of nested If blocks with comments on lines of their own and after code, one of
// each long enough to wrap, a wrapped call line and, when `keyword` is given, that keyword
// inside two of the comments (unless not `keywordInComments`), and at the end of the comment
// after code too when `keywordEndsComment`; after `n` statements, for each n from `from` to `to`, each in a
// module of its own: the page breaks before, inside and after each of its lines.
Table_Case Lines_At_The_Footer(const char* name, const std::string& code, const std::string& comment,
                               const char* keyword, const std::string& keywordFont, int paper, bool landscape,
                               int from, int to, bool keywordInComments = true, bool keywordEndsComment = false)
{
    Table_Case c{name, {{9, code}, {10, comment}}, {}, "", "", "comment"};
    if (keyword)
        c.records.insert(c.records.end(),
                         {{14, "\"" + std::string(keyword) + "\",\"\",\"\""}, {15, keywordFont}});
    c.paper = paper;
    c.landscape = landscape;
    c.code_page = 1250;
    const std::string k = keyword && keywordInComments ? std::string(" ") + keyword + " " : " ";
    for (int n = from; n <= to; ++n) {
        const std::string shortNote = Comment_Words("ka", 0, 4);
        const std::string longNote = Comment_Words("kb", 0, 12) + k + Comment_Words("kb", 12, 14) + " " +
                                     "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91"; // árvíztűrő
        const std::string afterCode = Comment_Words("kc", 0, 10) + k + Comment_Words("kc", 10, 10) +
                                      (keyword && keywordEndsComment ? std::string(" ") + keyword : "");
        const std::string ownLines = Comment_Words("kd", 0, 6);
        std::vector<std::string> m = Join({{"Sub Go()"}, Repeat("    x = #", n),
                                           {"    If a > 1 Then",
                                            "        b = 2    ' " + shortNote,
                                            "        If c > 3 Then",
                                            "            ' " + longNote,
                                            "            d = 4",
                                            "        ElseIf c > 2 Then",
                                            "            d = 5",
                                            "        End If",
                                            "    Else",
                                            "        e = 6    ' " + afterCode,
                                            "    End If",
                                            "    ' " + ownLines,
                                            "    If f Then g = 7",
                                            Call_Line,
                                            "    If h > 8 Then",
                                            "        i = 9",
                                            "    End If",
                                            "End Sub"}});
        if (n == from)
            c.module = m;
        else
            c.more.push_back(m);
        for (const std::string& words : {shortNote, Comment_Words("kb", 0, 26), afterCode, ownLines})
            c.words += words + " ";
        c.words += Numbered("c", "j", 1, 20, 2) + " ";
    }
    // (the keyword is drawn in its own font: it is left out of the comment's words)
    if (keyword) {
        std::string words;
        for (const std::string& w : Split(c.words))
            if (w != keyword)
                words += w + " ";
        c.words = words;
    }
    return c;
}

const std::vector<Table_Case> Footer_Cases = {
    // (A face of PostScript outlines, such as Nimbus Sans, is printed as glyph procedures, whose
    // words poppler reads a point taller than their glyphs: the code here, whose last line may
    // stand right above the footer's rule, is in a TrueType face.)
    Lines_At_The_Footer("code in Liberation Sans 14 bold italic underlined, comments in Droid Sans Fallback 12, "
                        "landscape",
                        Styled_Font_Record("Liberation Sans", "14", true, true, true),
                        Styled_Font_Record("Droid Sans Fallback", "12", false, false, false, 32768), nullptr, "", 9,
                        true, 1, 30),
    Lines_At_The_Footer("the same with a keyword of 24 points inside comments",
                        Styled_Font_Record("Liberation Sans", "14", true, true, true),
                        Styled_Font_Record("Droid Sans Fallback", "12", false, false, false, 32768), "Note",
                        Styled_Font_Record("Liberation Sans Narrow", "24", true, false, false, 255), 9, true, 1,
                        30),
    Lines_At_The_Footer("the same with the keyword ending the comment after code too",
                        Styled_Font_Record("Liberation Sans", "14", true, true, true),
                        Styled_Font_Record("Droid Sans Fallback", "12", false, false, false, 32768), "Note",
                        Styled_Font_Record("Liberation Sans Narrow", "24", true, false, false, 255), 9, true, 1,
                        30, true, true),
    Lines_At_The_Footer("a keyword of 24 points inside comments of 12, portrait",
                        Styled_Font_Record("Liberation Sans", "10", false, false, false),
                        Styled_Font_Record("Liberation Serif", "12", false, false, false, 32768), "Note",
                        Styled_Font_Record("Liberation Sans", "24", true, false, false, 255), 9, false, 30, 70),
    Lines_At_The_Footer("comments in a taller font than the code's, portrait",
                        Styled_Font_Record("Liberation Mono", "9", false, false, false),
                        Styled_Font_Record("Liberation Serif", "15.5", false, true, false, 32768), nullptr, "", 9,
                        false, 40, 80),
    Lines_At_The_Footer("comments in a shorter font than the code's, fractional sizes",
                        Styled_Font_Record("DejaVu Sans", "12.75", false, true, false),
                        Styled_Font_Record("Nimbus Mono PS", "8.5", true, false, true, 32768), "Note",
                        Styled_Font_Record("URW Bookman", "6.5", false, true, false, 255), 1, false, 30, 62),
    Lines_At_The_Footer("a keyword in a small font at a line's start, comments of 16 points after bold code of 9",
                        Styled_Font_Record("DejaVu Sans Mono", "9", true, false, false),
                        Styled_Font_Record("Droid Sans Fallback", "16", false, false, false, 32768), "Call",
                        Styled_Font_Record("Liberation Sans", "6", false, false, false, 255), 9, true, 1, 40, false),
    Lines_At_The_Footer("comments in a taller font than the bold code's on a landscape sheet, a keyword in them",
                        Styled_Font_Record("Liberation Sans", "10.5", true, false, false),
                        Styled_Font_Record("Noto Mono", "13.5", false, false, true, 32768), "Note",
                        Styled_Font_Record("Nimbus Sans", "11", false, false, false, 255), 1, true, 1, 40),
};

// The faces of the settings' fonts that are not installed, one a line: a case laid out in a
// face put in place of the one it names would test another listing than it says. "Arial" is
// installed as the face of its metrics that fontconfig gives for it, Liberation Sans.
std::string Missing_Faces(const Print_Settings_Record& s)
{
    std::vector<const Font_Setting*> fonts = {&s.Code_Font, &s.Comment_Font, &s.Procedure_Font, &s.Header_Font,
                                              &s.Footer_Font};
    for (const auto& [keyword, font] : {std::pair{&s.Keyword1, &s.Keyword1_Font}, std::pair{&s.Keyword2, &s.Keyword2_Font},
                                        std::pair{&s.Keyword3, &s.Keyword3_Font}})
        if (!keyword->empty())
            fonts.push_back(font);
    // (a family that several foundries make is listed with its foundry: "Nimbus Sans [UKWN]")
    QStringList installed;
    for (const QString& family : QFontDatabase::families())
        installed.push_back(family.section(QStringLiteral(" ["), 0, 0));
    std::string missing;
    for (const Font_Setting* f : fonts) {
        const QString face = QString::fromStdString(f->Name == "Arial" ? std::string("Liberation Sans") : f->Name);
        if (!installed.contains(face, Qt::CaseInsensitive))
            missing += f->Name + " is not installed\n";
    }
    return missing;
}


class Printed_Words_Table_Test : public Printed_Layout_Fixture, public ::testing::WithParamInterface<Table_Case> {
protected:
    static std::string Describe(const std::string& text, double x, double x2, double y, double y2)
    {
        return "\"" + text.substr(0, 60) + "\" at " + std::to_string(x) + "-" + std::to_string(x2) + "," +
               std::to_string(y) + "-" + std::to_string(y2);
    }

    // How often `what` stands in `text`.
    static int Occurrences(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
            ++n;
        return n;
    }

    // Each of the case's words printed whole as often as listed, each of its pieces as often
    // as listed in the printed text joined without blanks; "" when so.
    static std::string Count_Report(const Table_Case& c, const std::map<std::string, int>& whole,
                                    const std::string& joined)
    {
        std::map<std::string, int> wanted, pieces;
        for (const std::string& w : Split(c.words))
            ++wanted[w];
        for (const std::string& p : Split(c.pieces))
            ++pieces[p];
        std::string report;
        for (const auto& [word, n] : wanted) {
            const auto found = whole.find(word);
            const int got = found == whole.end() ? 0 : found->second;
            if (got != n)
                report += "\"" + word + "\" printed " + std::to_string(got) + " times, not " + std::to_string(n) + "\n";
        }
        for (const auto& [piece, n] : pieces) {
            const int got = Occurrences(joined, piece);
            if (got != n)
                report += "\"" + piece.substr(0, 40) + "\" found " + std::to_string(got) + " times, not " +
                          std::to_string(n) + "\n";
        }
        return report;
    }
};

TEST_P(Printed_Words_Table_Test, EveryWordOnceInItsFontInsideTheMarginsAboveTheFooter)
{
    const Table_Case& c = GetParam();
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Code_Page::Set_Active(c.code_page);
    Load_Sample_Settings(c.records);
    ASSERT_FALSE(HasFatalFailure());
    Paper(c.paper, c.landscape);
    auto& S = Print_Settings();
    ASSERT_EQ(Missing_Faces(S), "");
    if (!c.more.empty()) {
        S.File_Sep_Page = -1;
        S.File_Sep_Line = 0;
        S.File_Sep_No_Sep = 0;
    }
    for (size_t m = 0; m <= c.more.size(); ++m) {
        std::vector<std::string> lines = {"Attribute VB_Name = \"m" + std::to_string(m) + "\""};
        for (const std::string& line : m == 0 ? c.module : c.more[m - 1])
            lines.push_back(Code_Page::Encode(QString::fromStdString(line)));
        Add_Read_File("m" + std::to_string(m) + ".bas", lines);
    }
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    bool opened = false;
    SCOPED_TRACE(Stored_Pages(c.opens, opened));
    if (c.opens) {
        EXPECT_TRUE(opened) << "no page opens with " << c.opens;
    }
    const Font_Setting* font = c.font == nullptr                       ? nullptr
                               : std::string(c.font) == "comment"      ? &S.Comment_Font
                                                                       : &S.Procedure_Font;
    std::set<std::string> own, ownPieces;
    for (const std::string& w : Split(c.words))
        own.insert(w);
    for (const std::string& p : Split(c.pieces))
        ownPieces.insert(p);
    // A word of the case's, or a text holding one of its pieces.
    auto ownText = [&](const std::string& text) {
        if (own.count(text))
            return true;
        for (const std::string& p : ownPieces)
            if (text.find(p) != std::string::npos)
                return true;
        return false;
    };

    // The preview at 100 percent.
    L.Zoom = 1;
    L.Indent_Unit = 150;
    L.To_Printer = 0;
    Printing::Margins_To_Twips();
    auto left_of = [&](bool rightHalf) { return L.Left_Margin_Twips + (rightHalf ? L.Right_Half_X : 0); };
    auto right_of = [&](bool rightHalf) {
        return !c.landscape ? Picture.ScaleWidth() - L.Right_Margin_Twips
                            : (rightHalf ? L.Right_Half_Limit : L.Left_Half_Limit);
    };
    std::string report;
    std::map<std::string, int> whole;
    std::string joined;
    Picture_Surface measure;
    if (font) {
        measure.FontName = font->Name;
        measure.FontSize = font->Size;
        measure.FontBold = font->Bold;
        measure.FontItalic = font->Italic;
    }
    Picture_Surface keywordMeasure;
    keywordMeasure.FontName = S.Keyword1_Font.Name;
    keywordMeasure.FontSize = S.Keyword1_Font.Size;
    keywordMeasure.FontBold = S.Keyword1_Font.Bold;
    keywordMeasure.FontItalic = S.Keyword1_Font.Italic;
    double laterStart = 1e18; // where the comment's lines start, once one starts left of its column
    for (int p = 1; p <= pages; ++p) {
        double rule = 0;
        const bool rightHalf = c.landscape && p % 2 == 0;
        const double left = left_of(rightHalf), right = right_of(rightHalf);
        const std::vector<Drawn_Word> words = Drawn_Words_Of_Page(Picture, p, rule);
        if (c.one_column) {
            // The comment's later lines (those that begin with a word of it, not with its
            // opener): none starts right of the one before it (back at the comment's column
            // after one that left it).
            double lineY = -1;
            for (const Drawn_Word& w : words) {
                if (w.y == lineY)
                    continue;
                lineY = w.y;
                const std::string text = Code_Page::Decode(w.text).toStdString();
                if (!own.count(text) || text == "Rem")
                    continue;
                if (w.x - left > laterStart + 1)
                    report += "page " + std::to_string(p) + " " + Describe(text, w.x, w.x2, w.y, w.y2) +
                              ": a later line of the comment back at its column, right of the line before\n";
                laterStart = std::min(laterStart, w.x - left);
            }
        }
        for (size_t i = 0; i < words.size(); ++i) {
            const Drawn_Word& w = words[i];
            const std::string text = Code_Page::Decode(w.text).toStdString();
            const std::string at = "page " + std::to_string(p) + " " + Describe(text, w.x, w.x2, w.y, w.y2);
            ++whole[text];
            if (text != "_")
                joined += text;
            if (font && ownText(text)) {
                const Font_Setting& f = c.keyword && text == c.keyword ? S.Keyword1_Font : *font;
                if (w.font != f.Name || std::fabs(w.size - f.Size) > 0.005)
                    report += at + ": in " + w.font + " " + std::to_string(w.size) + ", not in " + f.Name + " " +
                              std::to_string(f.Size) + "\n";
            }
            if (w.x < left - 1 || w.x2 > right + 1)
                report += at + ": outside the margins " + std::to_string(left) + "-" + std::to_string(right) + "\n";
            if (w.y2 > rule + 1)
                report += at + ": below the footer rule " + std::to_string(rule) + "\n";
            // A line of the words ends only where its next word would not fit.
            if (c.fill && text == "_" && i + 1 < words.size() && i >= 1 &&
                own.count(Code_Page::Decode(words[i - 1].text).toStdString())) {
                const std::string next = Code_Page::Decode(words[i + 1].text).toStdString();
                if (own.count(next)) {
                    // (measured in the next word's font, as the line's end is; the " _" after a
                    // keyword in the comment's)
                    const bool keyword = c.keyword && next == c.keyword;
                    const double end = words[i - 1].x2 +
                                       (keyword ? keywordMeasure.TextWidth(" " + words[i + 1].text) +
                                                      measure.TextWidth(" _")
                                                : measure.TextWidth(" " + words[i + 1].text + " _"));
                    if (end <= right)
                        report += at + ": the line ends before \"" + next + "\", which fits after it\n";
                }
            }
        }
    }
    report += Count_Report(c, whole, joined);
    EXPECT_EQ(report, "") << "on the preview";

    // On paper: through the test queue, or to a PDF file for a landscape sheet, which the
    // queue turns on its side (poppler then reads its lines a letter a word).
    if (c.landscape) {
        pdf = (Folder / "landscape.pdf").string();
        Print_Listing(pdf, c.paper, true);
    } else {
        pdf = Print_Listing_To_Queue(c.paper, false);
    }
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    EXPECT_EQ(Pdf_Tools::Pages(pdf), c.landscape ? (pages + 1) / 2 : pages);
    double sheetWidth = 0, sheetHeight = 0;
    ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, sheetWidth, sheetHeight));
    std::map<int, std::vector<Paper_Word>> printed = Pdf_Tools::Words(pdf);
    whole.clear();
    joined.clear();
    report.clear();
    for (auto& [sheet, words] : printed) {
        // The footer is the sheet's lowest line; its rule stands half a point above it. The
        // header is the sheet's top line.
        double footer = -1, header = 1e9;
        for (const Paper_Word& w : words) {
            if (w.text == "Page")
                footer = std::max(footer, w.y);
            header = std::min(header, w.y);
        }
        ASSERT_GT(footer, 0) << "sheet " << sheet << " has no footer";
        const double rule = footer - 0.5;
        const double middle = c.landscape ? std::max(sheetWidth, sheetHeight) / 2 : 1e9;
        for (const Paper_Word& w : words) {
            if (std::fabs(w.y - footer) < 0.5 || std::fabs(w.y - header) < 0.5)
                continue;
            const std::string text = w.text.toStdString();
            const std::string at = "sheet " + std::to_string(sheet) + " " + Describe(text, w.x, w.x2, w.y, w.y2);
            ++whole[text];
            // (poppler may read a comment's apostrophe after the letters of another face that
            // follow it: it joins none of the pieces)
            if (text != "_" && text != "'")
                joined += text;
            const bool rightHalf = w.x >= middle;
            const double left = left_of(rightHalf) / 20, right = right_of(rightHalf) / 20;
            if (w.x < left - 0.5 || w.x2 > right + 0.5)
                report += at + ": outside the margins " + std::to_string(left) + "-" + std::to_string(right) + "\n";
            if (w.y2 > rule + 0.2)
                report += at + ": on or below the footer rule " + std::to_string(rule) + "\n";
        }
    }
    report += Count_Report(c, whole, joined);
    EXPECT_EQ(report, "") << "on paper";
}

INSTANTIATE_TEST_SUITE_P(Cases, Printed_Words_Table_Test, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Table_Case>& info) { return Test_Name_Of(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Comments, Printed_Words_Table_Test, ::testing::ValuesIn(Comment_Cases),
                         [](const ::testing::TestParamInfo<Table_Case>& info) { return Test_Name_Of(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Continuation_Mark, Printed_Words_Table_Test, ::testing::ValuesIn(Continuation_Mark_Cases),
                         [](const ::testing::TestParamInfo<Table_Case>& info) { return Test_Name_Of(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Footer, Printed_Words_Table_Test, ::testing::ValuesIn(Footer_Cases),
                         [](const ::testing::TestParamInfo<Table_Case>& info) { return Test_Name_Of(info.param.name); });

} // namespace

// Pages laid out exactly: records, marks, wrapped lines, broken words, prefixes across
// page breaks, header and footer facts, page numbers and file banners.
#include "Layout_Fixture.h"
#include "generator/Project_Generator.h"
#include "platform/VbStrings.h"

#include <algorithm>

namespace {

class Page_Layout_Test : public Layout_Fixture {
protected:
    const std::vector<std::string> Module1 = {
        "Attribute VB_Name = \"Module1\"",                                                     // 1
        "Option Explicit",                                                                     // 2
        "' Totals kept for the report.",                                                       // 3
        "Private m_Total As Long",                                                             // 4
        "",                                                                                    // 5
        "Public Sub Add_Up(ByVal n As Long)",                                                  // 6
        "Dim i As Long",                                                                       // 7
        "For i = 1 To n",                                                                      // 8
        "If i Mod 2 = 0 Then",                                                                 // 9
        "m_Total = m_Total + i",                                                               // 10
        "Else",                                                                                // 11
        "m_Total = m_Total - 1",                                                               // 12
        "End If",                                                                              // 13
        "Next i",                                                                              // 14
        "Debug.Print \"The total of the even numbers up to \" & n & \" less one for each odd number is \" & "
        "m_Total & \" in all\"",                                                               // 15
        "End Sub",                                                                             // 16
        "",                                                                                    // 17
        "Private Function Twice(ByVal x As Long) As Long",                                     // 18
        "' A comment long enough that it has to be wrapped at the right edge of the page, so that its "
        "continuation is marked",                                                              // 19
        "Twice = x * 2",                                                                       // 20
        "",                                                                                    // 21
        "Twice = Twice + Len(Call.Something(alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,"
        "mu,nu,xi,omicron,pi,rho,sigma,tau))",                                                 // 22
        "End Function",                                                                        // 23
    };
    void Lay_Out_Module1()
    {
        Add_Source("Module1.bas", Crlf(Module1));
        const int file = Host.Add("Module1.bas", 0, true);
        Host.Add("Declarations", file, true, "2");
        Host.Add("Add_Up", file, true, "6");
        Host.Add("Twice", file, true, "18");
        Picture.Calls.clear();
        Printing::Build_Listing();
    }
};

struct Paper_Case {
    int code;
    bool landscape;
    const char* debugLine;   // the Debug.Print line as stored
    const char* commentLine; // the long comment as stored
    const char* callLine;    // the broken call as stored
};

class Page_Layout_Paper_Test : public Page_Layout_Test, public ::testing::WithParamInterface<Paper_Case> {};

// Lines wrap where the paper's width ends them: a statement with " _" and its continuation,
// a comment with "^^", a word too long for a whole line broken after a comma.
TEST_P(Page_Layout_Paper_Test, ASmallModuleIsStoredExactly)
{
    const Paper_Case& c = GetParam();
    Paper(c.code, c.landscape);
    Lay_Out_Module1();
    auto& L = Listing();
    ASSERT_EQ(L.PageArray.size(), 2u) << All_Pages();
    EXPECT_EQ(L.PageArray[1],
              std::string("Option Explicit~~' Totals kept for the report.~~Private m_Total As Long~~#~~#~~^~~"
                          "Public Sub Add_Up(ByVal n As Long)~~Dim i As Long~~#~~For i = 1 To n~~#~~"
                          "If i Mod 2 = 0 Then~~m_Total = m_Total + i~~#~~Else~~m_Total = m_Total - 1~~End If~~#~~"
                          "Next i~~#~~") +
                  c.debugLine + "End Sub~~#~~#~~^~~Private Function Twice(ByVal x As Long) As Long~~" +
                  c.commentLine + "Twice = x * 2~~#~~Twice = Twice + _~~ Len(Call.Something(" + c.callLine +
                  "End Function~~#~~#~~^~~=1");
    // The header names the section the page starts in, the footer the one it ends in.
    EXPECT_EQ(L.Header_Info, std::vector<std::string>({"Declarations,Module1.bas,1*1"}));
    EXPECT_EQ(L.Footer_Info, std::vector<std::string>({"Twice,Module1.bas,1*1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Papers, Page_Layout_Paper_Test,
    ::testing::Values(
        Paper_Case{1, false,
                   "Debug.Print \"The total of the even numbers up to \" & n & \" less one for each odd number is "
                   "\" & m_Total & \" in all\"~~",
                   "' A comment long enough that it has to be wrapped at the right edge of the page, so that its "
                   "continuation is marked~~",
                   "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,mu,nu,xi,omicron,pi,rho,sigma, "
                   "_ ~~tau)) ~~"},
        Paper_Case{9, false,
                   "Debug.Print \"The total of the even numbers up to \" & n & \" less one for each odd number is "
                   "\" & m_Total & \" in all\"~~",
                   "' A comment long enough that it has to be wrapped at the right edge of the page, so that its "
                   "continuation is marked~~",
                   "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,mu,nu,xi,omicron,pi,rho, "
                   "_ ~~sigma,tau)) ~~"},
        Paper_Case{1, true,
                   "Debug.Print \"The total of the even numbers up to \" & n & \" less one for _~~ each odd number "
                   "is \" & m_Total & \" in all\"~~",
                   "' A comment long enough that it has to be wrapped at the right edge of _~~^^ the page, so that "
                   "its continuation is marked~~",
                   "alpha,beta,gamma,delta,epsilon,zeta,eta,theta, _ ~~iota,kappa,lambda,mu,nu,xi,omicron,pi,rho,"
                   "sigma,tau)) ~~"},
        Paper_Case{9, true,
                   "Debug.Print \"The total of the even numbers up to \" & n & \" less one for each _~~ odd number "
                   "is \" & m_Total & \" in all\"~~",
                   "' A comment long enough that it has to be wrapped at the right edge of the _~~^^ page, so that "
                   "its continuation is marked~~",
                   "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota, _ ~~kappa,lambda,mu,nu,xi,omicron,pi,rho,"
                   "sigma,tau)) ~~"}));

} // namespace
namespace {

struct Break_Case {
    int code;
    bool landscape;
    std::vector<int> firstLines; // the first filler line of each page after the first
};

class Page_Break_Test : public Page_Layout_Test, public ::testing::WithParamInterface<Break_Case> {};

// A page ends where the next line would reach the footer room: taller paper holds more lines,
// a landscape half sheet fewer; every later page starts with the open loop as its prefix,
// page numbers run on and each page has its header and footer facts.
TEST_P(Page_Break_Test, PagesBreakAboveTheFooterWithTheOpenStructures)
{
    const Break_Case& c = GetParam();
    Paper(c.code, c.landscape);
    Lay_Out(Long_Sub(150));

    auto& L = Listing();
    const size_t pages = c.firstLines.size() + 1;
    ASSERT_EQ(L.PageArray.size(), pages + 1) << All_Pages();
    EXPECT_EQ(L.PageArray[0], "");
    EXPECT_EQ(L.PageArray[1].substr(0, 38), "Sub Long()~~#~~Do~~x = x + 0~~x = x + ");
    for (size_t p = 2; p <= pages; ++p) {
        const std::string& page = L.PageArray[p];
        const int first = c.firstLines[p - 2];
        EXPECT_EQ(page.substr(0, 12 + 10 + std::to_string(first).size()),
                  "Brack_Do5,~|x = x + " + std::to_string(first) + "~~")
            << page;
        // the page before ends with the line just before
        const std::string& before = L.PageArray[p - 1];
        const std::string tail = "x = x + " + std::to_string(first - 1) + "~~=" + std::to_string(p - 1);
        EXPECT_EQ(before.substr(before.size() - tail.size()), tail);
    }
    EXPECT_EQ(L.PageArray[pages].substr(L.PageArray[pages].size() - 42),
              "x = x + 149~~Loop~~#~~End Sub~~#~~#~~^~~=" + std::to_string(pages)) << L.PageArray[pages];
    // A file without procedure nodes is one section, its "File Attributes": no page names
    // the file in the procedure's place.
    std::vector<std::string> facts;
    for (size_t p = 1; p <= pages; ++p)
        facts.push_back("File Attributes,Module1.bas," + std::to_string(p) + "*" + std::to_string(p));
    EXPECT_EQ(L.Header_Info, facts);
    EXPECT_EQ(L.Footer_Info, facts);
}

INSTANTIATE_TEST_SUITE_P(Papers, Page_Break_Test,
                         ::testing::Values(Break_Case{1, false, {58, 119}}, Break_Case{9, false, {63, 129}},
                                           Break_Case{1, true, {42, 87, 132}}, Break_Case{9, true, {40, 83, 126}}));

} // namespace

namespace {

class Layout_Correction_Test : public Page_Layout_Test {};

// The page-full test breaks the page at a continued If: its line and its mark go to the new
// page, where the next line finds it single-line and overwrites the mark.
TEST_F(Layout_Correction_Test, AContinuedIfAtAPageBreakIsDecidedOnItsOwnPage)
{
    Print_Settings().Use_Spacing = 0;
    std::vector<std::string> lines;
    for (int i = 0; i < 61; ++i)
        lines.push_back("x = " + std::to_string(i));
    lines.push_back("If a _");
    lines.push_back("Or b Then c = 1");
    lines.push_back("d = 1");
    Lay_Out(lines);
    auto& L = Listing();
    ASSERT_EQ(L.PageArray.size(), 3u) << All_Pages();
    EXPECT_EQ(L.PageArray[1].substr(L.PageArray[1].size() - 10), "x = 60~~=1");
    EXPECT_EQ(L.PageArray[1].find('$'), std::string::npos);
    EXPECT_EQ(L.PageArray[2], "~|$^If a _~~Or b Then c = 1~~d = 1~~=2");
}

TEST_F(Layout_Correction_Test, ABlankSourceLineBetweenStatementsOfALaterProcedureIsKept)
{
    Lay_Out({"Dim a", "Sub A()", "x = 1", "End Sub", "Sub B()", "x = 1", "", "", "y = 2", "End Sub"});
    EXPECT_EQ(Listing().PageArray.at(1), "Dim a~~#~~#~~^~~Sub A()~~x = 1~~End Sub~~#~~#~~^~~Sub B()~~x = 1~~#~~"
                                         "y = 2~~End Sub~~#~~#~~^~~=1");
}

// A module-level #If block in the declarations ends no procedure: no separator, and no
// blank lines after it as after a structure.
TEST_F(Layout_Correction_Test, AModuleLevelDirectiveGetsNoSeparatorAndNoExtraBlankLines)
{
    Lay_Out({"#If Win32 Then", "Const A = 1", "#End If", "Dim b"});
    EXPECT_EQ(Listing().PageArray.at(1), "#If Win32 Then~~Const A = 1~~#End If~~Dim b~~=1");
}

class Footer_Commit_Test : public Page_Layout_Test {
protected:
    void SetUp() override
    {
        Page_Layout_Test::SetUp();
        Printing::Margins_To_Twips();
        auto& L = Listing();
        L.Layout_Page = 3;
        L.Sheet_Page = 3;
        L.Page_Number = 3;
        L.PageArray.resize(3);
        L.Current_Sub = "Proc";
        L.Current_File = "A.bas";
    }
};

TEST_F(Footer_Commit_Test, APageWithNothingWrittenIsNotCommittedAndKeepsItsNumbers)
{
    auto& L = Listing();
    L.Page_Text = "~|";
    Printing::Print_Final_Footer();
    EXPECT_EQ(L.PageArray.size(), 3u);
    EXPECT_EQ(L.Layout_Page, 3);
    EXPECT_EQ(L.Sheet_Page, 3);
    EXPECT_EQ(L.Page_Number, 3);
    EXPECT_EQ(L.Page_Text, "~|");
    EXPECT_EQ(L.Footer_Info, std::vector<std::string>({"Proc,A.bas,3*3"})); // the facts are still recorded
}

struct Prefix_Case {
    std::vector<std::string> stack;
    int popped;
    int state;
    const char* prefix;
};

class Footer_Prefix_Test : public Footer_Commit_Test, public ::testing::WithParamInterface<Prefix_Case> {};

// The next page's prefix: a structure opened on the line that broke the page is left out
// unless a structure was popped at that line's start; one closing on that line is kept.
TEST_P(Footer_Prefix_Test, TheNextPageStartsWithTheOpenStructures)
{
    const Prefix_Case& c = GetParam();
    auto& L = Listing();
    for (size_t i = 0; i < c.stack.size(); ++i)
        L.Bracket_Stack[i] = c.stack[i];
    L.Bracket_Level = c.state == 4 ? static_cast<int>(c.stack.size()) - 2 : static_cast<int>(c.stack.size()) - 1;
    L.Bracket_Popped = c.popped;
    L.Bracket_State = c.state;
    L.Page_Text = "x = 1~~";
    Printing::Print_Footer(0);
    EXPECT_EQ(L.PageArray.at(3), "x = 1~~=3");
    EXPECT_EQ(L.Page_Text, c.prefix);
    EXPECT_EQ(L.Layout_Page, 4);
    EXPECT_EQ(L.Page_Number, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, Footer_Prefix_Test,
    ::testing::Values(Prefix_Case{{"Brack_If5", "Brack_Do1"}, 0, 1, "Brack_If5,~|"},
                      Prefix_Case{{"Brack_If5", "Brack_Do1"}, -1, 1, "Brack_If5,Brack_Do1,~|"},
                      Prefix_Case{{"Brack_If5", "Brack_Do5"}, 0, 5, "Brack_If5,Brack_Do5,~|"},
                      Prefix_Case{{"Brack_If5", "Brack_Do4"}, 0, 4, "Brack_If5,Brack_Do4,~|"},
                      Prefix_Case{{}, 0, 0, "~|"}));

} // namespace

namespace {

class Layout_Text_Test : public Page_Layout_Test {};

// A word with no place to break that does not fit is cut at the line's limit, piece by
// piece, and no character is lost; a ruler of one repeated character fills the line.
TEST_F(Layout_Text_Test, AWordWithNoPlaceToBreakIsCutAtTheLimit)
{
    std::string name = "x";
    for (int i = 0; name.size() < 400; ++i)
        name += "abcdefghij"[i % 10];
    Lay_Out({"Call " + name, name + " = 1", "'" + std::string(300, '*'), "' " + name});
    const std::vector<std::string> lines = Lines_Of(Listing().PageArray.at(1));
    ASSERT_GE(lines.size(), 8u);
    // "Call" wraps before the word, which is then cut into pieces that each end " _ ".
    std::string joined;
    size_t i = 0;
    EXPECT_EQ(lines[i++], "Call _");
    std::string first = lines[i];
    ASSERT_EQ(first[0], ' ');
    for (; i < lines.size() && lines[i].size() > 3 && lines[i].compare(lines[i].size() - 3, 3, " _ ") == 0; ++i)
        joined += lines[i].substr(0, lines[i].size() - 3);
    ASSERT_LT(i, lines.size());
    joined += lines[i].substr(0, lines[i].size() - 1); // the last part ends with one blank
    EXPECT_EQ(joined, " " + name);
    // The line's first word: cut the same way; the rest of the line follows its last part.
    joined.clear();
    for (++i; i < lines.size() && lines[i].compare(lines[i].size() - 3, 3, " _ ") == 0; ++i)
        joined += lines[i].substr(0, lines[i].size() - 3);
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(joined + lines[i], name + "  = 1");
    // The ruler: an apostrophe and as many stars as fill the line.
    ++i;
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i].substr(0, 2), "'*");
    EXPECT_EQ(lines[i].find_first_not_of('*', 1), std::string::npos);
    EXPECT_GT(lines[i].size(), 50u);
    EXPECT_LT(lines[i].size(), 300u);
    // A broken comment word: its pieces and last part are marked as comment.
    for (++i; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].rfind("'", 0) == 0 || lines[i].rfind("^^", 0) == 0) << lines[i];
}

// A line's first code word made of one repeated character is code, not a comment ruler:
// cut at the limit like any word, it keeps every character, alone and before other words.
TEST_F(Layout_Text_Test, ALongWordOfOneRepeatedCharacterKeepsEveryCharacter)
{
    const std::string b(160, 'B');
    Lay_Out({b, b + " = 1", "'" + b});
    const std::vector<std::string> lines = Lines_Of(Listing().PageArray.at(1));
    std::string joined;
    size_t i = 0;
    for (int k = 0; k < 2; ++k) {
        joined.clear();
        for (; i < lines.size() && lines[i].size() > 3 && lines[i].compare(lines[i].size() - 3, 3, " _ ") == 0; ++i)
            joined += lines[i].substr(0, lines[i].size() - 3);
        ASSERT_LT(i, lines.size());
        joined += lines[i++];
        EXPECT_EQ(Vb::Trim(joined), k == 0 ? b : b + "  = 1");
    }
    // The comment is still a ruler as wide as the line.
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i].substr(0, 2), "'B");
    EXPECT_EQ(lines[i].find_first_not_of('B', 1), std::string::npos);
    EXPECT_LT(lines[i].size(), b.size());
}

// A wrapped comment keeps its column: its continuation is marked "^^" and its first word
// there gets the blanks that stood before the comment.
TEST_F(Layout_Text_Test, AWrappedCommentKeepsItsColumn)
{
    Lay_Out({"x = 1",
             "      ' a comment that runs on and on past the right edge of the page so that it has to be "
             "wrapped to a second line, and then it goes on a little further until it reaches a second line"});
    const std::vector<std::string> lines = Lines_Of(Listing().PageArray.at(1));
    ASSERT_EQ(lines.size(), 3u);
    const size_t column = lines[1].find('\'');
    ASSERT_GE(column, 6u);
    EXPECT_EQ(lines[1].substr(column, 11), "' a comment");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), " _");
    // "^^", the comment's blanks, then the word with its own blank
    EXPECT_EQ(lines[2].substr(0, 2 + column + 1), "^^" + std::string(column, ' ') + " ");
    EXPECT_NE(lines[2][2 + column + 1], ' ');
    EXPECT_EQ(lines[2].substr(lines[2].size() - 13), "a second line");
}

// Source text holding the record separators or beginning like a mark is stored escaped
// and read back as the source had it.
TEST_F(Layout_Text_Test, SourceTextNeverMisreadsAPage)
{
    Lay_Out({"s = \"~~\" & \"~|\"", "' ^^ a note with ~~ in it", "t = \"a`b\" ' ~|", "Print #"});
    auto& L = Listing();
    ASSERT_EQ(L.PageArray.size(), 2u);
    EXPECT_EQ(Lines_Of(L.PageArray[1]),
              std::vector<std::string>({"s = \"~~\" & \"~|\"", "' ^^ a note with ~~ in it", "t = \"a`b\" ' ~|",
                                        "Print #"}));
    EXPECT_EQ(Page_Store::Read_Stored_Page(L.PageArray[1]).Records.size(), 4u);
}

struct Numbering_Case {
    bool byModule;
    bool newPage;
    const char* pages;
};

class Page_Numbering_Test : public Layout_Text_Test, public ::testing::WithParamInterface<Numbering_Case> {};

// Page numbers run on through the listing, or start again with each file; files are
// separated by a banner or by a new page.
TEST_P(Page_Numbering_Test, PagesAreNumberedAndFilesSeparated)
{
    const Numbering_Case& c = GetParam();
    auto& S = Print_Settings();
    S.Page_Num_Cont = c.byModule ? 0 : -1;
    S.Page_Num_Mod = c.byModule ? -1 : 0;
    S.File_Sep_Line = c.newPage ? 0 : -1;
    S.File_Sep_Page = c.newPage ? -1 : 0;
    std::vector<std::string> a;
    for (int i = 0; i < 70; ++i)
        a.push_back("a = " + std::to_string(i));
    Add_Source("A.bas", Crlf(a));
    Add_Source("B.bas", Crlf({"b = 1", "b = 2"}));
    Host.Add("A.bas", 0, true);
    Host.Add("B.bas", 0, true);
    Printing::Build_Listing();
    std::string all;
    for (size_t i = 1; i < Listing().PageArray.size(); ++i) {
        const std::string& p = Listing().PageArray[i];
        all += (p.size() > 40 ? p.substr(0, 12) + "..." + p.substr(p.size() - 28) : p) + "\n";
    }
    EXPECT_EQ(all, c.pages);
    if (c.newPage) { // the new file's first page has its own header facts: its first line's
        EXPECT_EQ(Listing().Header_Info.at(2),
                  std::string("File Attributes,B.bas,") + (c.byModule ? "1" : "3") + "*3");
    }
}

// A page that begins with a file's banner names that file's first part, its Declarations,
// in its header: not the first procedure, which the page's header looked up before the file
// was opened. The files' lengths are tried until the banner begins a page.
TEST_F(Layout_Text_Test, APageBegunByAFilesBannerNamesTheFilesDeclarations)
{
    auto& L = Listing();
    bool found = false;
    for (int n = 40; n < 90 && !found; ++n) {
        Host.Nodes.clear();
        std::vector<std::string> a = {"Option Explicit", "Private Sub Fill()"};
        for (int i = 0; i < n; ++i)
            a.push_back("a = " + std::to_string(i));
        a.push_back("End Sub");
        Add_Source("A.bas", Crlf(a));
        Add_Source("B.cls", Crlf({"Option Explicit", "Private m As Long", "Private Sub Class_Initialize()", "m = 1",
                                  "End Sub"}));
        const int fa = Host.Add("A.bas", 0, true);
        Host.Add("Declarations", fa, true, "1");
        Host.Add("Fill", fa, true, "2");
        const int fb = Host.Add("B.cls", 0, true);
        Host.Add("Declarations", fb, true, "1");
        Host.Add("Class_Initialize", fb, true, "3");
        Settings().Layout_Changed = -1;
        Printing::Build_Listing();
        ASSERT_EQ(L.Run_Failed, 0);
        for (size_t p = 2; p < L.PageArray.size(); ++p) {
            const std::vector<std::string> lines = Lines_Of(L.PageArray[p]);
            if (lines.empty() || Vb::Trim(lines[0]) != "B.cls")
                continue;
            found = true;
            EXPECT_EQ(Page_Store::Lookup_Page_Info(L.Header_Info, static_cast<int>(p)).Procedure, "Declarations")
                << n << "\n" << L.PageArray[p];
            EXPECT_EQ(Page_Store::Lookup_Page_Info(L.Header_Info, static_cast<int>(p)).File, "B.cls");
        }
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Numbering, Page_Numbering_Test,
    ::testing::Values(
        Numbering_Case{false, false,
                       "a = 0~~a = 1...~~a = 58~~a = 59~~a = 60~~=1\n"
                       "~|a = 61~~a ...#~~^~~*~~^~~b = 1~~b = 2~~=2\n"},
        // the page on which the next file starts carries its number
        Numbering_Case{true, false,
                       "a = 0~~a = 1...~~a = 58~~a = 59~~a = 60~~=1\n"
                       "~|a = 61~~a ...#~~^~~*~~^~~b = 1~~b = 2~~=1\n"},
        Numbering_Case{false, true,
                       "a = 0~~a = 1...~~a = 58~~a = 59~~a = 60~~=1\n"
                       "~|a = 61~~a ...~~a = 67~~a = 68~~a = 69~~=2\n"
                       "~|b = 1~~b = 2~~=3\n"},
        Numbering_Case{true, true,
                       "a = 0~~a = 1...~~a = 58~~a = 59~~a = 60~~=1\n"
                       "~|a = 61~~a ...~~a = 67~~a = 68~~a = 69~~=2\n"
                       "~|b = 1~~b = 2~~=1\n"}));

} // namespace

namespace {

struct Large_Case {
    const char* name;
    int paper;
    bool landscape;
    int onlyComment;
    int useSpacing;
    int procedurePage;
};

class Large_Layout_Test : public Page_Layout_Test, public ::testing::WithParamInterface<Large_Case> {};

// A generated project with every structure lays out end to end without an error, no page
// starts inside more open structures than the generator nests, the pages are numbered in
// turn, and a second layout gives the same pages.
TEST_P(Large_Layout_Test, AGeneratedProjectLaysOutTheSameTwice)
{
    const Large_Case& c = GetParam();
    Paper(c.paper, c.landscape);
    auto& S = Print_Settings();
    S.Only_Comment = static_cast<int16_t>(c.onlyComment);
    S.Use_Spacing = static_cast<int16_t>(c.useSpacing);
    S.Proced_Sep_Line = c.procedurePage ? 0 : -1;
    S.Proced_Sep_Page = c.procedurePage ? -1 : 0;
    S.Keyword1 = "Work";
    S.Keyword1_Font = S.Code_Font;
    S.Keyword1_Font.Size = 14;
    Generator::Random r(7);
    for (int k = 0; k < 24; ++k) {
        const bool form = k % 4 == 0;
        const std::string name = (form ? "frmGen" : "modGen") + std::to_string(k) + (form ? ".frm" : ".bas");
        Add_Source(name, Crlf(Generator::Module(r, name, 600, form)));
        Host.Add(name, 0, true);
    }
    Printing::Build_Listing();
    auto& L = Listing();
    EXPECT_EQ(L.Run_Failed, 0);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<std::string> first = L.PageArray;
    const std::vector<std::string> headers = L.Header_Info;
    ASSERT_GT(first.size(), 10u);
    int inside = 0; // pages that start inside a structure
    for (size_t p = 2; p < first.size(); ++p) {
        const size_t bar = first[p].find("~|");
        ASSERT_NE(bar, std::string::npos) << p;
        const long open = std::count(first[p].begin(), first[p].begin() + static_cast<long>(bar), ',');
        EXPECT_LE(open, Generator::Max_Nesting) << first[p].substr(0, bar);
        inside += open > 0;
        EXPECT_EQ(first[p].substr(first[p].rfind('=') + 1), std::to_string(p));
    }
    if (!c.onlyComment) {
        EXPECT_GT(inside, 0);
    }
    Settings().Layout_Changed = -1;
    Printing::Build_Listing();
    EXPECT_EQ(L.PageArray, first);
    EXPECT_EQ(L.Header_Info, headers);
}

INSTANTIATE_TEST_SUITE_P(Generated, Large_Layout_Test,
                         ::testing::Values(Large_Case{"letter", 1, false, 0, 1, 0},
                                           Large_Case{"a4_landscape", 9, true, 0, 1, 0},
                                           Large_Case{"only_comments", 1, false, -1, 1, 0},
                                           Large_Case{"no_spacing_page_per_procedure", 1, false, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class Section_Facts_Test : public Layout_Fixture {
protected:
    static std::vector<std::string> Text_Lines(const std::string& page)
    {
        std::vector<std::string> out;
        for (const auto& r : Page_Store::Read_Stored_Page(page).Records)
            if (r.Kind_Of == Page_Store::Page_Record::Text_Line)
                out.push_back(r.Text);
        return out;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

struct Declaration_Case {
    const char* declaration; // the declaration of the procedure that starts page 2
    const char* end;
};

class Page_Start_Test : public Section_Facts_Test, public ::testing::WithParamInterface<Declaration_Case> {};

// A page of a file listed whole that starts with a procedure's declaration line names that
// procedure in its header; the page before keeps the procedure that ends on it, and the
// procedure is indexed on the page where its declaration stands.
TEST_P(Page_Start_Test, APageStartingWithADeclarationNamesThatProcedure)
{
    const Declaration_Case& c = GetParam();
    bool found = false;
    for (int n = 30; n <= 90 && !found; ++n) {
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        std::vector<std::string> lines = {"Attribute VB_Name = \"M\"", "Dim m As Long", "Public Sub A()"};
        for (int k = 0; k < n; ++k)
            lines.push_back("a = " + std::to_string(k));
        lines.push_back("End Sub");
        const int b = static_cast<int>(lines.size()) + 1;
        lines.push_back(c.declaration);
        lines.push_back("b = 1");
        lines.push_back(c.end);
        const int after = static_cast<int>(lines.size()) + 1;
        lines.push_back("Public Sub C()");
        lines.push_back("c = 1");
        lines.push_back("End Sub");
        Add_Source("M.bas", Crlf(lines));
        const int file = Host.Add("M.bas", 0, true);
        Host.Add("Declarations", file, true, "2");
        Host.Add("A", file, true, "3");
        Host.Add("B", file, true, std::to_string(b));
        Host.Add("C", file, true, std::to_string(after));
        Settings().Layout_Changed = -1;
        Printing::Build_Listing();
        const auto& L = Listing();
        ASSERT_EQ(L.Run_Failed, 0);
        if (L.PageArray.size() < 3 || Text_Lines(L.PageArray[2]).empty() ||
            Text_Lines(L.PageArray[2]).front() != c.declaration)
            continue;
        found = true;
        ASSERT_GE(L.Header_Info.size(), 2u);
        EXPECT_EQ(L.Header_Info[1], "B,M.bas,2*2") << n;
        EXPECT_EQ(L.Footer_Info.at(0), "A,M.bas,1*1") << n;
        EXPECT_EQ(L.Function_List, std::vector<std::string>({"Declarations,M.bas,1", "A,M.bas,1", "B,M.bas,2",
                                                             "C,M.bas,2"}))
            << n;
    }
    EXPECT_TRUE(found) << "no length of A puts the page break just before " << c.declaration;
}

INSTANTIATE_TEST_SUITE_P(Declarations, Page_Start_Test,
                         ::testing::Values(Declaration_Case{"Public Function B() As Long", "End Function"},
                                           Declaration_Case{"Private Sub B()", "End Sub"},
                                           Declaration_Case{"Sub B()", "End Sub"},
                                           Declaration_Case{"Property Get B() As Long", "End Property"}));

struct File_Entry_Case {
    const char* name;
    bool newPage;
    std::vector<std::string> entries;
};

class File_Entry_Test : public Section_Facts_Test, public ::testing::WithParamInterface<File_Entry_Case> {};

// Every file listed whole gets the entry of its Declarations part (or its attributes when
// it has no procedures), on the page where its listing starts, also after other files; the
// procedures of a file without a Declarations part keep their own names.
TEST_P(File_Entry_Test, EveryFileListedWholeHasItsEntries)
{
    const File_Entry_Case& c = GetParam();
    auto& S = Print_Settings();
    S.File_Sep_Line = c.newPage ? 0 : -1;
    S.File_Sep_Page = c.newPage ? -1 : 0;
    Add_Source("A.bas", Crlf({"Attribute VB_Name = \"A\"", "Dim a As Long", "Public Sub P1()", "a = 1", "End Sub"}));
    Add_Source("B.bas", Crlf({"Attribute VB_Name = \"B\"", "Public Sub Q1()", "b = 1", "End Sub", "Public Sub Q2()",
                              "b = 2", "End Sub"}));
    Add_Source("C.bas", Crlf({"Attribute VB_Name = \"C\"", "Dim c As Long", "Public Sub R1()", "c = 1", "End Sub"}));
    Add_Source("D.bas", Crlf({"Attribute VB_Name = \"D\"", "Dim d As Long"}));
    int f = Host.Add("A.bas", 0, true);
    Host.Add("Declarations", f, true, "2");
    Host.Add("P1", f, true, "3");
    f = Host.Add("B.bas", 0, true);
    Host.Add("Q1", f, true, "2");
    Host.Add("Q2", f, true, "5");
    f = Host.Add("C.bas", 0, true);
    Host.Add("Declarations", f, true, "2");
    Host.Add("R1", f, true, "3");
    Host.Add("D.bas", 0, true);
    Printing::Build_Listing();
    const auto& L = Listing();
    EXPECT_EQ(L.Run_Failed, 0);
    EXPECT_EQ(L.Function_List, c.entries);
    // The listing of C starts with its declarations, right after Q2 or on a page of its own.
    const size_t cPage = c.newPage ? 3 : 1;
    ASSERT_GT(L.PageArray.size(), cPage);
    EXPECT_TRUE(Has(Text_Lines(L.PageArray[cPage]), "Dim c As Long")) << L.PageArray[cPage];
}

INSTANTIATE_TEST_SUITE_P(
    Separations, File_Entry_Test,
    ::testing::Values(File_Entry_Case{"banner", false,
                                      {"Declarations,A.bas,1", "P1,A.bas,1", "Q1,B.bas,1", "Q2,B.bas,1",
                                       "Declarations,C.bas,1", "R1,C.bas,1", "File Attributes,D.bas,1"}},
                      File_Entry_Case{"new_page", true,
                                      {"Declarations,A.bas,1", "P1,A.bas,1", "Q1,B.bas,2", "Q2,B.bas,2",
                                       "Declarations,C.bas,3", "R1,C.bas,3", "File Attributes,D.bas,4"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

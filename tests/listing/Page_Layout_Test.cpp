// Pages laid out exactly: records, marks, wrapped lines, broken words, prefixes across
// page breaks, header and footer facts, page numbers and file banners.
#include "Layout_Fixture.h"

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
    // The first header names the procedure that comes next in the file; the footer the
    // section the page ends in.
    EXPECT_EQ(L.Header_Info, std::vector<std::string>({"Add_Up,Module1.bas,1*1"}));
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
                   "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,mu,nu,xi,omicron,pi,rho,sigma,"
                   "tau))~~"},
        Paper_Case{9, false,
                   "Debug.Print \"The total of the even numbers up to \" & n & \" less one for each odd number is "
                   "\" & m_Total & \" in all\"~~",
                   "' A comment long enough that it has to be wrapped at the right edge of the page, so that its "
                   "continuation is marked~~",
                   "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,mu,nu,xi,omicron,pi,rho,sigma, "
                   "_ ~~tau)) ~~"},
        Paper_Case{1, true,
                   "Debug.Print \"The total of the even numbers up to \" & n & \" less one for _~~ each odd number "
                   "is \" & m_Total & \" in all\"~~",
                   "' A comment long enough that it has to be wrapped at the right edge of the _~~^^ page, so that "
                   "its continuation is marked~~",
                   "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota, _ ~~kappa,lambda,mu,nu,xi,omicron,pi,rho,"
                   "sigma,tau)) ~~"},
        Paper_Case{9, true,
                   "Debug.Print \"The total of the even numbers up to \" & n & \" less one for each odd _~~ number "
                   "is \" & m_Total & \" in all\"~~",
                   "' A comment long enough that it has to be wrapped at the right edge of the page, _~~^^ so that "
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
    std::vector<std::string> lines = {"Sub Long()", "Do"};
    for (int i = 0; i < 150; ++i)
        lines.push_back("x = x + " + std::to_string(i));
    lines.push_back("Loop");
    lines.push_back("End Sub");
    Lay_Out(lines);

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
    // A file without procedure nodes: the headers between its lines name the file's node.
    std::vector<std::string> facts;
    for (size_t p = 1; p <= pages; ++p)
        facts.push_back("Module1.bas,Module1.bas," + std::to_string(p) + "*" + std::to_string(p));
    EXPECT_EQ(L.Header_Info, facts);
    EXPECT_EQ(L.Footer_Info, facts);
}

INSTANTIATE_TEST_SUITE_P(Papers, Page_Break_Test,
                         ::testing::Values(Break_Case{1, false, {60, 123}}, Break_Case{9, false, {64, 131}},
                                           Break_Case{1, true, {43, 89, 135}}, Break_Case{9, true, {41, 85, 129}}));

} // namespace

// Headers and footers name what is on their page: a project of many files of different
// lengths, laid out and printed to PDF, read back page by page; the function index names
// the page on which a procedure's declaration starts.
#include "listing/Layout_Fixture.h"
#include "platform/Pdf_Tools.h"
#include "platform/VbStrings.h"
#include "pages/Page_Services.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>

namespace {

class Page_Facts_Test : public Layout_Fixture {
protected:
    void SetUp() override
    {
        Layout_Fixture::SetUp();
        auto& S = Print_Settings();
        S.Header_File_Name = S.Header_Page = 1;
        S.Footer_File_Name = S.Footer_Page = 1;
        S.Header_Current_Sub = S.Footer_Current_Sub = 0;
        S.Header_Date = S.Footer_Date = 0;
    }
    void TearDown() override
    {
        Listing().To_Printer = 0;
        Reset_Printer();
        Layout_Fixture::TearDown();
    }

    // File k: procedures whose every line names the file by its variable vk, so that the
    // printed page tells which files' lines it holds.
    static std::vector<std::string> File_Lines(int k, int statements)
    {
        const std::string v = "v" + std::to_string(k);
        std::vector<std::string> lines = {"Option Explicit ' " + v, "Dim " + v + " As Long"};
        int proc = 0;
        for (int i = 0; i < statements; ++i) {
            if (i % 25 == 0) {
                if (i > 0)
                    lines.push_back("End Sub ' " + v);
                lines.push_back("Sub P" + std::to_string(k) + "_" + std::to_string(++proc) + "()");
            }
            if (i % 7 == 3) {
                lines.push_back("If " + v + " > " + std::to_string(i) + " Then");
                lines.push_back(v + " = " + v + " - " + std::to_string(i));
                lines.push_back("End If");
            } else {
                lines.push_back(v + " = " + v + " + " + std::to_string(i));
            }
        }
        lines.push_back("End Sub ' " + v);
        return lines;
    }

    // The printed pages' text, one string per page.
    std::vector<QString> Print_All(const std::string& pdf)
    {
        Reset_Printer();
        Print_Listing(pdf, 1, false);
        return Pdf_Tools::Page_Texts(pdf);
    }
};

struct Facts_Case {
    const char* name;
    bool byModule;
    int separation; // 0 banner, 1 new page, 2 none
};

class Printed_Facts_Test : public Page_Facts_Test, public ::testing::WithParamInterface<Facts_Case> {};

// On every printed page the footer names a file whose lines are on the page, the header
// names one too, and the header's page number is the footer's.
TEST_P(Printed_Facts_Test, HeaderAndFooterNameWhatIsOnThePage)
{
    const Facts_Case& c = GetParam();
    auto& S = Print_Settings();
    S.Page_Num_Cont = c.byModule ? 0 : -1;
    S.Page_Num_Mod = c.byModule ? -1 : 0;
    S.File_Sep_Line = c.separation == 0 ? -1 : 0;
    S.File_Sep_Page = c.separation == 1 ? -1 : 0;
    S.File_Sep_No_Sep = c.separation == 2 ? -1 : 0;
    // lengths that end files high, low and in the middle of a page
    const int lengths[] = {3, 140, 61, 9, 230, 75, 1, 118, 52, 190, 33, 12};
    const int files = static_cast<int>(std::size(lengths));
    for (int k = 0; k < files; ++k) {
        const std::string name = "m" + std::to_string(k) + ".bas";
        Add_Source(name, Crlf(File_Lines(k, lengths[k])));
        Host.Add(name, 0, true);
    }
    Printing::Build_Listing();
    ASSERT_EQ(Listing().Run_Failed, 0);
    ASSERT_TRUE(Messages().empty()) << Messages().front();

    QTemporaryDir dir;
    const auto pages = Print_All(dir.path().toStdString() + "/facts.pdf");
    ASSERT_EQ(pages.size(), Listing().PageArray.size() - 1);
    ASSERT_GE(pages.size(), 10u);
    const QRegularExpression facts("^\\s*(m\\d+\\.bas)\\s+Page\\s+(\\d+)\\s*$");
    const QRegularExpression body("\\b(?:v(\\d+)\\b|P(\\d+)_|m(\\d+)\\.bas\\b)");
    std::set<std::string> footerFiles;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1) + ":\n" + pages[p].toStdString());
        QStringList lines = pages[p].split('\n', Qt::SkipEmptyParts);
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        ASSERT_GE(lines.size(), 3);
        const auto header = facts.match(lines.front()), footer = facts.match(lines.back());
        ASSERT_TRUE(header.hasMatch()) << lines.front().toStdString();
        ASSERT_TRUE(footer.hasMatch()) << lines.back().toStdString();
        EXPECT_EQ(header.captured(2), footer.captured(2));
        // the files whose lines are on the page: their variables, and a banner's name
        std::set<std::string> onPage;
        for (int i = 1; i + 1 < lines.size(); ++i) {
            for (auto it = body.globalMatch(lines[i]); it.hasNext();) {
                const auto m = it.next();
                for (int g = 1; g <= 3; ++g)
                    if (!m.captured(g).isEmpty())
                        onPage.insert("m" + m.captured(g).toStdString() + ".bas");
            }
        }
        EXPECT_TRUE(onPage.count(footer.captured(1).toStdString())) << footer.captured(1).toStdString();
        EXPECT_TRUE(onPage.count(header.captured(1).toStdString())) << header.captured(1).toStdString();
        footerFiles.insert(footer.captured(1).toStdString());
    }
    EXPECT_GE(footerFiles.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Separations, Printed_Facts_Test,
                         ::testing::Values(Facts_Case{"continuous, banner", false, 0},
                                           Facts_Case{"continuous, new page", false, 1},
                                           Facts_Case{"continuous, none", false, 2},
                                           Facts_Case{"by module, banner", true, 0},
                                           Facts_Case{"by module, new page", true, 1},
                                           Facts_Case{"by module, none", true, 2}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// A procedure whose declaration wraps across a page break is indexed on the page where
// its declaration starts, and that page's footer names it.
TEST_F(Page_Facts_Test, AWrappedDeclarationIsIndexedOnThePageWhereItStarts)
{
    auto& S = Print_Settings();
    S.Footer_Current_Sub = 1;
    const std::string wide = "Private Sub Long_Declaration(ByVal FirstArgument As Long, ByVal SecondArgument As String, "
                             "ByVal ThirdArgument As Double, ByVal FourthArgument As Variant)";
    // lines before it that bring the declaration to the bottom of page 1, one more each time
    for (int filler = 40; filler <= 90; ++filler) {
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        std::vector<std::string> lines = {"Sub First()"};
        for (int i = 0; i < filler; ++i)
            lines.push_back("a = " + std::to_string(i));
        lines.push_back("End Sub");
        lines.push_back(wide);
        lines.push_back("b = 1");
        lines.push_back("End Sub");
        const std::string name = "W" + std::to_string(filler) + ".bas";
        Add_Source(name, Crlf(lines));
        const int file = Host.Add(name, 0, true);
        Host.Add("First", file, true, "1");
        Host.Add("Long_Declaration", file, true, std::to_string(filler + 3));
        Printing::Build_Listing();
        auto& L = Listing();
        ASSERT_GE(L.PageArray.size(), 2u);
        // the page on which the declaration starts
        int start = 0;
        for (size_t p = 1; p < L.PageArray.size() && !start; ++p)
            if (L.PageArray[p].find("Long_Declaration") != std::string::npos)
                start = static_cast<int>(p);
        ASSERT_GT(start, 0);
        std::string entry;
        for (const auto& e : L.Function_List)
            if (e.rfind("Long_Declaration,", 0) == 0)
                entry = e;
        EXPECT_EQ(entry, "Long_Declaration," + name + "," + std::to_string(start)) << filler;
        const auto footer = Page_Store::Lookup_Page_Info(L.Footer_Info, start);
        EXPECT_EQ(footer.Procedure, "Long_Declaration") << filler << "\n" << L.PageArray[start];
        // seen once the declaration starts on a page and goes on on the next
        if (static_cast<size_t>(start) + 1 < L.PageArray.size()) {
            const std::string& next = L.PageArray[start + 1];
            const size_t bar = next.find("~|");
            if (bar != std::string::npos && next.compare(bar + 2, 2, "^#") == 0)
                return;
        }
    }
    ADD_FAILURE() << "no declaration wrapped across a page break";
}

} // namespace

namespace {

// The records between a procedure's End Sub and the next file's banner, exactly: the
// banner adds its two blank lines only after text, never after the procedure separator's
// blank lines or rule.
TEST_F(Page_Facts_Test, RecordsBetweenAProcedureAndTheNextFilesBanner)
{
    struct Case {
        const char* name;
        int separator; // 0 blank lines, 1 blank lines and a rule
        bool trailingText;
        const char* between;
    };
    const std::string banner = "^~~*~~^~~B.bas ~~#~~^~~*~~^~~";
    for (const Case& c : {Case{"ends in a blank", 0, false, "#~~#~~"},
                          Case{"ends in a rule", 1, false, "#~~#~~^~~"},
                          Case{"ends in text", 1, true, "#~~#~~^~~' the end~~#~~#~~"}}) {
        SCOPED_TRACE(c.name);
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        auto& S = Print_Settings();
        S.Proced_Sep_Line = c.separator == 1 ? -1 : 0;
        S.Proced_Sep_No_Sep = c.separator == 0 ? -1 : 0;
        S.Proced_Sep_Page = 0;
        std::vector<std::string> a = {"Sub One()", "x = 1", "End Sub"};
        if (c.trailingText)
            a.push_back("' the end");
        Add_Source("A.bas", Crlf(a));
        Add_Source("B.bas", Crlf({"Sub Two()", "y = 2", "End Sub"}));
        const int fa = Host.Add("A.bas", 0, true);
        Host.Add("One", fa, true, "1");
        const int fb = Host.Add("B.bas", 0, true);
        Host.Add("Two", fb, true, "1");
        Printing::Build_Listing();
        ASSERT_GE(Listing().PageArray.size(), 2u);
        const std::string& page = Listing().PageArray[1];
        const size_t end = page.find("x = 1~~End Sub~~");
        ASSERT_NE(end, std::string::npos) << page;
        const size_t from = end + std::string("x = 1~~End Sub~~").size();
        const size_t to = page.find(banner, from);
        ASSERT_NE(to, std::string::npos) << page;
        EXPECT_EQ(page.substr(from, to - from), c.between) << page;
    }
}

} // namespace

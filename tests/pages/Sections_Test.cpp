// Every page names what it holds. A generated project of code shared with 64-bit VBA
// (Declare PtrSafe blocks that wrap and meet page breaks, alternative procedure headers,
// procedures indented inside #If), a file of declarations only and a long Declarations
// part, read by the project reader, laid out whole and printed to PDF: each header names
// the file and section of a line on its page, and so does each footer; pages run full; and
// every index row gives the page on which its section's first line stands.
#include "Busy_Listing_Fixture.h"
#include "generator/Project_Generator.h"
#include "pages/Page_Services.h"
#include "platform/Pdf_Tools.h"
#include "platform/VbStrings.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace {

struct Sections_Case {
    const char* name;
    bool byModule;
    bool banner; // files separated by a banner, else by nothing
};

struct Listed_Line {
    std::string file, section, text;
};

// The text with each run of blanks made one blank and none at its ends: a line's words as
// the listing spaces them.
std::string Words_Of(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

class Sections_Test : public Busy_Listing_Fixture, public ::testing::WithParamInterface<Sections_Case> {
protected:
    void SetUp() override
    {
        Busy_Listing_Fixture::SetUp();
        auto& S = Print_Settings();
        S.Header_Date = S.Footer_Date = 0;
        S.Print_Attributes = 0;
        S.Page_Num_Mod = GetParam().byModule ? -1 : 0;
        S.Page_Num_Cont = GetParam().byModule ? 0 : -1;
        S.File_Sep_Line = GetParam().banner ? -1 : 0;
        S.File_Sep_No_Sep = GetParam().banner ? 0 : -1;
        S.File_Sep_Page = 0;
    }
    void TearDown() override
    {
        Listing().To_Printer = 0;
        Reset_Printer();
        Busy_Listing_Fixture::TearDown();
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> files;

    void Add(const std::string& name, const std::vector<std::string>& lines)
    {
        files.emplace_back(name, lines);
        Add_File(name, lines);
    }

    // The non-blank lines of the listing in order, each with its file and the section the
    // tree gives it: the node whose start line is the last one at or before it.
    std::vector<Listed_Line> Expected_Lines()
    {
        std::vector<Listed_Line> out;
        int node = 1;
        for (const auto& [name, lines] : files) {
            const Tree_Node file = Host.Node(node);
            std::vector<std::pair<int, std::string>> starts;
            for (int k = node + 1; k <= node + file.Children; ++k)
                starts.emplace_back(static_cast<int>(Vb::Val(Host.Node(k).Tag)), Host.Node(k).Text);
            node += 1 + file.Children;
            const int first = starts.empty() ? 1 : starts.front().first;
            for (int n = first; n <= static_cast<int>(lines.size()); ++n) {
                std::string text = lines[static_cast<size_t>(n - 1)];
                Printing::Expand_Tabs(text);
                text = Words_Of(text);
                if (text.empty())
                    continue;
                std::string section = starts.empty() ? "File Attributes" : starts.front().second;
                for (const auto& [line, sectionName] : starts)
                    if (line <= n)
                        section = sectionName;
                out.push_back({name, section, text});
            }
        }
        return out;
    }

};

// The records read after the last one that began a line, for a report.
std::string Records_After(const std::vector<std::string>& seen, size_t from)
{
    std::string out;
    for (size_t k = from > 3 ? from - 3 : 0; k < seen.size() && k < from + 10; ++k)
        out += seen[k] + "\n";
    return out;
}

TEST_P(Sections_Test, HeadersFootersAndIndexNameWhatIsOnTheirPages)
{
    Generator::Random r(2026);
    // A file of constants only, then one whose constants fill a page before its procedure.
    std::vector<std::string> consts = {"Attribute VB_Name = \"Consts\"", "Option Explicit"};
    for (int k = 0; k < 120; ++k)
        consts.push_back("Public Const C" + std::to_string(k) + " As Long = " + std::to_string(k));
    Add("Consts.bas", consts);
    std::vector<std::string> second = {"Attribute VB_Name = \"Second\"", "Option Explicit"};
    for (int k = 0; k < 120; ++k)
        second.push_back("Private Const D" + std::to_string(k) + " As Long = " + std::to_string(k));
    second.insert(second.end(), {"", "Public Sub FirstProc()", "x = 1", "End Sub"});
    Add("Second.bas", second);
    // Declarations only, in both forms.
    Add("PublicDeclares.bas", Generator::Vba_Module(r, "PublicDeclares", 30, 0));
    // Declare blocks from a few lines to more than a page, with procedures after them.
    const int declares[] = {1, 4, 70, 9, 2, 25, 12, 40};
    for (int k = 0; k < static_cast<int>(std::size(declares)); ++k) {
        const std::string name = "Vba" + std::to_string(k);
        Add(name + ".bas", Generator::Vba_Module(r, name, declares[k], 3 + r.Below(8)));
    }
    Add("Classic.bas", Generator::Module(r, "Classic", 400, false));
    // Statements split with " _" and alternative headers after other code in one #If.
    Add("Shapes.bas", {"Attribute VB_Name = \"Shapes\"", "Option Explicit", "Private Declare PtrSafe _",
                       "    Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "#If VBA7 Then", "Dim q As LongPtr",
                       "Sub Alpha()", "a1 = 1", "End Sub", "Sub Beta(ByVal h As LongPtr)", "#Else",
                       "Sub Beta(ByVal h As Long)", "#End If", "b1 = 1", "End Sub", "Public Function Widen _",
                       "    (ByVal x As Long) As Long", "Widen = x * 2", "End Function"});
    // and a project's worth of files of both kinds, forms among them
    for (int k = 0; k < 40; ++k) {
        const std::string name = "Gen" + std::to_string(k);
        if (k % 2)
            Add(name + ".bas", Generator::Vba_Module(r, name, r.Below(50), r.Below(12)));
        else
            Add(name + (k % 6 == 0 ? ".frm" : ".bas"), Generator::Module(r, name, 50 + r.Below(500), k % 6 == 0));
    }

    Printing::Build_Listing();
    auto& L = Listing();
    ASSERT_EQ(L.Run_Failed, 0);
    ASSERT_TRUE(Messages().empty()) << Messages().front();

    // Each stored text record is the start of the next listed line, or the rest of a line
    // that wrapped: the sections whose lines each page holds.
    const std::vector<Listed_Line> expected = Expected_Lines();
    std::set<std::string> fileNames;
    for (const auto& f : files)
        fileNames.insert(f.first);
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    std::map<int, std::set<std::string>> onPage;  // layout page -> "file|section"
    std::map<std::string, int> firstPage;         // "file|section" -> layout page
    std::set<int> indexPages;
    size_t next = 0;
    std::string current;
    std::vector<std::string> seen; // the records read, for a report
    size_t lastStart = 0;
    for (int p = L.Has_Title_Page ? 2 : 1; p <= pages; ++p) {
        const Page_Store::Read_Page page = Page_Store::Read_Stored_Page(L.PageArray[static_cast<size_t>(p)]);
        bool bannerLast = false;
        for (const Page_Store::Page_Record& rec : page.Records) {
            if (rec.Kind_Of != Page_Store::Page_Record::Text_Line)
                continue;
            if (rec.Mark == "%^") {
                indexPages.insert(p);
                continue;
            }
            // a line that wraps ends its first part with " _"
            std::string text = Words_Of(rec.Text);
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, " _") == 0)
                text.resize(text.size() - 2);
            if (fileNames.count(text)) {
                bannerLast = true; // a file's banner: its first line must follow on its page
                continue;
            }
            bannerLast = false;
            if (text.empty() || text == "FUNCTION INDEX")
                continue;
            // a mark other than "^^" and "^#" (the rest of a wrapped comment or declaration)
            // may stand on a line's first record
            const bool rest = rec.Mark == "^^" || rec.Mark == "^#";
            if (!rest && next < expected.size() && expected[next].text.rfind(text, 0) == 0) {
                current = expected[next].file + "|" + expected[next].section;
                ++next;
                lastStart = seen.size();
            }
            ASSERT_FALSE(current.empty()) << "page " << p << ": " << text;
            seen.push_back(rec.Mark + "|" + text);
            onPage[p].insert(current);
            firstPage.emplace(current, p);
        }
        EXPECT_FALSE(bannerLast) << "page " << p << " ends with a file's banner";
    }
    ASSERT_EQ(next, expected.size()) << "the stored pages do not hold the listed lines from "
                                     << expected[std::min(next, expected.size() - 1)].file << ": "
                                     << expected[std::min(next, expected.size() - 1)].text << "\n"
                                     << Records_After(seen, lastStart);

    const std::string pdf = (Folder / "sections.pdf").string();
    Reset_Printer();
    Print_Listing(pdf, 1, false);
    const std::vector<QString> printed = Pdf_Tools::Page_Texts(pdf);
    ASSERT_EQ(static_cast<int>(printed.size()), pages);
    // "file section Page n", the section possibly of several words
    const QRegularExpression facts("^\\s*(\\S+)\\s+(.*\\S)\\s+Page\\s+(\\d+)\\s*$");
    std::map<int, int> number;  // layout page -> printed number
    int checked = 0;
    for (int p = L.Has_Title_Page ? 2 : 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        QStringList lines = printed[static_cast<size_t>(p - 1)].split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3);
        const auto header = facts.match(lines.front()), footer = facts.match(lines.back());
        ASSERT_TRUE(header.hasMatch()) << lines.front().toStdString();
        ASSERT_TRUE(footer.hasMatch()) << lines.back().toStdString();
        EXPECT_EQ(header.captured(3), footer.captured(3));
        number[p] = header.captured(3).toInt();
        if (indexPages.count(p)) {
            // an index page names the index, no file or procedure of the listing
            EXPECT_EQ(header.captured(0).trimmed().toStdString().rfind("Function Index Page", 0), 0u)
                << lines.front().toStdString();
            EXPECT_EQ(footer.captured(0).trimmed().toStdString().rfind("Function Index Page", 0), 0u)
                << lines.back().toStdString();
            continue;
        }
        const std::set<std::string>& held = onPage[p];
        const std::string head = (header.captured(1) + "|" + header.captured(2)).toStdString();
        const std::string foot = (footer.captured(1) + "|" + footer.captured(2)).toStdString();
        std::string list;
        for (const std::string& s : held)
            list += " [" + s + "]";
        EXPECT_TRUE(held.count(head)) << "header " << head << "; on the page:" << list;
        EXPECT_TRUE(held.count(foot)) << "footer " << foot << "; on the page:" << list;
        ++checked;
    }
    EXPECT_GE(checked, 40);

    // Pages run full: below the last line of every listing page but the last there is no
    // room for more than a separator and its section's first line (two blank lines, a
    // rule and a line in the declaration font, or the blank lines around structures).
    const std::map<int, std::vector<Pdf_Tools::Pdf_Word>> words = Pdf_Tools::Words(pdf);
    int lastListingPage = 0;
    for (int p = 1; p <= pages; ++p)
        if (!indexPages.count(p))
            lastListingPage = p;
    for (int p = L.Has_Title_Page ? 2 : 1; p < lastListingPage; ++p) {
        const auto found = words.find(p);
        ASSERT_NE(found, words.end());
        double headerY = 1e9, footerY = 0;
        for (const Pdf_Tools::Pdf_Word& w : found->second)
            if (w.text == "Page") {
                headerY = std::min(headerY, w.y);
                footerY = std::max(footerY, w.y);
            }
        double bodyEnd = 0;
        for (const Pdf_Tools::Pdf_Word& w : found->second)
            if (w.y > headerY + 2 && w.y < footerY - 2)
                bodyEnd = std::max(bodyEnd, w.y2);
        EXPECT_LT(footerY - bodyEnd, 60) << "page " << p << " ends " << footerY - bodyEnd << " pt above its footer";
    }

    // Every index row: the printed number of the page that holds its section's first line.
    int rows = 0;
    for (int p : indexPages) {
        const Page_Store::Read_Page page = Page_Store::Read_Stored_Page(L.PageArray[static_cast<size_t>(p)]);
        for (const Page_Store::Page_Record& rec : page.Records) {
            if (rec.Mark != "%^" || rec.Text.rfind("Name of Function", 0) == 0)
                continue;
            const QStringList parts = QString::fromStdString(Vb::Trim(rec.Text)).split(", ");
            ASSERT_EQ(parts.size(), 3) << rec.Text;
            const std::string key = (parts[1] + "|" + parts[0]).toStdString();
            const auto found = firstPage.find(key);
            ASSERT_NE(found, firstPage.end()) << "index row of a section with no line: " << rec.Text;
            EXPECT_EQ(parts[2].toInt(), number[found->second]) << rec.Text;
            ++rows;
        }
    }
    // one row per section that has lines, and none for anything else
    EXPECT_EQ(rows, static_cast<int>(firstPage.size()));
}

INSTANTIATE_TEST_SUITE_P(Numbering, Sections_Test,
                         ::testing::Values(Sections_Case{"continuous_banner", false, true},
                                           Sections_Case{"by_module_banner", true, true},
                                           Sections_Case{"continuous_no_separation", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

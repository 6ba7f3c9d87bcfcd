// A file banner belongs to no section: the header and the footer of every page name the
// files of the page's first and last lines, never a file of which only the banner stands
// there. Three files read by the project reader, the middle one without a line, are laid
// out with banners between the files while the first file grows a line at a time, so that
// the empty file's banner comes to stand at the end of a page and at the top of the next.
// The pages are replayed on the recording surface and their headers and footers read.
#include "Busy_Listing_Fixture.h"
#include "Replay_Fixture.h"
#include "pages/Page_Services.h"

namespace {

class File_Banner_Facts_Test : public Busy_Listing_Fixture {
protected:
    void SetUp() override
    {
        Busy_Listing_Fixture::SetUp();
        auto& S = Print_Settings();
        S.Title_Page = 0;
        S.File_Sep_Line = -1;
        S.File_Sep_Page = S.File_Sep_No_Sep = 0;
    }

    void Lay_Out_Files(int statements)
    {
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        Settings().Layout_Changed = -1;
        std::vector<std::string> a = {"Attribute VB_Name = \"a\"", "Dim qa As Long", "", "Sub Alpha()"};
        for (int i = 0; i < statements; ++i) a.push_back("    xa = " + std::to_string(i));
        a.push_back("End Sub");
        Add_File("a.bas", a);
        Add_File("empty.bas", {});
        Add_File("c.bas", {"Attribute VB_Name = \"c\"", "Dim qc As Long", "", "Sub Gamma()", "    xc = 1", "End Sub"});
        Printing::Build_Listing();
    }
};

TEST_F(File_Banner_Facts_Test, HeadersAndFootersNameTheFilesOfThePagesLinesNotABannersFile)
{
    int bannerEndsPage = 0, bannerBeginsPage = 0;
    for (int statements = 40; statements <= 60; ++statements) {
        SCOPED_TRACE(statements);
        Lay_Out_Files(statements);
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        auto& L = Listing();
        // The listing's pages, before the function index: the file of each text line, the
        // banners switching from one file to the next.
        std::string file = "a.bas";
        const int pages = static_cast<int>(L.PageArray.size()) - 1;
        int listed = 0;
        for (int p = 1; p <= pages; ++p) {
            const Page_Store::Read_Page page = Page_Store::Read_Stored_Page(L.PageArray[static_cast<size_t>(p)]);
            std::string first, last;
            bool index = false, bannerFirst = false, bannerLast = false, bannerSeen = false;
            int gaps = 0; // a banner's name stands between its two gaps
            for (const Page_Store::Page_Record& r : page.Records) {
                using K = Page_Store::Page_Record;
                if (r.Kind_Of == K::Gap) ++gaps;
                if (r.Kind_Of != K::Text_Line) continue;
                const bool banner = gaps % 2 == 1;
                if (r.Mark == "%^") index = true;
                if (banner) {
                    file = Vb::Trim(r.Text);
                    if (first.empty() && !bannerSeen) bannerFirst = file == "empty.bas";
                    bannerSeen = true;
                    bannerLast = file == "empty.bas";
                    continue;
                }
                if (first.empty()) first = file;
                last = file;
                bannerLast = false;
            }
            if (index || first.empty()) break;
            ++listed;
            bannerBeginsPage += bannerFirst;
            bannerEndsPage += bannerLast;

            Draw_Stored_Page(Picture, p);
            std::vector<std::string> texts;
            for (const std::string& call : Picture.Calls)
                if (call.rfind("print ", 0) == 0) texts.push_back(Parse_Call(call).text);
            ASSERT_GE(texts.size(), 2u);
            const std::string& header = texts.front();
            const std::string& footer = texts.back();
            EXPECT_NE(header.find(first), std::string::npos) << "page " << p << " header: " << header;
            EXPECT_NE(footer.find(last), std::string::npos) << "page " << p << " footer: " << footer;
            EXPECT_EQ(header.find("empty.bas"), std::string::npos) << "page " << p << " header: " << header;
            EXPECT_EQ(footer.find("empty.bas"), std::string::npos) << "page " << p << " footer: " << footer;
        }
        ASSERT_GE(listed, 1);
    }
    // The empty file's banner has stood last on a page and first on one.
    EXPECT_GE(bannerEndsPage, 1);
    EXPECT_GE(bannerBeginsPage, 1);
}

} // namespace

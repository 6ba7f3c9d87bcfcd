// A layout run: the marked tree is walked, every line is recorded in the page texts, pages
// are committed with the structures open at each break, and index entries are collected.
#include "Layout_Fixture.h"

namespace {

// Based on Layout_Base rather than Layout_Fixture, so these runs keep Arial 10 in every style and
// never call Paper; the picture stays at its 12240 by 15840 twip letter size.
class Layout_Run_Test : public Layout_Base {
protected:
    void SetUp() override
    {
        Layout_Base::SetUp();
        auto& S = Print_Settings();
        // Use_Spacing and Lines_Before add blank lines around structures, and File_Sep_Line turns
        // on the file banner that ASecondFileGetsItsBanner expects.
        S.Use_Spacing = 1;
        S.Lines_Before = 1;
        S.File_Sep_Line = -1;
    }
    // Joins every stored page, page 0 included, one per line, with no index prefix; used only in
    // failure messages.
    std::string All_Pages() const
    {
        std::string all;
        for (const auto& p : Listing().PageArray)
            all += p + "\n";
        return all;
    }
};

TEST_F(Layout_Run_Test, RecordsLinesSectionsAndIndexEntries)
{
    Add_Source("Module1.bas", Crlf({
                                  "Attribute VB_Name = \"Module1\"",      // 1
                                  "Dim a As Long",                         // 2
                                  "",                                      // 3
                                  "Public Sub Proc1()",                    // 4
                                  "If a Then",                             // 5
                                  "a = 1",                                 // 6
                                  "End If",                                // 7
                                  "End Sub",                               // 8
                                  "Private Function Proc2() As Long",      // 9
                                  "If a Then Proc2 = 1",                   // 10
                                  "End Function",                          // 11
                              }));
    // Each procedure entry hangs under the file's entry, with the source line where it starts:
    // Declarations at 2, Proc1 at 4 and Proc2 at 9.
    int file = Host.Add("Module1.bas", 0, true);
    Host.Add("Declarations", file, true, "2");
    Host.Add("Proc1", file, true, "4");
    Host.Add("Proc2", file, true, "9");
    Printing::Build_Listing();

    auto& L = Listing();
    EXPECT_EQ(L.Run_Failed, 0);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    // SetUp set Layout_Changed to -1; a finished run clears it.
    EXPECT_EQ(Settings().Layout_Changed, 0);
    // One index entry per marked procedure, each "name,file,1", and the whole module lands in
    // PageArray[1].
    EXPECT_EQ(L.Function_List, std::vector<std::string>({"Declarations,Module1.bas,1", "Proc1,Module1.bas,1",
                                                         "Proc2,Module1.bas,1"}));
    ASSERT_GE(L.PageArray.size(), 2u);
    const std::string page = L.PageArray[1];
    EXPECT_NE(page.find("Dim a As Long~~"), std::string::npos) << page;
    EXPECT_NE(page.find("If a Then~~a = 1~~End If~~"), std::string::npos) << page;
    // The single-line If opens no structure and is stored with the marks "$^" before its text.
    EXPECT_NE(page.find("$^If a Then Proc2 = 1~~"), std::string::npos) << page;
    EXPECT_EQ(page.find("Attribute"), std::string::npos) << page; // attributes are not printed
    // A page text ends with "=" and its page number.
    EXPECT_EQ(page.substr(page.size() - 2), "=1");
    EXPECT_EQ(L.Listing_Busy, 0);
}

TEST_F(Layout_Run_Test, PagesBreakInsideStructuresWithTheirPrefix)
{
    Add_Source("Long.bas", Crlf(Long_Sub(150)));
    int file = Host.Add("Long.bas", 0, true);
    Host.Add("Long", file, true, "1");
    Printing::Build_Listing();

    auto& L = Listing();
    ASSERT_GE(L.PageArray.size(), 3u) << All_Pages();
    // Stored pages start at index 1, and index 0 stays empty.
    EXPECT_EQ(L.PageArray[0], "");
    // A break inside the Do loop stores the open structure ("Brack_Do5,") before "~|" at the head
    // of the next page.
    EXPECT_EQ(L.PageArray[2].substr(0, 12), "Brack_Do5,~|") << L.PageArray[2];
    for (size_t i = 1; i < L.PageArray.size(); ++i)
        EXPECT_EQ(L.PageArray[i].back(), static_cast<char>('0' + i)) << L.PageArray[i];
    // One footer entry for each stored page, not counting the empty page 0.
    EXPECT_EQ(L.Footer_Info.size(), L.PageArray.size() - 1);
}

TEST_F(Layout_Run_Test, ASecondFileGetsItsBanner)
{
    Add_Source("A.bas", Crlf({"a = 1"}));
    Add_Source("B.bas", Crlf({"b = 2"}));
    Host.Add("A.bas", 0, true);
    Host.Add("B.bas", 0, true);
    Printing::Build_Listing();
    const std::string page = Listing().PageArray.at(1);
    // Lines are separated by "~~"; the second file is preceded by banner lines that carry its
    // name.
    EXPECT_NE(page.find("a = 1~~#~~#~~^~~*~~^~~B.bas ~~#~~^~~*~~^~~b = 2~~"), std::string::npos) << page;
    // A file with no procedures still gets one "File Attributes" index entry.
    EXPECT_EQ(Listing().Function_List,
              std::vector<std::string>({"File Attributes,A.bas,1", "File Attributes,B.bas,1"}));
}

// The last file's structures left open end with it: the function index after it starts
// with nothing open.
TEST_F(Layout_Run_Test, TheIndexAfterAFileLeftOpenStartsWithNothingOpen)
{
    Print_Settings().Function_Index = 1;
    Add_Source("A.bas", Crlf({"Public Sub A()", "Do", "If a Then", "b = 1", "End Sub"}));
    Host.Add("A.bas", 0, true);
    Printing::Build_Listing();
    auto& L = Listing();
    // Page 0, the file's page and the index page: the index takes a page of its own.
    ASSERT_EQ(L.PageArray.size(), 3u) << All_Pages();
    EXPECT_NE(L.PageArray[1].find("b = 1~~End Sub~~!~~"), std::string::npos) << L.PageArray[1];
    // The index page opens with "~|" and no structure prefix, unlike a break inside a file.
    EXPECT_EQ(L.PageArray[2].rfind("~|#~~FUNCTION INDEX", 0), 0u) << L.PageArray[2];
    EXPECT_EQ(L.Bracket_Level, -1);
}

} // namespace

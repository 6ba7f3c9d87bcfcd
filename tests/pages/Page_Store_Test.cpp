// The stored page format: prefixes, the commit of a page, the records as a replay reads
// them and the per-page header and footer facts.
#include <gtest/gtest.h>
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "pages/Page_Services.h"
#include "listing/Page_Composition.h"

namespace {

class Page_Store_Test : public ::testing::Test {
protected:
    void SetUp() override { Listing().reset(); }
    void TearDown() override { Listing().reset(); }
};

TEST_F(Page_Store_Test, CommitGrowsThePageStoreAndSkipsEmptyPages)
{
    auto& L = Listing();
    L.Layout_Page = 2; // after a title page
    L.Page_Number = 1;
    L.Page_Text = "x = 1~~";
    Page_Store::Commit_Page();
    ASSERT_EQ(L.PageArray.size(), 3u);
    EXPECT_EQ(L.PageArray[0], "");
    EXPECT_EQ(L.PageArray[1], "");
    EXPECT_EQ(L.PageArray[2], "x = 1~~=1");

    L.Layout_Page = 3;
    L.Page_Text = "~|"; // closed before anything was written on it
    Page_Store::Commit_Page();
    EXPECT_EQ(L.PageArray.size(), 3u);

    L.Page_Text = "Brack_If5,~|"; // open structures and no record: still a page
    L.Page_Number = 2;
    Page_Store::Commit_Page();
    ASSERT_EQ(L.PageArray.size(), 4u);
    EXPECT_EQ(L.PageArray[3], "Brack_If5,~|=2");
}

TEST_F(Page_Store_Test, ReadingAPageRestoresItsOpenStructuresInStateFive)
{
    const std::string page = "Brack_If1,Brack_ForNext4,~|$~If a _~~#~~^~~*~~  #~~^^' more~~%^Name, File~~  x~~#~~=7";
    Page_Store::Read_Page read = Page_Store::Read_Stored_Page(page);
    EXPECT_EQ(read.Prefix, std::vector<std::string>({"Brack_If5", "Brack_ForNext5"}));
    ASSERT_EQ(read.Records.size(), 9u);
    using R = Page_Store::Page_Record;
    EXPECT_EQ(read.Records[0].Kind_Of, R::Text_Line);
    EXPECT_EQ(read.Records[0].Mark, "$~");
    EXPECT_EQ(read.Records[0].Text, "If a _");
    EXPECT_EQ(read.Records[1].Kind_Of, R::Blank);
    EXPECT_EQ(read.Records[2].Kind_Of, R::Rule);
    EXPECT_EQ(read.Records[3].Kind_Of, R::Gap);
    EXPECT_EQ(read.Records[4].Kind_Of, R::Blank); // leading blanks before "#" still a blank line
    EXPECT_EQ(read.Records[5].Mark, "^^");
    EXPECT_EQ(read.Records[6].Mark, "%^");
    EXPECT_EQ(read.Records[7].Kind_Of, R::Text_Line);
    EXPECT_EQ(read.Records[7].Text, "  x");
    EXPECT_FALSE(read.Records[6].Before_Trailer);
    EXPECT_EQ(read.Records[8].Kind_Of, R::Blank);
    EXPECT_TRUE(read.Records[8].Before_Trailer); // a blank line right before the trailer

    Page_Store::Restore_Brackets(read.Prefix);
    EXPECT_EQ(Listing().Bracket_Level, 1);
    EXPECT_EQ(Printing::Innermost_Item(), "Brack_ForNext5");

    Page_Store::Read_Page bare = Page_Store::Read_Stored_Page("~|a~~#~~=2");
    EXPECT_TRUE(bare.Prefix.empty());
    ASSERT_EQ(bare.Records.size(), 2u);
    EXPECT_TRUE(bare.Records[1].Before_Trailer);
    Page_Store::Restore_Brackets(bare.Prefix);
    EXPECT_EQ(Listing().Bracket_Level, -1);

    Page_Store::Read_Page first = Page_Store::Read_Stored_Page("a~~b~~=1"); // the first page has no prefix
    EXPECT_EQ(first.Records.size(), 2u);
}

TEST_F(Page_Store_Test, PageInfoRecordsAndTheirLookup)
{
    EXPECT_EQ(Page_Store::Page_Info_Record("Form_Load", "Main.frm", 3, 4), "Form_Load,Main.frm,3*4");
    const std::vector<std::string> records = {
        "Declarations,Main.frm,1*1",
        "Form_Load,Main.frm,3*4",
        "Other,Main.frm,9*4",  // a later record of the same page is not taken
        "A,B,10*12",
        ",,1*5",               // shorter than six characters after the facts
    };
    auto f = Page_Store::Lookup_Page_Info(records, 4);
    EXPECT_EQ(f.Procedure, "Form_Load");
    EXPECT_EQ(f.File, "Main.frm");
    EXPECT_EQ(f.Page_Number, "3");
    EXPECT_EQ(Page_Store::Lookup_Page_Info(records, 12).Page_Number, "10");
    EXPECT_EQ(Page_Store::Lookup_Page_Info(records, 5).Page_Number, "1");
    auto none = Page_Store::Lookup_Page_Info(records, 2);
    EXPECT_TRUE(none.Procedure.empty() && none.File.empty() && none.Page_Number.empty());
}

// Long lists, as a layout of thousands of pages records them: every page finds its first
// record, also where a page has several and where pages are missing, and a list that is
// laid out again in the same place and to the same length is looked up anew.
TEST_F(Page_Store_Test, PageInfoLookupOverThousandsOfPages)
{
    // Every seventh page has a second record: after its own (not taken) or, laid out
    // again, before the next page's own (taken).
    auto layout = [](const std::string& sub, bool early) {
        std::vector<std::string> records;
        for (int p = 1; p <= 3000; ++p) {
            if (p % 100 == 0)
                continue; // a page without a record
            records.push_back(Page_Store::Page_Info_Record(sub + std::to_string(p), "M.bas", p + 1, p));
            if (p % 7 == 0)
                records.push_back(early ? Page_Store::Page_Info_Record("Early", "M.bas", 0, p + 1)
                                        : Page_Store::Page_Info_Record("Later", "M.bas", 0, p));
        }
        return records;
    };
    std::vector<std::string> headers = layout("Sub", false);
    const std::vector<std::string> footers = layout("End", false);
    const std::string* place = headers.data();
    for (int round = 0; round < 2; ++round) {
        const std::string sub = round == 0 ? "Sub" : "Again";
        for (int p : {1, 2, 7, 8, 14, 15, 99, 101, 1501, 2996, 2999}) {
            SCOPED_TRACE("round " + std::to_string(round) + " page " + std::to_string(p));
            const bool early = round == 1 && p > 7 && p % 7 == 1;
            const auto h = Page_Store::Lookup_Page_Info(headers, p);
            EXPECT_EQ(h.Procedure, early ? "Early" : sub + std::to_string(p));
            EXPECT_EQ(h.File, "M.bas");
            EXPECT_EQ(h.Page_Number, early ? "0" : std::to_string(p + 1));
            EXPECT_EQ(Page_Store::Lookup_Page_Info(footers, p).Procedure, "End" + std::to_string(p));
        }
        for (int p : {100, 1500, 3000, 0, 3001, -1}) {
            const auto none = Page_Store::Lookup_Page_Info(headers, p);
            EXPECT_TRUE(none.Procedure.empty() && none.File.empty() && none.Page_Number.empty()) << p;
        }
        // Laid out again: the same list, cleared and filled to the same length.
        const std::vector<std::string> again = layout("Again", true);
        ASSERT_EQ(again.size(), headers.size());
        headers.clear();
        for (const std::string& r : again)
            headers.push_back(r);
        ASSERT_EQ(headers.data(), place);
    }
}

// In a long list a page index far beyond the pages, one with leading zeros or a sign, and a
// record without one are found (or not) as their text reads.
TEST_F(Page_Store_Test, PageInfoLookupOfOddIndexesInALongList)
{
    std::vector<std::string> records;
    for (int p = 1; p <= 400; ++p)
        records.push_back(Page_Store::Page_Info_Record("Sub" + std::to_string(p), "M.bas", p, p));
    records.push_back("Far,M.bas,1*999999999");
    records.push_back("Zeros,M.bas,2*007");
    records.push_back("Minus,M.bas,3*-4");
    records.push_back("No index,M.bas,4");
    records.push_back("Second,M.bas,5*12");
    EXPECT_EQ(Page_Store::Lookup_Page_Info(records, 999999999).Procedure, "Far");
    EXPECT_EQ(Page_Store::Lookup_Page_Info(records, -4).Procedure, "Minus");
    EXPECT_EQ(Page_Store::Lookup_Page_Info(records, 7).Procedure, "Sub7");
    EXPECT_EQ(Page_Store::Lookup_Page_Info(records, 12).Procedure, "Sub12");
    EXPECT_EQ(Page_Store::Lookup_Page_Info(records, 400).Procedure, "Sub400");
    for (int p : {0, 401, 4000, 99999999})
        EXPECT_TRUE(Page_Store::Lookup_Page_Info(records, p).Procedure.empty()) << p;
}

// A file or procedure name holding a comma, a star or a tilde keeps the facts apart.
TEST_F(Page_Store_Test, NamesWithCommasKeepTheirFactsApart)
{
    const std::vector<std::string> records = {
        Page_Store::Page_Info_Record("Get Total", "Sales, 1999.bas", 7, 8),
        Page_Store::Page_Info_Record("A*B~C", "x,y,z.frm", 1, 123456),
    };
    EXPECT_EQ(records[0], "Get Total,Sales`c 1999.bas,7*8");
    auto f = Page_Store::Lookup_Page_Info(records, 8);
    EXPECT_EQ(f.Procedure, "Get Total");
    EXPECT_EQ(f.File, "Sales, 1999.bas");
    EXPECT_EQ(f.Page_Number, "7");
    auto g = Page_Store::Lookup_Page_Info(records, 123456); // a long page index too
    EXPECT_EQ(g.Procedure, "A*B~C");
    EXPECT_EQ(g.File, "x,y,z.frm");
    EXPECT_EQ(g.Page_Number, "1");
}

// Line texts that hold the record separators or begin like a mark, a blank line, a rule, a
// gap or the trailer are stored escaped and read back as they were.
TEST_F(Page_Store_Test, StoredTextsComeBackAsTheSourceHadThem)
{
    const std::vector<std::string> texts = {
        "s = \"~~\" & \"~|\"", "x = 1 ~", "~", "`", "``t", "`.", "~c", "#", "  ^", "*", "^^ not a comment",
        "^# no", "%^ no", "$^ no", "$~ no", "$# no", "$_ no", "= 5", "", "a,~|b", "plain text"};
    auto& L = Listing();
    L.Page_Text = "Brack_If5,~|";
    for (const std::string& t : texts)
        Page_Writer::Text_Line("", t);
    Page_Writer::Text_Line("$~", "~~If a _");
    Page_Writer::Blank();
    const std::string page = L.Page_Text + "=3";
    for (const std::string& t : texts) {
        EXPECT_EQ(Page_Store::Unescape_Text(Page_Store::Escape_Text(t)), t);
        EXPECT_EQ(Page_Store::Escape_Text(t).find('~'), std::string::npos) << t;
    }

    Page_Store::Read_Page read = Page_Store::Read_Stored_Page(page);
    EXPECT_EQ(read.Prefix, std::vector<std::string>({"Brack_If5"}));
    ASSERT_EQ(read.Records.size(), texts.size() + 2) << page;
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(read.Records[i].Kind_Of, Page_Store::Page_Record::Text_Line) << texts[i];
        EXPECT_EQ(read.Records[i].Mark, "") << texts[i];
        EXPECT_EQ(read.Records[i].Text, texts[i]);
        EXPECT_FALSE(read.Records[i].Before_Trailer);
    }
    EXPECT_EQ(read.Records[texts.size()].Mark, "$~");
    EXPECT_EQ(read.Records[texts.size()].Text, "~~If a _");
    EXPECT_EQ(read.Records.back().Kind_Of, Page_Store::Page_Record::Blank);
    EXPECT_TRUE(read.Records.back().Before_Trailer);
}

// What the layout reads back of the page's end: whole records, not a text that ends alike.
TEST_F(Page_Store_Test, ThePageEndIsReadByWholeRecords)
{
    auto& L = Listing();
    L.Page_Text = "~|";
    EXPECT_TRUE(Page_Writer::Holds_Only_Prefix());
    Page_Writer::Text_Line("", "Dim d#");
    EXPECT_FALSE(Page_Writer::Ends_With_Blank());
    EXPECT_FALSE(Page_Writer::Holds_Only_Prefix());
    Page_Writer::Blank();
    EXPECT_TRUE(Page_Writer::Ends_With_Blank());
    Page_Writer::Text_Line("", "x = y ^");
    EXPECT_FALSE(Page_Writer::Ends_With_Rule());
    Page_Writer::Rule();
    EXPECT_TRUE(Page_Writer::Ends_With_Rule());
    Page_Writer::Gap();
    Page_Writer::Rule();
    EXPECT_TRUE(Page_Writer::Ends_With_Banner_Rules());
}

TEST_F(Page_Store_Test, TheFooterCommitsAndStartsTheNextPageWithTheOpenStructures)
{
    auto& L = Listing();
    L.Layout_Page = 1;
    L.Page_Number = 1;
    L.Current_Sub = "Main";
    L.Current_File = "Module1.bas";
    Printing::Push_Bracket(Printing::Brack_If);
    Printing::Mark_Bracket('5', false);
    Printing::Push_Bracket(Printing::Brack_Do); // opened on the line that starts the new page
    L.Page_Text = "If a Then~~";
    L.Final_Footer = -1;
    Printing::Print_Footer(0);
    EXPECT_EQ(L.PageArray.at(1), "If a Then~~=1");
    EXPECT_EQ(L.Page_Text, "Brack_If5,~|");
    EXPECT_EQ(L.Layout_Page, 2);
    EXPECT_EQ(L.Page_Number, 2);
    EXPECT_EQ(L.Footer_Info, std::vector<std::string>({"Main,Module1.bas,1*1"}));
    EXPECT_EQ(L.Footer_Printed, -1);

    // In format mode the footer does nothing.
    L.Formatting_Source = -1;
    Printing::Print_Footer(0);
    EXPECT_EQ(L.Layout_Page, 2);
}

} // namespace

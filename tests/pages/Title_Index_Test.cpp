// The title page drawn from the settings and the function index: its page texts, the
// order of its rows and their three columns, in portrait and landscape.
#include "Replay_Fixture.h"

namespace {

// Keeps only the print calls, in their order, so that an index into the result counts text draws
// alone and not lines or other calls.
std::vector<Drawn> Prints(const std::vector<Drawn>& calls)
{
    std::vector<Drawn> out;
    for (const auto& d : calls)
        if (d.kind == "print")
            out.push_back(d);
    return out;
}

// Drops every newline before trimming, so a printed text that carries a line ending still compares
// equal to the plain expected string.
std::string Bare(const std::string& text)
{
    return Vb::Trim(Vb::Replace(text, "\n", ""));
}

// Before each test: a project name, a single author, a client, and the title-page flag set with
// page 1 current. As Landscape below shows, the listing's flags use -1 for true.
class Title_Page_Test : public Replay_Test {
protected:
    void SetUp() override
    {
        Replay_Test::SetUp();
        auto& S = Print_Settings();
        S.Project_Name = "Quillet";
        S.Code_Author3 = "Ann Weaver";
        S.Client = "Acme Inks";
        Listing().Has_Title_Page = -1;
        Listing().Current_Page = 1;
    }
};

TEST_F(Title_Page_Test, LinesCentredInTheTitleFonts)
{
    // Replays an empty stored page, so every print in the calls comes from the title page and none
    // from listed code.
    const auto calls = Replay("");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const auto p = Prints(calls);
    std::vector<std::string> texts;
    for (const auto& d : p)
        texts.push_back(Bare(d.text));
    // Five lines: the project name, the authors' heading, the one author, the client line and the
    // date line.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "Quillet");
    EXPECT_EQ(texts[1], "Code Author(s):");
    EXPECT_EQ(texts[2], "Ann Weaver");
    EXPECT_EQ(texts[3], "Produced For:  Acme Inks");
    EXPECT_EQ(texts[4], "Code Print Out From:  " + Printing::Today_Text());
    // no header, no footer, no rule
    EXPECT_TRUE(Of_Kind(calls, "line").empty());

    // A surface in the title font (Arial, bold, 14) to measure the expected line steps and widths.
    // h14 is the height of one title line.
    Picture_Surface m;
    m.FontName = "Arial";
    m.FontBold = true;
    m.FontSize = 14;
    const double h14 = m.TextHeight("Test");
    // The first line stands at a fifth of the 15840-twip portrait height, so y = 3168.
    EXPECT_NEAR(p[0].y, 0.2 * 15840, 0.01);
    EXPECT_NEAR(p[1].y, p[0].y + 2 * h14, 0.01); // the blank step under the project name
    EXPECT_NEAR(p[2].y, p[1].y + h14, 0.01);
    EXPECT_NEAR(p[3].y, p[2].y + 2 * h14, 0.01); // the blank step after the authors
    EXPECT_NEAR(p[4].y, p[3].y + 2 * h14, 0.01); // the blank step before the date
    // The first four lines are bold 14 and black, each centred on the 12240-twip width. For a text
    // whose rounded width is 1000, x = (12240 - 1000) / 2 = 5620.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].size, 14);
        EXPECT_EQ(p[i].style, "bold");
        EXPECT_EQ(p[i].color, 0);
        EXPECT_NEAR(p[i].x, (12240 - Vb::Round_Even(m.TextWidth(texts[i]))) / 2.0, 0.01) << texts[i];
    }
    EXPECT_EQ(p[4].size, 10);
    EXPECT_EQ(Listing().Has_Title_Page, -1);
}

TEST_F(Title_Page_Test, LandscapeCentresOnTheLeftHalfAndHalfSizeShrinks)
{
    // Landscape at half zoom: the 15840-twip width scales to 7920, and the title centres on the
    // left half, 3960 wide. The font 14 halves to 7, and y = 0.2 * 12240 * 0.5 = 1224.
    Print_Settings().Landscape = -1;
    Set_Zoom(0.5);
    const auto p = Prints(Replay(""));
    ASSERT_FALSE(p.empty());
    Picture_Surface m;
    m.FontName = "Arial";
    m.FontBold = true;
    m.FontSize = 7;
    EXPECT_EQ(p[0].size, 7);
    EXPECT_NEAR(p[0].x, (15840 * 0.5 / 2 - Vb::Round_Even(m.TextWidth("Quillet"))) / 2.0, 0.01);
    EXPECT_NEAR(p[0].y, 0.2 * 12240 * 0.5, 0.01);
}

// A layout pass (Replay_Mode 0) starting from Layout_Page 7 checks that printing the title page
// resets both counters to 1. With no author, only three lines print: name, client and date.
TEST_F(Title_Page_Test, NoAuthorsAndAVeryLongNameInTheLayoutPass)
{
    auto& S = Print_Settings();
    S.Code_Author3.clear();
    S.Project_Name = std::string(4000, 'W'); // far wider than 32767 twips
    auto& L = Listing();
    L.Replay_Mode = 0;
    L.Layout_Page = 7;
    Printing::Print_Title_Page();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(L.Layout_Page, 1);
    EXPECT_EQ(L.Sheet_Page, 1);
    // The layout pass draws straight onto Picture, so its raw calls are parsed here instead of
    // going through Replay.
    std::vector<Drawn> p;
    for (const auto& c : Picture->Calls)
        p.push_back(Parse_Call(c));
    p = Prints(p);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_LT(p[0].x, 0); // centred all the same, starting left of the page
    EXPECT_EQ(Bare(p[1].text), "Produced For:  Acme Inks");
}

// Poses as if five pages were already laid out: five placeholder pages, with every counter at 5.
// The index pages are therefore appended from index 5. Each entry is "name,file,page".
class Function_Index_Test : public Replay_Test {
protected:
    void Lay_Out(const std::vector<std::string>& entries)
    {
        auto& L = Listing();
        L.Replay_Mode = 0;
        L.Function_List = entries;
        L.Layout_Page = 5;
        L.Sheet_Page = 5;
        L.Page_Number = 5;
        L.PageArray.assign(5, "x~~=1");
        Printing::Print_FunctionIndex();
    }
};

TEST_F(Function_Index_Test, RowsSortedWithoutRegardToCase)
{
    // Alpha and alpha keep the order they were given in, and Gamma's page 10 comes before 9, so
    // page numbers are not compared as numbers.
    Lay_Out({"beta,b.bas,2", "Alpha,a.bas,5", "alpha,c.bas,1", "Gamma,a.bas,10", "Gamma,a.bas,9"});
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const auto& L = Listing();
    ASSERT_EQ(L.PageArray.size(), 6u);
    // Each entry's fields are rejoined with ", " into a "%^" record. The title and column heads
    // come first, and the page closes with "=5" from the counters set in Lay_Out.
    EXPECT_EQ(L.PageArray[5], "#~~FUNCTION INDEX ~~#~~%^Name of Function, File Name, Page ~~#~~"
                              "%^Alpha, a.bas, 5 ~~%^alpha, c.bas, 1 ~~%^beta, b.bas, 2 ~~"
                              "%^Gamma, a.bas, 10 ~~%^Gamma, a.bas, 9 ~~=5");
}

TEST_F(Function_Index_Test, RecordCharactersInANameSurviveTheStoredPage)
{
    // The name and the file hold "~~" and "~|", which mark records in stored pages. Replaying the
    // stored page must still print them as written.
    Lay_Out({"Odd~~Name,a~|.bas,1"});
    auto& L = Listing();
    ASSERT_EQ(L.PageArray.size(), 6u);
    L.Current_Page = 5;
    const auto calls = Replay(L.PageArray[5]);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    Printed(calls, "Odd~~Name");
    Printed(calls, "a~|.bas");
}

TEST_F(Function_Index_Test, AnEmptyIndexGivesNoPageAndNoError)
{
    // An empty list appends no page and draws nothing.
    Lay_Out({});
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Listing().PageArray.size(), 5u);
    EXPECT_TRUE(Picture->Calls.empty());
}

TEST_F(Function_Index_Test, ALongIndexContinuesOnPagesWithoutTitles)
{
    // 150 entries fill more than one index page. Every name has four digits, so the sorted order
    // is the order given, and each row must come after the one before across the pages.
    std::vector<std::string> entries;
    for (int i = 0; i < 150; ++i)
        entries.push_back("Proc" + std::to_string(1000 + i) + ",m.bas," + std::to_string(i / 40 + 1));
    Lay_Out(entries);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const auto& L = Listing();
    ASSERT_GE(L.PageArray.size(), 8u);
    std::string rows;
    for (size_t i = 5; i < L.PageArray.size(); ++i) {
        // Only the first index page, at index 5, carries the title.
        EXPECT_EQ(L.PageArray[i].find("FUNCTION INDEX") == std::string::npos, i > 5) << i;
        rows += L.PageArray[i];
    }
    size_t last = 0;
    for (int i = 0; i < 150; ++i) {
        size_t at = rows.find("%^Proc" + std::to_string(1000 + i) + ", m.bas, ");
        ASSERT_NE(at, std::string::npos) << i;
        EXPECT_GT(at, last);
        last = at;
    }
}

// In landscape an odd page goes on the left half of the sheet and an even page on the right, as
// the column tests below show.
struct Column_Case {
    bool landscape;
    int page;
};

class Index_Column_Test : public Function_Index_Test, public ::testing::WithParamInterface<Column_Case> {};

TEST_P(Index_Column_Test, RowsInThreeColumns)
{
    const Column_Case c = GetParam();
    auto& S = Print_Settings();
    S.Landscape = c.landscape ? -1 : 0;
    Set_Zoom(1);
    Lay_Out({"Form_Load,Main.frm,3"});
    auto& L = Listing();
    const std::string page = L.PageArray.at(5);
    L.Header_Info = {"Index,Main.frm,5*5", "Index,Main.frm,6*6"};
    L.Current_Page = c.page;
    const auto calls = Replay(page);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    // The margins lsx and rm are 600 twips each. On a 12240-wide portrait picture the columns are
    // c1 = 600, c2 = (12240 - 1200) / 2 = 5520 and c3 = 12240 - 600 - 1000 = 10640.
    const double w = Picture->ScaleWidth(), lsx = 600, rm = 600, half = L.Right_Half_X;
    double c1 = lsx, c2 = (w - lsx - rm) / 2, c3 = w - rm - 1000;
    // On a half sheet the page column ends at the half's right margin: it holds a page
    // number of five digits or the column's title.
    Picture_Surface measure;
    measure.FontName = Printed(calls, "3").font;
    measure.FontSize = Printed(calls, "3").size;
    // The page column is as wide as the wider of "Page " and five digits in the row font.
    const double pageColumn = std::max(measure.TextWidth("Page "), measure.TextWidth("00000"));
    // On the left half the name column stays at 600. The file column sits at a quarter of the
    // sheet plus 300, and the page column takes the nearer of two limits. On the right half every
    // column shifts by Right_Half_X.
    if (c.landscape && c.page % 2 == 1) {
        c2 = 0.5 * half + 300;
        c3 = std::min(half - rm - 500, w / 2 - rm - pageColumn);
    } else if (c.landscape) {
        c1 = half + lsx;
        c2 = 1.5 * half + 300;
        c3 = w - rm - pageColumn;
    }
    for (const char* title : {"Name of Function", "Form_Load"})
        EXPECT_NEAR(Printed(calls, title).x, c1, 0.01) << title;
    for (const char* file : {"File Name", "Main.frm"})
        EXPECT_NEAR(Printed(calls, file).x, c2, 0.01) << file;
    for (const char* number : {"Page", "3"})
        EXPECT_NEAR(Printed(calls, number).x, c3, 0.01) << number;
    // The title lies above the column heads, and the heads lie above the row.
    const Drawn title = Printed(calls, "FUNCTION");
    EXPECT_LT(title.y, Printed(calls, "Name of Function").y);
    EXPECT_LT(Printed(calls, "Name of Function").y, Printed(calls, "Form_Load").y);
    EXPECT_EQ(Printed(calls, "Form_Load").font, "Arial");
}

INSTANTIATE_TEST_SUITE_P(Orientations, Index_Column_Test,
                         ::testing::Values(Column_Case{false, 5}, Column_Case{true, 5}, Column_Case{true, 6}));

// A continuation page (6) caps rows at 10 points even though the code font is 14.
TEST_F(Function_Index_Test, RowsAreCappedAtTenPointsOnContinuationPages)
{
    Print_Settings().Code_Font.Size = 14;
    Listing().Current_Page = 6;
    const auto calls = Replay("%^Form_Load, Main.frm, 3 ~~=6");
    EXPECT_EQ(Printed(calls, "Form_Load").size, 10);
    Set_Zoom(0.5);
    const auto half = Replay("%^Form_Load, Main.frm, 3 ~~=6");
    EXPECT_EQ(Printed(half, "Form_Load").size, 7); // the zoomed size is not capped
}

} // namespace

// A name too long for its row (one just too long, and one of 30,000 characters) is cut to
// end in "..." before the row's right limit, on the preview picture in both orientations
// and on paper; the file and page stay in their columns, and a name that fits is whole.
#include "platform/Pdf_Tools.h"
#include "platform/Printer.h"
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Just_Too_Long starts from "Name" and appends letters cycling through a to z, beginning with 'e'
// since 'a' + 4 % 26 = 'e'. It stops at the first name whose width from `from` passes `to`, so
// dropping its last letter gives a name that fits.
class Index_Long_Name_Test : public Function_Index_Test, public ::testing::WithParamInterface<Column_Case> {
protected:
    // The name whose row just does not fit from `from` to `to` in the index font.
    static std::string Just_Too_Long(double from, double to)
    {
        Picture_Surface measure;
        measure.FontName = "Arial";
        measure.FontSize = 10;
        std::string name = "Name";
        while (from + measure.TextWidth(name) <= to)
            name += static_cast<char>('a' + name.size() % 26);
        return name;
    }
};

TEST_P(Index_Long_Name_Test, ANameTooLongForItsRowEndsInDots)
{
    const Column_Case c = GetParam();
    Print_Settings().Landscape = c.landscape ? -1 : 0;
    Set_Zoom(1);
    auto& L = Listing();
    const bool left = c.landscape && c.page % 2 == 1;
    // Names start 600 twips from the page's edge, or from Right_Half_X on an even landscape page.
    const double from = c.landscape && !left ? L.Right_Half_X + 600 : 600;
    // A name ends a blank's width before the file column.
    L.Current_Page = c.page;
    // The file column's place comes from replaying a row with a short name.
    const double fileColumn = Printed(Replay("%^Short, Main.frm, 3 ~~=" + std::to_string(c.page)), "Main.frm").x;
    Picture_Surface blank;
    blank.FontName = "Arial";
    blank.FontSize = 10;
    const double to = fileColumn - blank.TextWidth(" ");
    ASSERT_GT(to, from + 1000);
    const std::string justOver = Just_Too_Long(from, to);
    const std::string whole = justOver.substr(0, justOver.size() - 1);
    // Three names are tried: 30,000 letters, one letter too long, and the longest that fits.
    for (const std::string& name : {std::string(30000, 'N'), justOver, whole}) {
        SCOPED_TRACE(name.size());
        L.Current_Page = c.page;
        const auto calls = Replay("%^" + name + ", Main.frm, 3 ~~=" + std::to_string(c.page));
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        Drawn drawn;
        // Picks the last print that begins with the name's first four letters.
        for (const Drawn& d : Of_Kind(calls, "print"))
            if (d.text.rfind(name.substr(0, 4), 0) == 0)
                drawn = d;
        ASSERT_FALSE(drawn.text.empty());
        Picture_Surface measure;
        measure.FontName = drawn.font;
        measure.FontSize = drawn.size;
        EXPECT_NEAR(drawn.x, from, 0.01);
        EXPECT_LE(drawn.x + measure.TextWidth(drawn.text), to + 0.01);
        if (name == whole) {
            EXPECT_EQ(drawn.text, name);
        } else {
            ASSERT_GT(drawn.text.size(), 3u);
            EXPECT_EQ(drawn.text.substr(drawn.text.size() - 3), "...");
            // A cut name is a start of the full name followed by "...". One more letter before the
            // dots would pass `to`.
            EXPECT_EQ(name.substr(0, drawn.text.size() - 3), drawn.text.substr(0, drawn.text.size() - 3));
            // the longest start that fits
            EXPECT_GT(drawn.x + measure.TextWidth(name.substr(0, drawn.text.size() - 2) + "..."), to);
        }
        // The file stays in its column whatever the name, and the page number stays to its right.
        EXPECT_NEAR(Printed(calls, "Main.frm").x, fileColumn, 0.01);
        EXPECT_GT(Printed(calls, "3").x, Printed(calls, "Main.frm").x);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, Index_Long_Name_Test,
                         ::testing::Values(Column_Case{false, 5}, Column_Case{true, 5}, Column_Case{true, 6}));

TEST_F(Function_Index_Test, ALongNameInTheIndexEndsInsideThePrintedPage)
{
    QTemporaryDir dir;
    const std::string pdf = dir.path().toStdString() + "/index.pdf";
    Reset_Printer();
    Listing().Current_Page = 6;
    Print_Stored_Page(pdf, "%^" + std::string(30000, 'N') + ", Main.frm, 3 ~~%^Form_Load, Main.frm, 4 ~~=6");
    Reset_Printer();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    // pdftotext -bbox reports each word's box in points, a twentieth of a twip.
    const QString html = Pdf_Tools::Run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    const QRegularExpression word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    int names = 0;
    double nameEnd = 0, fileStart = 0;
    QStringList words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words << m.captured(3);
        // No word ends past the right margin: (12240 - 600) / 20 = 582 points, plus half a point
        // of slack.
        EXPECT_LE(m.captured(2).toDouble(), (12240 - 600) / 20.0 + 0.5) << m.captured(3).toStdString();
        // The first Main.frm belongs to the long name's row, which is the first row.
        if (m.captured(3).startsWith("Main.frm") && fileStart == 0)
            fileStart = m.captured(1).toDouble();
        // Only one word starts the long name, and pdftotext may join the following comma to it. It
        // begins at 600 twips, which is 30 points.
        if (m.captured(3).startsWith("NNNN")) {
            nameEnd = m.captured(2).toDouble();
            ++names;
            EXPECT_TRUE(m.captured(3).endsWith("...,") || m.captured(3).endsWith("...")) << m.captured(3).toStdString();
            EXPECT_NEAR(m.captured(1).toDouble(), 30, 0.5);
        }
    }
    EXPECT_EQ(names, 1) << words.join(' ').toStdString();
    EXPECT_TRUE(words.contains("Form_Load")) << words.join(' ').toStdString();
    // the name ends before its row's file name begins
    EXPECT_GT(fileStart, 0);
    EXPECT_LT(nameEnd, fileStart);
}

} // namespace

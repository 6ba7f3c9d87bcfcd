// Nothing of a page's body is drawn on or under its footer's rule, looked at in the ink: the
// preview's page at 100 percent and the printed pages rendered at 200 dpi. Each case is a
// listing of modules, each from a page of its own, whose lines are one line of the case's
// again and again after a few lines of another height: every page ends with a line of the
// case's, at as many distances from the rule as there are modules. The cases' lines draw
// below their font's line (Arabic marks under letters set in the faces they fall back on,
// Thai vowels under letters, also only a few twips under the line, Thai marks stacked far
// under a letter), are underlined, set in a face of PostScript outlines, or hold a keyword in
// a taller or a shorter font. The body is in colour and the footer in black: a coloured pixel
// from the rule's top down is the body's.
#include "Ink_Below_Rule.h"
#include "app/settings/Settings_Text.h"
#include "platform/Code_Page.h"

namespace {

constexpr long Red = 255, Green = 32768, Blue = 16711680;

struct Ink_Case {
    const char* name;
    std::string code, comment; // font records
    const char* keyword;       // a keyword of the lines, in `keywordFont`, or none
    std::string keywordFont;
    int code_page;
    bool landscape;
    std::string line;   // the case's line (UTF-8), every page ends with one; or lines, split by "\n"
    std::string filler; // the lines of another height before them, one more in each module
    std::vector<std::pair<int, std::string>> records = {}; // further settings records
};

void PrintTo(const Ink_Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Ink_Case> Cases = {
    {"Arabic marks under letters in the faces Droid Sans Fallback 13 italic underlined falls back on",
     Font_Of("Droid Sans Fallback", "13", false, true, true, Red), Font_Of("DejaVu Sans", "11", false, false, false, Green),
     nullptr, "", 1256, false,
     "    s = \"\xD9\x85\xD9\x90\xD8\xAD\xD9\x90 \xD8\xA8\xD9\x90\xD9\x83\xD9\x90 \xD8\xAD\xD9\x8D\" & _",
     "    ' note"},
    {"Arabic kasratan in a DejaVu Sans Mono comment on a landscape sheet",
     Font_Of("Liberation Sans", "10", false, false, false, Red), Font_Of("DejaVu Sans Mono", "12", false, false, false, Green),
     nullptr, "", 1256, true, "    ' \xD9\x83\xD9\x90\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8D \xD8\xAD\xD9\x90\xD8\xB3\xD8\xA7\xD8\xA8\xD9\x8D",
     "    x = 1"},
    {"Thai vowels under letters of the face Liberation Sans 12 underlined falls back on",
     Font_Of("Liberation Sans", "12", false, false, true, Red), Font_Of("DejaVu Sans", "10", false, false, false, Green),
     nullptr, "", 874, false,
     "    s = \"\xE0\xB8\xA4\xE0\xB8\x94\xE0\xB8\xB9 \xE0\xB8\x81\xE0\xB8\xB9\xE0\xB9\x89 \xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93\"",
     "    ' note"},
    {"six Thai marks stacked under a letter of the face Liberation Sans 10 falls back on, half-inch margins",
     Font_Of("Liberation Sans", "10", false, false, false, Red), Font_Of("DejaVu Sans", "13", false, false, false, Green),
     nullptr, "", 874, false,
     "    s = \"\xE0\xB8\x81\xE0\xB8\xBA\xE0\xB8\xB8\xE0\xB8\xBA\xE0\xB8\xB8\xE0\xB8\xBA\xE0\xB8\xB8\"", "    ' note",
     {{19, "-1,0,0,0,0,-1,-1,0,-1,0,0.5,0.5,0.5,0.5"}}},
    {"Thai vowels under letters a few twips under the line of Noto Mono 8, in the face it falls back on",
     Font_Of("Noto Mono", "8", false, false, false, Red), Font_Of("DejaVu Sans", "10", false, false, false, Green),
     nullptr, "", 874, false,
     "    s = \"\xE0\xB8\x81\xE0\xB8\xB8\xE0\xB8\x94\xE0\xB8\xB9 \xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93\"", "    ' note"},
    {"Nimbus Sans 14 bold italic underlined, a face of PostScript outlines, on a landscape sheet",
     Font_Of("Nimbus Sans", "14", true, true, true, Red), Font_Of("Droid Sans Fallback", "12", false, false, false, Green),
     nullptr, "", 1250, true, "    End If: gy = jq \xC5\x91\xC5\xB1 ' \xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91", "    ' note"},
    {"a keyword in a taller font in lines of Noto Mono 12 italic underlined",
     Font_Of("Noto Mono", "12", false, true, true, Red), Font_Of("Liberation Mono", "11.65", false, true, false, Green),
     "Item", Font_Of("Nimbus Roman", "14", true, false, true, Blue), 1252, false, "        Item = Value * 43 + gap",
     "    ' note"},
    {"a keyword in a shorter font with Arabic marks after it",
     Font_Of("Noto Mono", "12", false, false, true, Red), Font_Of("Liberation Mono", "11", false, true, false, Green),
     "Value", Font_Of("WenQuanYi Zen Hei", "9", false, false, false, Blue), 1256, false,
     "        x = Value & \"\xD8\xAD\xD9\x90\xD8\xB3\xD8\xA7\xD8\xA8\xD9\x8D\"", "    ' note"},
    {"If blocks in Nimbus Sans 14 bold italic underlined, comments in Droid Sans Fallback 12, landscape, index on",
     Font_Of("Nimbus Sans", "14", true, true, true, Red), Font_Of("Droid Sans Fallback", "12", false, false, false, Green),
     nullptr, "", 1250, true, "    If a > 1 Then\n        b = 2\n    End If", "    ' note",
     {{18, "-1,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0"}, {19, "0,-1,0,0,0,-1,-1,0,0,-1,6.35,19,12.7,7.62"}}},
    {"a wrapped comment between keywords of three fonts, landscape",
     Font_Of("Noto Mono", "12", false, true, true, Red), Font_Of("Liberation Mono", "11.65", false, true, false, Green),
     "Flag", Font_Of("Nimbus Roman", "14", true, false, false, Blue), 1252, true,
     "    If Flag > 1 Then\n        ' " + std::string("mot00 mot01 mot02 mot03 mot04 mot05 mot06 mot07 mot08 mot09 mot10 mot11 mot12 "
     "mot13 mot14 mot15 mot16 mot17 mot18 mot19 mot20 mot21 mot22 mot23 mot24 mot25 mot26 mot27 mot28 mot29 mot30 "
     "mot31 mot32 mot33 mot34 mot35 mot36 mot37 mot38 mot39 mot40 mot41 mot42 mot43 mot44 mot45 mot46 mot47 mot48 "
     "mot49 mot50 mot51 mot52 mot53 mot54 mot55 mot56 mot57 mot58 mot59") + "\n        Item = Value * 43\n    End If",
     "    x = 1",
     {{8, "2,1,2"}, {14, "\"Flag\",\"Value\",\"Item\""},
      {16, Font_Of("WenQuanYi Zen Hei", "11", false, false, false, Blue)},
      {17, Font_Of("Garuda", "12.92", false, false, false, Blue)}}},
};

class Ink_Above_Footer_Test : public Ink_Below_Rule_Fixture, public ::testing::WithParamInterface<Ink_Case> {};

TEST_P(Ink_Above_Footer_Test, NothingOfTheBodyOnOrUnderTheFooterRule)
{
    const Ink_Case& c = GetParam();
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Code_Page::Set_Active(c.code_page);
    std::vector<std::pair<int, std::string>> records = {
        {9, c.code},
        {10, c.comment},
        {13, Font_Of("Arial", "10", false, false, false, 0)},
        {19, std::string(c.landscape ? "0,-1" : "-1,0") + ",0,0,0,-1,-1,0,0,-1,11.3,18.8,10,17.1"}};
    if (c.keyword)
        records.insert(records.end(), {{14, "\"" + std::string(c.keyword) + "\",\"\",\"\""}, {15, c.keywordFont}});
    records.insert(records.end(), c.records.begin(), c.records.end());
    Load_Sample_Settings(records);
    ASSERT_FALSE(HasFatalFailure());
    Paper(9, c.landscape);
    auto& S = Print_Settings();
    S.File_Sep_Page = -1;
    S.File_Sep_Line = 0;
    S.File_Sep_No_Sep = 0;
    const int modules = 12;
    for (int m = 0; m < modules; ++m) {
        std::vector<std::string> lines = {"Attribute VB_Name = \"m" + std::to_string(m) + "\"", "Sub Go()"};
        for (int k = 0; k < m; ++k)
            lines.push_back(Code_Page::Encode(QString::fromStdString(c.filler)));
        const QStringList block = QString::fromStdString(c.line).split('\n');
        for (int k = 0; k < 80 / block.size(); ++k)
            for (const QString& line : block)
                lines.push_back(Code_Page::Encode(line));
        lines.push_back("    x = 0");
        lines.push_back("End Sub");
        Add_Read_File("m" + std::to_string(m) + ".bas", lines);
    }
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 2 * modules);

    EXPECT_EQ(Preview_Ink(pages), "") << "on the preview";
    EXPECT_EQ(Paper_Ink(pages, 9, c.landscape), "") << "on paper";
}

INSTANTIATE_TEST_SUITE_P(Cases, Ink_Above_Footer_Test, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Ink_Case>& info) { return Test_Name_Of(info.param.name); });

// Listings in fonts unlike the sample's, each a module with its settings file as a user
// wrote them (tests/pages/listings): code in Nimbus Sans 14 bold italic underlined under
// blank lines of a procedure's separator after a wrapped comment in a taller face, B4
// landscape; a Rem comment indented far, keywords in three faces taller and shorter than the
// code leading a comment's later lines, A4 landscape; a continued string whose line is laid
// out again at a taller keyword's height, then a wrapped comment with keywords, A4 landscape.
// Each is printed as modules of a page of their own, the module after a few lines more than
// the one before, so that its last lines fall at every distance from the footer. Every word
// stands on the page where the layout placed it, and nothing of the body on or under the
// footer's rule, on the preview and on paper. The body is printed in colour, the header and
// footer in black.
struct Listing_Case {
    const char* folder;
    int code_page;
    int modules = 12; // each a few lines longer than the one before
    bool tallest_at_top = false; // each line's tallest word is checked to stand at its top
    int words_per_module = 100;  // at least so many words of each module compared
};

void PrintTo(const Listing_Case& c, std::ostream* os) { *os << c.folder; }

class Listing_Files_Test : public Ink_Below_Rule_Fixture, public ::testing::WithParamInterface<Listing_Case> {};

// A settings record's items, split at the commas outside double quotes.
std::vector<std::string> Items_Of(const std::string& record)
{
    std::vector<std::string> items(1);
    bool quoted = false;
    for (char ch : record) {
        if (ch == '"')
            quoted = !quoted;
        if (ch == ',' && !quoted)
            items.emplace_back();
        else
            items.back() += ch;
    }
    return items;
}

std::string Record_Of(const std::vector<std::string>& items)
{
    std::string s;
    for (const std::string& item : items)
        s += (s.empty() ? "" : ",") + item;
    return s;
}

TEST_P(Listing_Files_Test, EveryWordWhereLaidOutAndNothingOnTheFooter)
{
    const Listing_Case& c = GetParam();
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Code_Page::Set_Active(c.code_page);
    const fs::path folder = fs::path(TAMBERLOX_SOURCE_DIR) / "tests" / "pages" / "listings" / c.folder;
    std::vector<std::string> records = Settings_Text::Record_Lines(Read_File(folder / "M.kov"));
    ASSERT_EQ(records.size(), 22u);
    // The body in colour: code and declarations red, comments green, keywords blue; the
    // header and footer black; the colour mode colour.
    const std::map<int, long> colours = {{9, Red}, {10, Green}, {11, Red}, {12, 0}, {13, 0}, {15, Blue}, {16, Blue},
                                         {17, Blue}};
    for (const auto& [record, colour] : colours) {
        std::vector<std::string> items = Items_Of(records[static_cast<size_t>(record - 1)]);
        items.back() = std::to_string(colour);
        records[static_cast<size_t>(record - 1)] = Record_Of(items);
    }
    std::vector<std::string> page = Items_Of(records[18]);
    page[4] = "0";
    page[5] = "-1";
    records[18] = Record_Of(page);
    for (int record = 1; record <= 22; ++record) {
        Settings_Text::Item_Reader line(records[static_cast<size_t>(record - 1)]);
        line.Read_One_Line();
        ASSERT_FALSE(Settings_Text::Read_Record(line, Print_Settings(), record)) << "record " << record;
    }
    auto& S = Print_Settings();
    // (on a printer with A4 paper, as the test queue's, the legal choice is B4)
    const int paper = S.Paper_Legal ? 12 : 9;
    const bool landscape = S.Landscape != 0;
    Paper(paper, landscape);
    S.File_Sep_Page = -1;
    S.File_Sep_Line = 0;
    S.File_Sep_No_Sep = 0;

    const std::string source = Read_File(folder / "M.bas");
    std::vector<std::string> lines;
    for (size_t at = 0; at < source.size();) {
        const size_t end = std::min(source.find("\r\n", at), source.size());
        lines.push_back(source.substr(at, end - at));
        at = end + 2;
    }
    const size_t first = !lines.empty() && lines[0].rfind("Attribute", 0) == 0 ? 1 : 0;
    const int modules = c.modules;
    for (int m = 0; m < modules; ++m) {
        std::vector<std::string> module = lines;
        module.insert(module.begin() + static_cast<long>(first), static_cast<size_t>(m), "    x = 1");
        Add_Read_File("m" + std::to_string(m) + ".bas", module);
    }
    Picture.Calls.clear();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<std::string> layoutCalls = Picture.Calls;
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, modules);

    // Where the layout placed each word, and where the preview at 100 percent draws it.
    const std::vector<std::string> replayCalls = Replayed_Calls(Picture, landscape);
    auto laid = Sheets_Of(layoutCalls, true, !landscape);
    auto drawn = Sheets_Of(replayCalls, false);
    // (the function index's rows are laid out whole and drawn in columns: its sheets are
    // left out)
    Drop_Index_Sheets(laid);
    Drop_Index_Sheets(drawn);
    const int moved = Follow_Lines_Moved_To_Next_Page(laid, drawn, Picture.ScaleHeight());
    RecordProperty("words_moved_with_their_line", moved);
    int words = 0, blankShifted = 0;
    EXPECT_EQ(Misplaced_Words(laid, drawn, words, blankShifted), "");
    EXPECT_GT(words, c.words_per_module * modules);

    // No word ends past the right margin (half a point allowed), on either half of a sheet; where
    // the case says, each output line's tallest word stands at its top, also on a later line of
    // a line laid out again at that word's height.
    std::string off, past;
    const double width = Picture.ScaleWidth();
    for (int p = 1; p <= pages; ++p) {
        if (c.tallest_at_top)
            off += Tallest_Words_Off_Their_Line(p);
        double rule = -1;
        const double limit = (landscape && p % 2 == 1 ? width / 2 : width) - L.Right_Margin_Twips;
        for (const Drawn_Word& w : Drawn_Words_Of_Page(Picture, p, rule))
            if (w.x2 > limit + 10)
                past += "page " + std::to_string(p) + ": \"" + w.text + "\" ends at " + std::to_string(w.x2) +
                        ", the margin at " + std::to_string(limit) + "\n";
    }
    EXPECT_EQ(off, "");
    EXPECT_EQ(past, "") << "past the right margin";

    EXPECT_EQ(Preview_Ink(pages), "") << "on the preview";
    EXPECT_EQ(Paper_Ink(pages, paper, landscape), "") << "on paper";
}

// The first three were drawn on the footer's rule by the page where the layout placed them
// above it; the others drawn under it (a line moved to the next page at its taller last word,
// a continued string, a join, a line laid out again at a taller keyword that its later lines
// hold again, a Korean code line) or past the right margin (a keyword of CJK characters in a
// string, a long declaration).
INSTANTIATE_TEST_SUITE_P(Files, Listing_Files_Test,
                         ::testing::Values(Listing_Case{"footer-end-if", 1250}, Listing_Case{"footer-far-rem", 1252},
                                           Listing_Case{"footer-code-line", 1252},
                                           Listing_Case{"replay-moved-line", 1252, 4},
                                           Listing_Case{"replay-continued-string", 1252, 3},
                                           Listing_Case{"replay-join", 1252, 3},
                                           Listing_Case{"relaid-keyword-continued", 1252, 6, true},
                                           Listing_Case{"ko-code-line-on-rule", 949, 4},
                                           Listing_Case{"zh-keyword-past-margin", 936, 6, false, 30},
                                           Listing_Case{"pt-declaration-past-margin", 1252, 3}),
                         [](const ::testing::TestParamInfo<Listing_Case>& info) {
                             return Test_Name_Of(info.param.folder);
                         });

} // namespace

// Lines that wrap, are laid out again or open a page, each with settings of its own (the
// sample project's settings with a few records changed): every case is laid out on the
// recording picture, every stored page is drawn again at 100 percent and printed to PDF, and
// - the page draws every word in the font and at the place where the layout measured it;
// - the paper shows what the preview shows, each word once, where the preview draws it and
//   as wide as it is there (so in the same font), and nothing past the page's margins
//   (what a white box drawn later covers on the preview is not seen there);
// - no word lies on another on paper: no line is printed twice, no copy hides under a box.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Files.h"
#include "platform/Pdf_Tools.h"
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

using Word_Box = Pdf_Tools::Pdf_Word;

// One parameter of the suite. The test applies records to the sample settings, appends module
// after the Attribute line, prints on paper, counts every printed word against once, checks that
// the loaded settings' function index agrees with index, and, when opens is set, expects
// Stored_Pages to find a page opening with that stored line.
struct Measured_Case {
    const char* name;
    // Pairs of record number and record text, passed unchanged to Load_Sample_Settings; an empty
    // list keeps the sample's settings as they are.
    std::vector<std::pair<int, std::string>> records; // settings records changed from the sample's
    std::vector<std::string> module;                   // after its Attribute line
    int paper = 1;                                     // 1 letter, 9 A4
    // Counted over all sheets of the PDF, so a word listed with 1 that is printed twice or not at
    // all fails; an empty list checks no counts.
    std::vector<std::pair<std::string, int>> once;     // words and how often the paper shows them
    bool index = false;                                // the function index is on
    // Left null, Stored_Pages is still called for the failure text, but opened is not checked.
    const char* opens = nullptr;                       // a page opens with this stored line
};

// One literal long enough to wrap, holding a word that begins with an apostrophe, so a wrapped
// piece of the string can begin with what looks like a comment; it ends with & "x" so code follows
// the literal.
const std::string Quoted_Apostrophe =
    "    s = \"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
    "'quotedapostropheword and more words that go on and on until the line is long enough to run off the page "
    "edge\" & \"x\"";
// The same literal with Rem in place of the apostrophe, so a wrapped piece can begin with that
// keyword.
const std::string Quoted_Rem =
    "    s = \"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
    "Rem remarkedword and more words that go on and on until the line is long enough to run off the page "
    "edge\" & \"x\"";
// Literals holding If and Function, joined with & to CStr(n) and a tail literal, so keyword words
// stand inside strings on a line long enough to wrap.
const std::string Quoted_If_Function =
    "    s = \"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
    "seventeen eighteen If more\" & \"x Function y\" & CStr(n) & \"tail words to make the line long enough\"";

// Labelled lines nested If, Do, If and Select, whose Case lines hold one-line If statements long
// enough to wrap; the cases that use them expect Sep to be printed exactly once.
const std::vector<std::string> Wrapped_Case_Lines = {
    "Function SumNmrarbkvuu()",
    "10080     If Nmrarbkvuu Then",
    "10090         Do",
    "10100             If CheckWffshagtt(Wffshagtt, Hnsm) Then",
    "10130                 Select Case Mpitvan",
    "10140                     Case OpSES: If IsEmpty(Total) Then Total = dblHnsm Else Total = IIf(dblHnsm > Total, "
    "dblHnsm, Total)",
    "10160                     Case OpTGOBR: If IsEmpty(Total) Then Total = Hnsm Else Total = Total & Sep & Hnsm",
    "                End Select",
    "            End If",
    "        Loop",
    "    End If",
    "End Function",
};

// Fields left out take the defaults: no function index and no opening line to look for.
const std::vector<Measured_Case> Cases = {
    {"an underlined code font and a taller comment font",
     {{9, "\"DejaVu Sans\",10,#FALSE#,#FALSE#,#FALSE#,#TRUE#,1"},
      {10, "\"DejaVu Serif\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255"}},
     {"Sub Alpha()", "    Dim x As String ' abc", "    Dim y As Long", "End Sub"},
     1,
     {{"Dim", 2}, {"x", 1}, {"String", 1}, {"abc", 1}}},
    {"a line after a wrapped Case line holding a one-line If", {}, Wrapped_Case_Lines, 9, {{"Sep", 1}}},
    {"the same on letter paper with narrow margins",
     {{19, "-1,0,-1,0,-1,0,-1,0,-1,0,0.5,0.5,1.5,1.5"}},
     Wrapped_Case_Lines,
     1,
     {{"Sep", 1}}},
    {"a split Declare's later line opening a page",
     {{9, "\"Liberation Serif\",12,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1"},
      {12, "\"DejaVu Serif\",14,#TRUE#,#TRUE#,#FALSE#,#FALSE#,1"}},
     Join({Repeat("Private m# As Long", 50),
           {"Declare PtrSafe _", "    Sub ApiX Lib \"user32.dll\" (ByVal hA As Long, ByVal pB As LongPtr)",
            "Sub Alpha()", "End Sub"}}),
     1,
     {{"LongPtr)", 1}, {"ApiX", 1}},
     false,
     "$# Sub ApiX"},
    {"a wrapped piece of a string that begins with an apostrophe",
     {{10, "\"DejaVu Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"}},
     {"Sub Alpha()", Quoted_Apostrophe, "    y = 2", "End Sub"},
     1,
     {{"'quotedapostropheword", 1}, {"edge\"", 1}}},
    {"the same piece opening a page",
     {{10, "\"DejaVu Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"}},
     Join({{"Sub Alpha()"}, Repeat("    x = 1", 59), {Quoted_Apostrophe, "    y = 2", "End Sub"}}),
     1,
     {{"'quotedapostropheword", 1}, {"edge\"", 1}},
     false,
     "$\" 'quotedapostropheword"},
    {"a wrapped piece of a string that begins with Rem",
     {{10, "\"DejaVu Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"}},
     {"Sub Alpha()", Quoted_Rem, "    y = 2", "End Sub"},
     1,
     {{"remarkedword", 1}, {"edge\"", 1}}},
    {"a re-laid-out wrapped piece inside a string",
     {{14, "\"If\",\"\",\"\""},
      {15, "\"Liberation Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"},
      {11, "\"Liberation Sans Narrow\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"}},
     {"Sub Alpha()", Quoted_If_Function, "End Sub"},
     1,
     {{"Function", 1}, {"CStr(n)", 1}, {"\"tail", 1}}},
    {"the same in landscape",
     {{14, "\"If\",\"\",\"\""},
      {15, "\"Liberation Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"},
      {11, "\"Liberation Sans Narrow\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"},
      {19, "0,-1,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.5,0.5"}},
     {"Sub Alpha()", Quoted_If_Function, "End Sub"},
     1,
     {{"Function", 1}, {"CStr(n)", 1}, {"\"tail", 1}}},
    {"a line with two ever-taller keywords",
     {{14, "\"Gamma\",\"Delta\",\"\""},
      {15, "\"Liberation Mono\",11,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"},
      {16, "\"Liberation Mono\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"}},
     {"Sub Alpha()", "    x = Gamma + Delta", "    y = 2", "End Sub"},
     1,
     {{"Gamma", 1}, {"Delta", 1}}},
    {"a redrawn line on paper",
     {{9, "\"Nimbus Sans\",8,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1"},
      {14, "\"Else\",\"If\",\"\""},
      {15, "\"Liberation Sans\",8,#TRUE#,#TRUE#,#FALSE#,#FALSE#,0"},
      {16, "\"Liberation Sans\",12,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0"}},
     {"Sub Alpha()", "    s = \"a b c Else d e f End If g h\" & \"i\"", "    y = 2", "End Sub"},
     1,
     {{"s", 1}, {"c", 1}, {"Else", 1}}},
    {"a wrapped declaration's trailing comment on a landscape sheet",
     {{10, "\"Liberation Sans\",14,#TRUE#,#FALSE#,#FALSE#,#FALSE#,0"},
      {11, "\"DejaVu Sans Mono\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,0"},
      {19, "0,-1,-1,0,0,-1,-1,0,0,-1,10,10.6,15.1,12.8"},
      {22, "0,0,-1,0,0,-1,0,0,0,-1"}},
     {"Sub Zed()", "End Sub",
      "Private Property Let SettingNode33(ByVal aQX00570Y As Long, ByVal aQX00571Y As Long) ' QX00572Y",
      "End Property"},
     1,
     {{"QX00572Y", 1}}},
    {"the function index with wide side margins",
     {{18, "1,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0"}, {19, "-1,0,-1,0,-1,0,-1,0,-1,0,0.5,0.5,2.0,2.0"}},
     {"Sub Reconcile_Ledger_Entries()", "End Sub", "Function Post_Journal_Lines() As Long", "End Function",
      "Sub Ab()", "End Sub"},
     1,
     {},
     true},
};

// Holds the helper that rebuilds the preview's words from the recorded draw calls, so they can be
// matched against the words poppler reads from the PDF.
class Measured_Lines_Test : public Printed_Layout_Fixture, public ::testing::WithParamInterface<Measured_Case> {
protected:
    // The words the preview shows at 100 percent, sheet by sheet: texts drawn one after the
    // other on one line are read as one, split at blanks (as poppler reads them); what a
    // white box drawn later covers is not seen.
    std::map<int, std::vector<Word_Box>> Preview_Words(bool landscape)
    {
        auto& L = Listing();
        Picture_Surface measure;
        std::map<int, std::vector<Word_Box>> sheets;
        // PageArray's entry 0 holds no page, so stored pages run from 1 to size - 1.
        const int pages = static_cast<int>(L.PageArray.size()) - 1;
        for (int p = 1; p <= pages; ++p) {
            Draw_Stored_Page(Picture, p);
            // In landscape two pages share a sheet: pages 1 and 2 go to sheet 1, pages 3 and 4 to
            // sheet 2.
            const int sheet = landscape ? (p + 1) / 2 : p;
            std::vector<Drawn> boxes;
            std::vector<std::pair<size_t, Drawn>> prints;
            for (size_t i = 0; i < Picture.Calls.size(); ++i) {
                const std::string& call = Picture.Calls[i];
                if (call.rfind("box ", 0) == 0) {
                    Drawn b = Parse_Call(call);
                    // Only white boxes are kept, because only they can hide earlier text on the
                    // preview.
                    if (b.color == 0xFFFFFF) {
                        // width is reused to hold the box's call index, so a print is treated as
                        // hidden only by a box drawn after it.
                        b.width = static_cast<int>(i);
                        boxes.push_back(b);
                    }
                } else if (call.rfind("print ", 0) == 0) {
                    prints.emplace_back(i, Parse_Call(call));
                }
            }
            // Characters of consecutive prints on one line, each with its left and right x in
            // twips, so texts drawn piece by piece are read as one line, as poppler reads them.
            struct Run {
                std::vector<std::pair<QChar, std::pair<double, double>>> chars;
                double y = 0, end = 0, height = 0;
            } run;
            // Splits the run at blanks into words in points (twips / 20). A word's top is the
            // run's y, and its bottom adds the height of "W" in the run's first font.
            auto finish = [&] {
                Word_Box w;
                bool in = false;
                for (const auto& [c, x] : run.chars) {
                    if (c == ' ') {
                        if (in)
                            sheets[sheet].push_back(w);
                        in = false;
                        continue;
                    }
                    if (!in) {
                        // x2 is filled in by each character that joins the word, so it ends at the
                        // last one's right edge.
                        w = Word_Box{QString(), x.first / 20, run.y / 20, 0, (run.y + run.height) / 20};
                        in = true;
                    }
                    w.text += c;
                    w.x2 = x.second / 20;
                }
                if (in)
                    sheets[sheet].push_back(w);
                run.chars.clear();
            };
            for (const auto& [at, d] : prints) {
                std::string t = d.text;
                // Newlines only move the pen and are not shown, so they are dropped before
                // measuring.
                t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
                if (t.empty())
                    continue;
                // Each print is measured in its own font, size and style, as the call recorded
                // them.
                measure.FontName = d.font;
                measure.FontSize = d.size;
                measure.FontBold = d.style.find("bold") != std::string::npos;
                measure.FontItalic = d.style.find("italic") != std::string::npos;
                const double width = measure.TextWidth(t);
                // Hidden when a later white box covers the whole text horizontally (1 twip of
                // slack) and the text's top lies inside the box.
                const bool erased = std::any_of(boxes.begin(), boxes.end(), [&](const Drawn& b) {
                    return static_cast<size_t>(b.width) > at && d.x >= b.x - 1 && d.x + width <= b.x2 + 1 &&
                           d.y >= b.y - 1 && d.y < b.y2;
                });
                if (erased)
                    continue;
                // A print continues the run only on the same line and where the previous print
                // ended. "Dim" at x 1440 ending at 1800, followed by " x" at 1800, joins into one
                // run; a gap of more than 1 twip starts a new one.
                if (!run.chars.empty() && (std::fabs(d.y - run.y) > 1 || std::fabs(d.x - run.end) > 1))
                    finish();
                if (run.chars.empty()) {
                    run.y = d.y;
                    // The line height is taken once per run, from the font of the run's first
                    // print.
                    run.height = measure.TextHeight("W");
                }
                const QString decoded = Files::Decode(t);
                for (qsizetype i = 0; i < decoded.size(); ++i) {
                    // Character i spans from the width of the first i characters to the width of
                    // the first i + 1, so the spacing between characters is kept in the positions.
                    const double from = d.x + measure.TextWidth(t.substr(0, static_cast<size_t>(i)));
                    const double to = d.x + measure.TextWidth(t.substr(0, static_cast<size_t>(i) + 1));
                    run.chars.emplace_back(decoded[i], std::make_pair(from, to));
                }
                run.end = d.x + width;
            }
            // Flushes the page's last run; the run is declared inside the page loop, so words
            // never join across pages.
            finish();
        }
        return sheets;
    }
};

// Formats a word and its box in points for failure messages.
std::string Describe(const Word_Box& w)
{
    return "\"" + w.text.toStdString() + "\" " + std::to_string(w.x) + "," + std::to_string(w.y) + "-" +
           std::to_string(w.x2) + "," + std::to_string(w.y2);
}

TEST_P(Measured_Lines_Test, EachLineIsDrawnOnceInItsFontsWhereMeasured)
{
    const Measured_Case& c = GetParam();
    // The helper can fail with a fatal assertion, which does not stop this test by itself;
    // checking HasFatalFailure does.
    Load_Sample_Settings(c.records);
    ASSERT_FALSE(HasFatalFailure());
    // Orientation is read back from the loaded settings, because some cases change it through
    // their records.
    const bool landscape = Print_Settings().Landscape != 0;
    Paper(c.paper, landscape);
    // The index cases turn the function index on through their records, so this checks the records
    // did what the case says.
    ASSERT_EQ(Print_Settings().Function_Index != 0, c.index);
    std::vector<std::string> lines = {"Attribute VB_Name = \"m0\""};
    lines.insert(lines.end(), c.module.begin(), c.module.end());
    // The index case uses a long file name so its index rows can be found by "Acc" and may be
    // shortened with "...".
    Add_Read_File(c.index ? "Accounts_Reconcile_Ledger_Book_Set.bas" : "m0.bas", lines);
    // Cleared so that layoutCalls holds only what Build_Listing drew.
    Picture.Calls.clear();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    // Copied before the replay, which records into the same Picture.
    const std::vector<std::string> layoutCalls = Picture.Calls;
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 1);
    bool opened = false;
    // The stored pages' text, used in failure messages; opened tells whether a page opens with
    // c.opens.
    const std::string stored = Stored_Pages(c.opens, opened);
    if (c.opens) {
        EXPECT_TRUE(opened) << stored;
    }

    // The layout against the page drawn again: word by word, in order.
    const std::vector<std::string> replayCalls = Replayed_Calls(Picture, landscape);
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    // Layout calls and replayed calls are both turned into words per sheet, in drawing order.
    auto laid = Sheets_Of(layoutCalls, true);
    auto drawn = Sheets_Of(replayCalls, false);
    // Empty sheets are dropped on both sides, so a blank page does not shift the sheet-by-sheet
    // pairing.
    for (auto* sheets : {&laid, &drawn})
        std::erase_if(*sheets, [](const std::vector<Word_At>& sheet) { return sheet.empty(); });
    if (c.index) {
        // the index rows are laid out whole and drawn in columns
        for (auto* sheets : {&laid, &drawn})
            for (auto& sheet : *sheets) {
                // Everything from the first word beginning with FUNCTION to the sheet's end is cut
                // off.
                const auto at = std::find_if(sheet.begin(), sheet.end(),
                                             [](const Word_At& w) { return w.text.rfind("FUNCTION", 0) == 0; });
                sheet.erase(at, sheet.end());
            }
    }
    EXPECT_EQ(laid.size(), drawn.size()) << stored;
    std::string report;
    for (size_t s = 0; s < std::min(laid.size(), drawn.size()); ++s) {
        const auto& a = laid[s];
        const auto& b = drawn[s];
        // shiftY starts far from any y, so no word can reuse a shift before one has been accepted.
        double shift = 0, shiftY = -1e9;
        // Runs to the longer list, so missing or extra words count as a mismatch.
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (i < a.size() && i < b.size() && a[i].text == b[i].text && a[i].font == b[i].font &&
                a[i].size == b[i].size && std::fabs(a[i].y - b[i].y) < 1.0 + 1e-6) {
                // The piece that begins a wrapped line's next output line is placed with the
                // blank before it and drawn from its first visible character: the rest of that
                // line stands as far to the left.
                const double dx = a[i].x - b[i].x;
                // A word matches when x agrees within 0.5 twip, or when it shares the shift last
                // accepted and stands within 100 twips of that shift's line.
                if (std::fabs(dx) < 0.5 || (std::fabs(a[i].y - shiftY) < 100 && std::fabs(dx - shift) < 0.5))
                    continue;
                Picture_Surface m;
                m.FontName = a[i].font;
                m.FontSize = a[i].size;
                const double blank = m.TextWidth(" ");
                // The gap must be a whole number of blanks. With a blank of 55 twips, dx 110 gives
                // 2 blanks and no remainder, so it is accepted and remembered for the rest of that
                // line.
                const double blanks = std::round(dx / blank);
                if (blanks >= 1 && std::fabs(dx - blanks * blank) < 0.5) {
                    shift = dx;
                    shiftY = a[i].y;
                    continue;
                }
            }
            // Only the first mismatch of each sheet is reported, with the next five pairs for
            // context, because every later word would differ too.
            report += "sheet " + std::to_string(s + 1) + " word " + std::to_string(i) + ": laid ";
            report += i < a.size() ? a[i].text + " " + a[i].font + " " + std::to_string(a[i].size) + " @" +
                                         std::to_string(a[i].x) + "," + std::to_string(a[i].y)
                                   : "-";
            report += " | drawn ";
            report += i < b.size() ? b[i].text + " " + b[i].font + " " + std::to_string(b[i].size) + " @" +
                                         std::to_string(b[i].x) + "," + std::to_string(b[i].y)
                                   : "-";
            report += "\n";
            for (size_t j = i + 1; j < i + 6 && j < std::max(a.size(), b.size()); ++j) {
                report += "    laid " + (j < a.size() ? a[j].text + " @" + std::to_string(a[j].x) + "," + std::to_string(a[j].y) : "-");
                report += " | drawn " + (j < b.size() ? b[j].text + " @" + std::to_string(b[j].x) + "," + std::to_string(b[j].y) : "-") + "\n";
            }
            break;
        }
    }
    EXPECT_EQ(report, "") << stored;

    // The paper against the preview.
    std::map<int, std::vector<Word_Box>> shown = Preview_Words(landscape);
    // pdf is the fixture's own member, not a local.
    pdf = (Folder / "measured.pdf").string();
    Print_Listing(pdf, c.paper, landscape);
    const std::map<int, std::vector<Word_Box>> printed = Pdf_Tools::Words(pdf);
    // Sheet count as in the preview: half the pages rounded up in landscape, one per page
    // otherwise.
    ASSERT_EQ(static_cast<int>(printed.size()), landscape ? (pages + 1) / 2 : pages);
    // Widths and margins are converted from twips to points, the unit poppler reports.
    const double paperW = Picture.ScaleWidth() / 20;
    const double left = L.Left_Margin_Twips / 20, right = L.Right_Margin_Twips / 20;
    const double half = L.Right_Half_X / 20;
    std::map<std::string, int> counts;
    report.clear();
    for (const auto& [sheet, words] : printed) {
        // A copy per sheet: each matched preview word is erased, so two printed copies cannot
        // match the same word, and whatever remains was shown but not printed.
        std::vector<Word_Box> open = shown[sheet];
        EXPECT_EQ(words.size(), open.size()) << "sheet " << sheet;
        for (size_t i = 0; i < words.size(); ++i) {
            const Word_Box& w = words[i];
            ++counts[w.text.toStdString()];
            auto best = open.end();
            double distance = 1e9;
            // The nearest preview word with the same text, by the largest difference of left, top
            // and right; the top may be 0.75 pt further off, for the reason given below.
            for (auto it = open.begin(); it != open.end(); ++it) {
                if (it->text != w.text)
                    continue;
                // (poppler reads a word's top from its face's own metrics: a face whose
                // ascent the font system gives otherwise stands up to a point apart)
                const double d =
                    std::max({std::fabs(it->x - w.x), std::fabs(it->y - w.y) - 0.75, std::fabs(it->x2 - w.x2)});
                if (d < distance) {
                    distance = d;
                    best = it;
                }
            }
            // No same-text preview word within half a point counts as a difference.
            if (best == open.end() || distance > 0.5)
                report += "sheet " + std::to_string(sheet) + " " + Describe(w) + " not so in the preview (" +
                          std::to_string(distance) + ")\n";
            else
                open.erase(best);
            // Inside its page's side margins.
            const bool rightPage = landscape && w.x >= half;
            // In landscape, a right-hand page starts at the half plus the left margin, and a
            // left-hand page ends at half the paper width minus the right margin. On a 792 pt wide
            // sheet with a 36 pt right margin, a left page ends at 360.
            const double from = rightPage ? half + left : left;
            const double to = landscape && !rightPage ? paperW / 2 - right : paperW - right;
            if (w.x < from - 0.5 || w.x2 > to + 0.5)
                report += "sheet " + std::to_string(sheet) + " " + Describe(w) + " outside " + std::to_string(from) +
                          "-" + std::to_string(to) + "\n";
            // Nothing printed over anything else.
            for (size_t j = i + 1; j < words.size(); ++j) {
                // Each pair of words is checked once; boxes overlapping by more than 1 pt both
                // across and down count as printed over each other.
                const Word_Box& v = words[j];
                const double across = std::min(w.x2, v.x2) - std::max(w.x, v.x);
                const double down = std::min(w.y2, v.y2) - std::max(w.y, v.y);
                if (across > 1 && down > 1)
                    report += "sheet " + std::to_string(sheet) + " " + Describe(w) + " lies on " + Describe(v) + "\n";
            }
        }
        // Preview words left unmatched on this sheet.
        for (const Word_Box& w : open)
            report += "sheet " + std::to_string(sheet) + " " + Describe(w) + " shown but not printed\n";
    }
    // Counts cover every sheet, so a word printed once on each of two sheets counts as 2.
    for (const auto& [word, n] : c.once)
        EXPECT_EQ(counts[word], n) << word;
    EXPECT_EQ(report, "") << stored;

    if (c.index) {
        // Each index row: the name in full or at least its first dozen characters, each
        // column after the one before.
        int rows = 0;
        for (const auto& [sheet, words] : printed) {
            // Rows are looked for only after the FUNCTION title, so listing lines on the same
            // sheet are skipped.
            const auto title = std::find_if(words.begin(), words.end(),
                                            [](const Word_Box& w) { return w.text == "FUNCTION"; });
            if (title == words.end())
                continue;
            for (size_t i = static_cast<size_t>(title - words.begin()) + 1; i + 1 < words.size(); ++i) {
                // Only the file column's word starts with "Acc", so each match is one index row.
                if (!words[i].text.startsWith("Acc"))
                    continue;
                // the name and the page number on the file name's line
                const Word_Box& file = words[i];
                const Word_Box* name = nullptr;
                const Word_Box* page = nullptr;
                // Other words on the file's line: those left of it are taken as the name, those
                // right of it as the page number; on each side, the last one found is kept.
                for (const Word_Box& v : words) {
                    if (std::fabs(v.y - file.y) > 1 || &v == &file)
                        continue;
                    (v.x < file.x ? name : page) = &v;
                }
                // Each index row must have both a name and a page number, or the row checks below
                // cannot run.
                ASSERT_TRUE(name && page) << Describe(file);
                ++rows;
                // the name in full or its first dozen characters before "..."
                EXPECT_TRUE(!name->text.endsWith("...") || name->text.size() >= 15) << Describe(*name);
                EXPECT_FALSE(name->text.startsWith("...")) << Describe(*name);
                EXPECT_TRUE(!file.text.endsWith("...") || file.text.size() >= 15) << Describe(file);
                // The columns must not touch: the name ends before the file name starts, and the
                // file name ends before the page number.
                EXPECT_LT(name->x2, file.x) << Describe(*name) << " " << Describe(file);
                EXPECT_LT(file.x2, page->x) << Describe(file) << " " << Describe(*page);
            }
        }
        // One row for each of the module's three procedures.
        EXPECT_EQ(rows, 3);
    }
}

// Test names are made from each case's description by Test_Name_Of.
INSTANTIATE_TEST_SUITE_P(Cases, Measured_Lines_Test, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Measured_Case>& info) { return Test_Name_Of(info.param.name); });

} // namespace

// Replaying stored pages: what is drawn for the header, each record kind, the brackets of
// the open structures and the footer, at each zoom of the preview.
#include "Replay_Fixture.h"

namespace {

// Height of a text in a font on a picture, as the replay measures it.
double Height_In(const char* face, double size, bool bold = false)
{
    Picture_Surface p;
    p.FontName = face;
    p.FontSize = size;
    p.FontBold = bold;
    return p.TextHeight("Word");
}

double Width_In(const std::string& text, const char* face, double size, bool bold, bool italic = false)
{
    Picture_Surface p;
    p.FontName = face;
    p.FontSize = size;
    p.FontBold = bold;
    p.FontItalic = italic;
    return p.TextWidth(text);
}

TEST_F(Replay_Test, HeaderLinesInTheirFontsAndFooter)
{
    const auto calls = Replay("Sub Form_Load()~~x = 1~~' a note~~#~~^~~Ledger x~~=3");
    EXPECT_TRUE(Messages().empty()) << Messages().front();

    // Header: the facts recorded for page 4, centred, in the header font, with its rule.
    const std::string header = "Main.frm Form_Load Page 3";
    const Drawn h = Printed(calls, header);
    EXPECT_EQ(h.font, "Arial");
    EXPECT_EQ(h.size, 12);
    EXPECT_EQ(h.style, "bold");
    EXPECT_EQ(h.color, 0x808000);
    EXPECT_NEAR(h.x, (12240 - Width_In(header, "Arial", 12, true)) / 2, 0.01);
    EXPECT_EQ(h.y, 600);
    const double ruleY = 600 + Height_In("Arial", 12, true) + 10;
    const auto black = Lines_In(calls, 0);
    ASSERT_FALSE(black.empty());
    EXPECT_NEAR(black[0].y, ruleY, 0.01);
    EXPECT_EQ(black[0].x, 600);
    EXPECT_EQ(black[0].x2, 12240 - 600);
    EXPECT_EQ(black[0].width, 1);

    // Each line at the left margin in its own font and colour, one line height apart.
    const double top = ruleY + 200;
    const double lh = static_cast<double>(Vb::Round_Even(Height_In("Arial", 10)));
    const Drawn sub = Printed(calls, "Sub");
    EXPECT_EQ(sub.x, 600);
    EXPECT_NEAR(sub.y, top, 0.5);
    EXPECT_EQ(sub.style, "bold");
    EXPECT_EQ(sub.color, Blue);
    const Drawn x = Printed(calls, "x");
    EXPECT_EQ(x.x, 600);
    EXPECT_NEAR(x.y, top + lh, 0.5); // line tops are whole twips
    EXPECT_EQ(x.font, "Arial");
    EXPECT_EQ(x.style, "regular");
    EXPECT_EQ(x.color, 0);
    const Drawn note = Printed(calls, "'");
    EXPECT_EQ(note.x, 600);
    EXPECT_NEAR(note.y, top + 2 * lh, 0.5);
    EXPECT_EQ(note.style, "italic");
    EXPECT_EQ(note.color, Comment_Green);

    // The blank line moves one line down; the rule lies there, across the text width; the
    // next line follows under it.
    ASSERT_GE(black.size(), 2u);
    EXPECT_NEAR(black[1].y, top + 3 * lh, 1);
    EXPECT_EQ(black[1].x, 600);
    EXPECT_EQ(black[1].x2, 12240 - 600);
    const Drawn keyword = Printed(calls, "Ledger");
    EXPECT_NEAR(keyword.y, top + 4 * lh, 1);
    EXPECT_EQ(keyword.font, "Liberation Mono");
    EXPECT_EQ(keyword.color, Red);
    // the word after the keyword goes back to the code font
    const auto prints = Of_Kind(calls, "print");
    auto after = std::find_if(prints.begin(), prints.end(), [](const Drawn& d) { return d.text == "Ledger"; });
    ASSERT_NE(after + 1, prints.end());
    EXPECT_EQ((after + 1)->font, "Arial");
    EXPECT_EQ((after + 1)->color, 0);

    // Footer: the facts recorded for page 4, centred, in the footer font, under a rule.
    const std::string footer = "Main.frm Page 3";
    const Drawn f = Printed(calls, footer);
    EXPECT_EQ(f.size, 8);
    EXPECT_EQ(f.style, "italic");
    EXPECT_EQ(f.color, 0x000080);
    EXPECT_NEAR(f.x, (12240 - Width_In(footer, "Arial", 8, false, true)) / 2, 0.01);
    EXPECT_GT(f.y, keyword.y);
    EXPECT_NEAR(black.back().y, f.y - 10, 0.01);
    EXPECT_EQ(black.back().x, 600);
    EXPECT_EQ(black.back().x2, 12240 - 600);
    EXPECT_EQ(Listing().Replay_Mode, 0);
}

TEST_F(Replay_Test, AtHalfSizeEverythingShrinksAlike)
{
    Set_Zoom(0.5);
    const auto calls = Replay("Sub Form_Load()~~x = 1~~=3");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const Drawn h = Printed(calls, "Main.frm Form_Load Page 3");
    EXPECT_EQ(h.size, 6);
    EXPECT_EQ(h.y, 300);
    const Drawn sub = Printed(calls, "Sub");
    const Drawn x = Printed(calls, "x");
    EXPECT_EQ(sub.size, 5);
    EXPECT_EQ(x.x, 300);
    EXPECT_GT(x.y, sub.y);
    EXPECT_LT(x.y - sub.y, Height_In("Arial", 10) * 0.6);
    const Drawn f = Printed(calls, "Main.frm Page 3");
    EXPECT_EQ(f.size, 4);
}

TEST_F(Replay_Test, NoRecordForThePageGivesEmptyItems)
{
    Listing().Current_Page = 7;
    const auto calls = Replay("x = 1~~=5");
    Printed(calls, "Page");
    for (const auto& d : Of_Kind(calls, "print"))
        EXPECT_EQ(d.text.find("Wrong_Sub"), std::string::npos) << d.text;
}

// An If block of three lines at each zoom: ticks one indent step long ending at the
// structure's level, the vertical joining them, the pen width scaled.
struct Zoom_Case {
    double zoom;
    int ifWidth;
    int doWidth;
};

class Bracket_Zoom_Test : public Replay_Test, public ::testing::WithParamInterface<Zoom_Case> {};

TEST_P(Bracket_Zoom_Test, TicksAndVerticalsAtTheirLevels)
{
    const Zoom_Case c = GetParam();
    Set_Zoom(c.zoom);
    const double z = c.zoom, lm = 600 * z, step = 2 * 150 * z;
    const auto calls = Replay("Do~~If a Then~~b = 1~~End If~~Loop~~=1");
    EXPECT_TRUE(Messages().empty()) << Messages().front();

    // Text: the Do at level 0 one step in, the If one more, the body two more.
    const Drawn d = Printed(calls, "Do"), i = Printed(calls, "If"), b = Printed(calls, "b");
    EXPECT_NEAR(d.x, lm + step, 0.01);
    EXPECT_NEAR(i.x, lm + 2 * step, 0.01);
    EXPECT_NEAR(b.x, lm + 3 * step, 0.01);
    const Drawn endIf = Printed(calls, "End"), loop = Printed(calls, "Loop");
    EXPECT_NEAR(endIf.x, lm + 2 * step, 0.01);
    EXPECT_NEAR(loop.x, lm + step, 0.01);

    const auto ifLines = Lines_In(calls, Red);
    // tick at If, tick at End If, the whole vertical: the vertical is drawn once, not
    // again at every line it passes
    ASSERT_EQ(ifLines.size(), 3u);
    const Drawn& tick = ifLines[0];
    EXPECT_EQ(tick.width, c.ifWidth);
    EXPECT_NEAR(tick.x, i.x - 85 * z, 0.01);
    EXPECT_NEAR(tick.x2, lm + step, 0.01); // the If's level is 1: one step right of the margin
    EXPECT_EQ(tick.y, tick.y2);
    EXPECT_GT(tick.y, i.y);
    const Drawn& closing = ifLines[1];
    EXPECT_NEAR(closing.x2, lm + step, 0.01);
    EXPECT_GT(closing.y, b.y);
    const Drawn& vertical = ifLines[2];
    EXPECT_NEAR(vertical.x, lm + step, 0.01);
    EXPECT_NEAR(vertical.x2, lm + step, 0.01);
    EXPECT_NEAR(vertical.y, tick.y, 0.01);
    EXPECT_NEAR(vertical.y2, closing.y, 0.01);

    // The Do's bracket: ticks at Do and Loop at the left margin, verticals in between.
    const auto doLines = Lines_In(calls, Green);
    ASSERT_GE(doLines.size(), 3u);
    EXPECT_EQ(doLines[0].width, c.doWidth);
    EXPECT_NEAR(doLines[0].x2, lm, 0.01);
    for (const auto& l : doLines) {
        if (l.x == l.x2) {
            EXPECT_NEAR(l.x, lm, 0.01);
        }
    }
    // the Loop's vertical runs from the Do's tick down to the Loop's
    EXPECT_NEAR(doLines.back().y, doLines[0].y, 0.01);
    EXPECT_NEAR(doLines.back().y2, doLines[doLines.size() - 2].y, 0.01);
    EXPECT_GT(doLines.back().y2, loop.y);
    EXPECT_EQ(Listing().Bracket_Level, -1);
}

INSTANTIATE_TEST_SUITE_P(Zooms, Bracket_Zoom_Test,
                         ::testing::Values(Zoom_Case{1, 3, 5}, Zoom_Case{0.75, 2, 4}, Zoom_Case{0.5, 2, 2},
                                           Zoom_Case{0.25, 1, 1}));

TEST_F(Replay_Test, ExitArrowPointsOutOfTheLoopItLeaves)
{
    const auto calls = Replay("Do~~If a Then~~Exit Do~~End If~~Loop~~=1");
    const double lm = 600, step = 300;
    const Drawn exitWord = Printed(calls, "Exit");
    EXPECT_NEAR(exitWord.x, lm + 3 * step, 0.01);
    const auto red = Lines_In(calls, 255);
    // the If's ticks are red too: the arrow is the three width-1 lines on the Exit line
    std::vector<Drawn> arrow;
    for (const auto& l : red)
        if (l.width == 1)
            arrow.push_back(l);
    ASSERT_EQ(arrow.size(), 3u);
    const double m = arrow[0].y;
    EXPECT_GT(m, exitWord.y);
    EXPECT_NEAR(arrow[0].x, exitWord.x - 85, 0.01);
    EXPECT_NEAR(arrow[0].x2, lm - 190, 0.01); // 190 twips left of the Do's vertical
    EXPECT_NEAR(arrow[1].x, lm - 190, 0.01);
    EXPECT_NEAR(arrow[1].x2, lm - 90, 0.01);
    EXPECT_NEAR(arrow[1].y2, m - 80, 0.01);
    EXPECT_NEAR(arrow[2].x, lm - 180, 0.01);
    EXPECT_NEAR(arrow[2].x2, lm - 80, 0.01);
    EXPECT_NEAR(arrow[2].y2, m + 80, 0.01);
}

TEST_F(Replay_Test, ExitForWithNoLoopDrawsNoArrow)
{
    const auto calls = Replay("If a Then~~Exit For~~End If~~=1");
    for (const auto& l : Lines_In(calls, Red))
        EXPECT_EQ(l.width, 3); // only the If's own pen
}

TEST_F(Replay_Test, StructuresCarriedFromThePreviousPage)
{
    // Stored digits 1 and 2: both come back as continuing structures.
    const auto calls = Replay("Brack_Do1,Brack_If2,~|x = 1~~End If~~Loop~~=2");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const double lm = 600, step = 300;
    const Drawn x = Printed(calls, "x");
    EXPECT_NEAR(x.x, lm + 3 * step, 0.01);
    // The Do's vertical at the margin, starting at the first body line's top.
    auto vertical = [](const std::vector<Drawn>& lines) {
        for (const Drawn& l : lines)
            if (l.x == l.x2)
                return l;
        return Drawn{};
    };
    const Drawn doVertical = vertical(Lines_In(calls, Green));
    EXPECT_EQ(doVertical.x, lm);
    EXPECT_NEAR(std::min(doVertical.y, doVertical.y2), x.y, 0.01);
    EXPECT_GT(std::max(doVertical.y, doVertical.y2), Printed(calls, "End").y);
    // The If's vertical one step in, from the top down to the End If.
    const Drawn ifVertical = vertical(Lines_In(calls, Red));
    EXPECT_EQ(ifVertical.x, lm + step);
    EXPECT_NEAR(std::min(ifVertical.y, ifVertical.y2), x.y, 0.01);
    EXPECT_GT(std::max(ifVertical.y, ifVertical.y2), x.y);
    EXPECT_EQ(Listing().Bracket_Level, -1);
}

TEST_F(Replay_Test, ABlankLineAtThePageEndCarriesTheBracketsDown)
{
    const auto calls = Replay("Brack_Do5,~|x = 1~~y = 2~~#~~=2");
    const auto doLines = Lines_In(calls, Green);
    ASSERT_FALSE(doLines.empty());
    const Drawn y = Printed(calls, "y");
    const double lh = static_cast<double>(Vb::Round_Even(Height_In("Arial", 10)));
    double lowest = 0;
    for (const auto& l : doLines)
        lowest = std::max({lowest, l.y, l.y2});
    // down to the bottom of the blank line that ends the page
    EXPECT_NEAR(lowest, y.y + 2 * lh, 1);
}

TEST_F(Replay_Test, BlankLinesCarryBracketsOnlyOnceATickWasDrawn)
{
    // a blank line at the page top, before any tick, draws nothing
    const auto first = Replay("Brack_Do5,~|#~~x = 1~~=2");
    const auto top = Lines_In(first, Green);
    ASSERT_EQ(top.size(), 1u); // the line x's own vertical, from its middle up to its top
    EXPECT_NEAR(top[0].y2, Printed(first, "x").y, 0.01);
    // after a tick, a blank line inside the structure draws the vertical across itself
    const auto second = Replay("If a Then~~b = 1~~#~~c = 2~~End If~~=1");
    const auto red = Lines_In(second, Red);
    const Drawn c = Printed(second, "c");
    bool acrossBlank = false;
    for (const auto& l : red)
        if (l.x == l.x2 && std::min(l.y, l.y2) < Printed(second, "b").y + 1 && std::max(l.y, l.y2) > c.y)
            acrossBlank = true;
    EXPECT_TRUE(acrossBlank);
}

TEST_F(Replay_Test, SingleLineStructuresAndPendingMarks)
{
    // "$^": indented with the If counted, then popped: the next line is back at the margin.
    const auto calls = Replay("If a Then~~$^If b Then c = 1~~d = 2~~End If~~=1");
    const double lm = 600, step = 300;
    const Drawn d = Printed(calls, "d");
    EXPECT_NEAR(d.x, lm + 2 * step, 0.01);
    const Drawn end = Printed(calls, "End");
    EXPECT_NEAR(end.x, lm + step, 0.01);
    EXPECT_EQ(Listing().Bracket_Level, -1);
    // "$~": dropped, the If stays open
    const auto pending = Replay("$~If a Then~~b = 1~~End If~~=1");
    EXPECT_NEAR(Printed(pending, "b").x, lm + 2 * step, 0.01);
    for (const auto& p : Of_Kind(pending, "print"))
        EXPECT_EQ(p.text.find('$'), std::string::npos);
}

TEST_F(Replay_Test, UncheckedKindsKeepTheirLevel)
{
    auto& S = Print_Settings();
    S.Brack_If_Check = 0;
    const auto calls = Replay("If a Then~~Do~~b = 1~~Loop~~End If~~=1");
    EXPECT_TRUE(Lines_In(calls, Red).empty());
    const auto doLines = Lines_In(calls, Green);
    ASSERT_FALSE(doLines.empty());
    EXPECT_EQ(doLines[0].x2, 600 + 300); // the Do still stands one level in
    S.Brack_Indent = 0;
    const auto none = Replay("If a Then~~Do~~b = 1~~Loop~~End If~~=1");
    EXPECT_TRUE(Lines_In(none, Green).empty());
    EXPECT_EQ(Printed(none, "b").x, 600);
}

TEST_F(Replay_Test, LandscapeRightHandPage)
{
    Print_Settings().Landscape = -1;
    Print_Settings().Portrait = 0;
    Set_Zoom(1);
    const double half = Listing().Right_Half_X;
    const auto calls = Replay("If a Then~~b = 1~~End If~~^~~=4");
    const auto black = Lines_In(calls, 0);
    ASSERT_FALSE(black.empty());
    // the divider between the two pages, from the top to the bottom margin
    EXPECT_EQ(black[0].x, half);
    EXPECT_EQ(black[0].x2, half);
    EXPECT_EQ(black[0].y, 600);
    EXPECT_EQ(black[0].y2, 12240 - 600);
    EXPECT_NEAR(Printed(calls, "If").x, half + 600 + 300, 0.01);
    EXPECT_EQ(Lines_In(calls, Red)[0].x2, half + 600);
    const std::string header = "Main.frm Form_Load Page 3";
    EXPECT_NEAR(Printed(calls, header).x, (15840 / 2 - Width_In(header, "Arial", 12, true)) / 2 + half, 0.01);
}

TEST_F(Replay_Test, FileBannerGapsAndRules)
{
    const auto calls = Replay("x = 1~~#~~#~~^~~*~~^~~B.bas ~~#~~^~~*~~^~~y = 2~~=1");
    const auto black = Lines_In(calls, 0);
    // header rule, four banner rules, footer rule
    ASSERT_EQ(black.size(), 6u);
    EXPECT_NEAR(black[2].y - black[1].y, 50, 0.01);
    EXPECT_NEAR(black[4].y - black[3].y, 50, 0.01);
    const Drawn name = Printed(calls, "B.bas");
    EXPECT_NEAR(name.y, black[2].y, 0.5); // inside the title block the name follows the gap
    EXPECT_GT(black[3].y, name.y);
    EXPECT_GT(Printed(calls, "y").y, black[4].y);
}

} // namespace

// The printer path: a page printed into a PDF file reads back line by line, each line
// under the one before, indented by its structure level, with header and footer.
#include "platform/Pdf_Tools.h"
#include "platform/Printer.h"
#include <QTemporaryDir>
#include <QRegularExpression>

namespace {

TEST_F(Replay_Test, APrintedPageReadsBackInOrder)
{
    QTemporaryDir dir;
    const std::string pdf = dir.path().toStdString() + "/page.pdf";
    Reset_Printer();
    Print_Stored_Page(pdf, "Sub Form_Load()~~If a Then~~Ledger x = 1~~#~~End If~~End Sub~~=3");
    auto& L = Listing();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(L.Replay_Mode, 0);
    const QStringList lines = Pdf_Tools::Text(pdf).split('\n', Qt::SkipEmptyParts);
    const QStringList wanted = {"Main.frm Form_Load Page 3", "Sub Form_Load()", "If a Then", "Ledger x = 1",
                                "End If", "End Sub", "Main.frm Page 3"};
    int at = -1;
    std::vector<int> columns;
    for (const QString& w : wanted) {
        int found = -1;
        for (int i = at + 1; i < lines.size(); ++i) {
            if (lines[i].simplified() == w) {
                found = i;
                break;
            }
        }
        ASSERT_GT(found, at) << w.toStdString() << " in\n" << lines.join('\n').toStdString();
        columns.push_back(static_cast<int>(lines[found].indexOf(w.left(3))));
        at = found;
    }
    EXPECT_GT(columns[2], columns[1]); // If one step in
    EXPECT_GT(columns[3], columns[2]); // its body one more
    EXPECT_EQ(columns[4], columns[2]); // End If with its If
    EXPECT_EQ(columns[5], columns[1]);
    Reset_Printer();
}

} // namespace

namespace {

TEST_F(Replay_Test, ATallerWordRedrawsTheLineOnACommonBase)
{
    Print_Settings().Keyword1_Font.Size = 20;
    for (double zoom : {1.0, 0.5}) {
        Set_Zoom(zoom);
        const auto calls = Replay("a = 1~~x = Ledger y~~b = 2~~=3");
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        const auto boxes = Of_Kind(calls, "box");
        ASSERT_EQ(boxes.size(), 1u) << zoom;
        EXPECT_EQ(boxes[0].color, 0xFFFFFF);
        // "x" is drawn twice: first on the line's top, then lowered to the keyword's base
        std::vector<Drawn> xs;
        for (const auto& d : Of_Kind(calls, "print"))
            if (d.text == "x")
                xs.push_back(d);
        ASSERT_EQ(xs.size(), 2u) << zoom;
        const Drawn keyword = Printed(calls, "Ledger");
        EXPECT_NEAR(xs[0].y, keyword.y, 0.01);
        EXPECT_GT(xs[1].y, keyword.y);
        EXPECT_NEAR(boxes[0].y, keyword.y, 0.01);
        // the next line starts below the tall line
        const Drawn a = Printed(calls, "a"), b = Printed(calls, "b");
        EXPECT_GT(b.y - keyword.y, (keyword.y - a.y) * 1.5) << zoom;
    }
}

TEST_F(Replay_Test, WrappedCommentsAndDeclarationsKeepTheirStyle)
{
    const auto calls = Replay("' a comment that was _~~^^went on here~~Sub Very_Long( _~~^#ByVal a As Long)~~x = 1~~=3");
    const Drawn went = Printed(calls, "went");
    EXPECT_EQ(went.style, "italic");
    EXPECT_EQ(went.color, Comment_Green);
    const Drawn byval = Printed(calls, "ByVal");
    EXPECT_EQ(byval.style, "bold");
    EXPECT_EQ(byval.color, Blue);
    const Drawn x = Printed(calls, "x");
    EXPECT_EQ(x.style, "regular");
    EXPECT_EQ(x.color, 0);
}

} // namespace

namespace {

// Counts the clearly red pixels of page 1 of a PDF file, rendered by pdftoppm.
int Red_Pixels(const std::string& pdf)
{
    QProcess p;
    p.start("pdftoppm", {"-r", "50", "-f", "1", "-l", "1", QString::fromStdString(pdf)});
    if (!p.waitForFinished(60000))
        return -1;
    const QByteArray ppm = p.readAllStandardOutput();
    // "P6\n<w> <h>\n255\n" then RGB bytes
    int newlines = 0;
    qsizetype at = 0;
    while (at < ppm.size() && newlines < 3)
        if (ppm[at++] == '\n')
            ++newlines;
    int red = 0;
    for (qsizetype i = at; i + 2 < ppm.size(); i += 3) {
        const auto r = static_cast<unsigned char>(ppm[i]), g = static_cast<unsigned char>(ppm[i + 1]),
                   b = static_cast<unsigned char>(ppm[i + 2]);
        red += r > 180 && g < 90 && b < 90;
    }
    return red;
}

TEST_F(Replay_Test, AMonochromePrinterDrawsBracketsBlack)
{
    QTemporaryDir dir;
    std::vector<int> red;
    for (int mode : {2, 1}) {
        const std::string pdf = dir.path().toStdString() + "/mode" + std::to_string(mode) + ".pdf";
        Reset_Printer();
        Print_Stored_Page(pdf, "Do~~If a Then~~Exit Do~~End If~~Loop~~=3", [mode] { Printer().Set_ColorMode(mode); });
        red.push_back(Red_Pixels(pdf));
    }
    Reset_Printer();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_GT(red[0], 20); // the If's bracket and the Exit arrow in red
    EXPECT_EQ(red[1], 0);
}

} // namespace

namespace {

// Two keywords, each taller than the one before: a line holding both is drawn again twice.
void Two_Taller_Keywords()
{
    auto& S = Print_Settings();
    S.Keyword1 = "Ledger";
    S.Keyword1_Font.Size = 16;
    S.Keyword2 = "Tally";
    S.Keyword2_Font = S.Keyword1_Font;
    S.Keyword2_Font.Size = 22;
}

// A line drawn again for a taller word mid-line (once per taller size) is in the printed
// page's text once: pdftotext reads each word of the page once, in order.
TEST_F(Replay_Test, ALineDrawnAgainForATallerWordIsInThePrintedTextOnce)
{
    Two_Taller_Keywords();
    QTemporaryDir dir;
    const std::string pdf = dir.path().toStdString() + "/taller.pdf";
    Reset_Printer();
    Print_Stored_Page(pdf, "Sub Form_Load()~~If a Then~~alpha = beta + Ledger gamma: Tally delta~~"
                           "omega = 1~~End If~~End Sub~~=3");
    Reset_Printer();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const QStringList words = Pdf_Tools::Text(pdf).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    const QStringList body = {"Sub", "Form_Load()", "If", "a", "Then", "alpha", "=", "beta", "+", "Ledger",
                              "gamma:", "Tally", "delta", "omega", "=", "1", "End", "If", "End", "Sub"};
    const qsizetype start = words.indexOf("Sub");
    ASSERT_GE(start, 0) << words.join(' ').toStdString();
    EXPECT_EQ(words.mid(start, body.size()), body) << words.join(' ').toStdString();
    for (const char* once : {"alpha", "beta", "gamma:", "Ledger", "Tally", "delta"})
        EXPECT_EQ(words.count(once), 1) << once << ": " << words.join(' ').toStdString();
}

} // namespace

namespace {

// On the preview picture the same line: each white box drawn before the line is drawn again
// covers every word drawn of the line before it, a word an earlier pass lowered too.
TEST_F(Replay_Test, TheBoxBeforeALineIsDrawnAgainCoversWhatWasDrawnOfIt)
{
    Two_Taller_Keywords();
    const auto calls = Replay("Sub Form_Load()~~If a Then~~alpha = beta + Ledger gamma: Tally delta~~"
                              "omega = 1~~End If~~End Sub~~=3");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    int boxes = 0;
    std::vector<Drawn> line; // the words drawn of the line since its first word
    Picture_Surface measure;
    for (const Drawn& d : calls) {
        if (d.kind == "print" && Vb::Trim(d.text) == "alpha")
            line.clear();
        if (d.kind == "print" && (!line.empty() || Vb::Trim(d.text) == "alpha"))
            line.push_back(d);
        if (d.kind == "box" && d.color == 0xFFFFFF && !line.empty()) {
            ++boxes;
            for (const Drawn& w : line) {
                measure.FontName = w.font;
                measure.FontSize = w.size;
                measure.FontBold = w.style.find("bold") != std::string::npos;
                EXPECT_GE(w.y, d.y - 0.5) << w.text;
                EXPECT_LE(w.y + measure.TextHeight(w.text), d.y2 + 0.5) << w.text << " box " << boxes;
                EXPECT_GE(w.x, d.x - 0.5) << w.text;
            }
            line.clear();
        }
    }
    EXPECT_EQ(boxes, 2); // once for Ledger, once more for Tally
}

} // namespace

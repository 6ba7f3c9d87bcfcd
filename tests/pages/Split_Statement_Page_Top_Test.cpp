// A statement split with " _" that a page break cuts: whichever of its lines opens the page,
// the page drawn again draws that line as the layout did. A module is laid out with more and
// more lines before the statement, until each of its lines in turn is the first line of a
// page; that page is replayed on the preview picture at every zoom and printed through the
// CUPS queue, and the words of its first line stand in the layout's fonts and places: the
// later lines of a Declare in the code font (their Sub or Function declares nothing of the
// file), the header of a procedure split after its name as on any other page, and the
// statements after a Then as part of their single-line If. A long line the layout wraps
// inside a string literal, with the piece after the wrap opening a page: that piece's words
// of the literal ("Else", a keyword of the user's) in the faces the layout gave them.
// The rest of a long line after "Then _" that the layout wraps, opening a page, still
// belonging to its single-line If.
#include "Busy_Listing_Fixture.h"
#include "Replay_Fixture.h"
#include "platform/Pdf_Tools.h"

namespace {

struct Split_Case {
    const char* name;
    std::vector<std::string> head;  // after the module's first lines, before the filler lines
    std::string filler;             // a line of its own ("#" is its number)
    std::vector<std::string> body;  // after the filler lines: the split statements
    std::vector<int> opening;       // the lines of the body that open a page in turn
    void (*settings)() = nullptr;   // settings of the case's own, after the busy listing's
    const char* mark = nullptr;     // the mark the page's first line is stored with, when checked
};

const std::vector<Split_Case> Cases = {
    {"a Declare split over three lines",
     {},
     "Private m_Value# As Long",
     {"Private Declare PtrSafe _", "    Function GetTickCount _", "    Lib \"kernel32\" () As Long",
      "Private Declare PtrSafe _", "    Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "Sub Main()",
      "x = GetTickCount", "End Sub"},
     {1, 2, 4}},
    {"a procedure header split after its name",
     {"Sub Fill()"},
     "    x = x + #",
     {"End Sub", "Public Function Widen _", "    (ByVal x As Long) As Long", "Widen = x * 2", "End Function"},
     {1, 2}},
    {"statements whose later lines hold Sub or Function",
     {"Function Total() As Long"},
     "    x = x + #",
     {"    Caption = \"Sub \" & _", "        \"Function \" & _", "        Name", "    If x < 0 Then _",
      "        Exit Function", "    If x > 0 Then _", "        y = 1: For i = 1 To 3: y = y * i: Next",
      "End Function"},
     {1, 2, 4, 6}},
    // A line the layout wraps between the words of a string literal: the next output line
    // begins inside the literal, and its "Else" and "Widget" are words of the string.
    {"a long line wrapped inside a string literal",
     {"Sub Tell()"},
     "    x = x + #",
     {"MsgBox \"Wrapped: Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide\" & x", "End Sub"},
     {-1},
     [] {
         // no brackets, and the user's keyword "Else" as high as the code: the words of the
         // wrapped line differ only in their faces
         auto& S = Print_Settings();
         S.Brack_All_Check = 0;
         S.Keyword1_Font = S.Code_Font;
         S.Keyword1_Font.Italic = true;
     }},
    // A line after "Then _" that the layout wraps inside a string literal: the next output
    // line begins inside the literal and still belongs to the If.
    {"a long line after a Then, wrapped inside a string literal",
     {"Sub Tell()"},
     "    x = x + #",
     {"    If x > 0 Then _", "        MsgBox \"Wrapped: Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide Else Widget wide\" & x: For i = 1 To 3: y = y * i: Next: z = 1", "End Sub"},
     {-1},
     [] {
         auto& S = Print_Settings();
         S.Keyword1_Font = S.Code_Font;
         S.Keyword1_Font.Italic = true;
     },
     "$%"},
    // A line after "Then _" that the layout wraps: the rest of it still belongs to the If.
    {"a long line after a Then, wrapped",
     {"Function Count() As Long"},
     "    x = x + #",
     {"    If x > 0 Then _", "        y = 1: For i = 1 To 3: y = y * i: Next: For i = 1 To 3: y = y * i: Next: For i = 1 To 3: y = y * i: Next: For i = 1 To 3: y = y * i: Next: For i = 1 To 3: y = y * i: Next: For i = 1 To 3: y = y * i: Next: For i = 1 To 3: y = y * i: Next: z = 1", "End Function"},
     {-2}},
};

// `opening` -1: the page opens with an output line the layout wrapped to, inside the
// string literal (it begins with a word of the literal); -2: with an output line the layout
// wrapped to among statements after a Then.
const char* const Inside_String = "Else Widget";
const char* const After_Then = "For i";

// Twips, as the layout-against-replay test allows them.
constexpr double X_Tolerance = 0.5, Y_Tolerance = 3.5;

class Split_Statement_Page_Top_Test : public Busy_Listing_Fixture {
protected:
    std::vector<std::string> pdfs;
    double w = 0, h = 0; // the letter page at 100 percent

    void SetUp() override
    {
        Busy_Listing_Fixture::SetUp();
        Print_Settings().Title_Page = 0;
        Print_Settings().Function_Index = 0;
        // a keyword of the user's own, in a face of its own
        Print_Settings().Keyword2 = "Widget";
        Print_Settings().Keyword2_Font = Print_Settings().Code_Font;
        Print_Settings().Keyword2_Font.Bold = true;
        w = Picture.ScaleWidth();
        h = Picture.ScaleHeight();
    }
    // The busy listing's settings with the case's own.
    void SetUp_Settings(const Split_Case& c)
    {
        Busy_Listing_Fixture::SetUp_Print_Settings();
        Print_Settings().Title_Page = 0;
        Print_Settings().Function_Index = 0;
        // a keyword of the user's own, in a face of its own
        Print_Settings().Keyword2 = "Widget";
        Print_Settings().Keyword2_Font = Print_Settings().Code_Font;
        Print_Settings().Keyword2_Font.Bold = true;
        if (c.settings)
            c.settings();
    }
    void TearDown() override
    {
        Listing().To_Printer = 0;
        for (const std::string& f : pdfs)
            Files::Remove(f);
        Reset_Printer();
        Busy_Listing_Fixture::TearDown();
    }

    // Lays out the module with `fillers` filler lines; the page whose first line is `line`
    // of the body, 0 when none.
    int Lay_Out_With(const Split_Case& c, int fillers, const std::string& line)
    {
        std::vector<std::string> lines = {"Attribute VB_Name = \"Splits\"", "Option Explicit"};
        lines.insert(lines.end(), c.head.begin(), c.head.end());
        for (int k = 0; k < fillers; ++k)
            lines.push_back(Vb::Replace(c.filler, "#", std::to_string(k)));
        lines.insert(lines.end(), c.body.begin(), c.body.end());
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        Add_File("Splits.bas", lines);
        Picture.Calls.clear();
        // laid out afresh: no page of an earlier layout is left to be found
        Settings().Layout_Changed = -1;
        Printing::Build_Listing();
        const auto& pages = Listing().PageArray;
        for (size_t p = 2; p < pages.size(); ++p) {
            const auto records = Page_Store::Read_Stored_Page(pages[p]).Records;
            if (records.empty() || records[0].Kind_Of != Page_Store::Page_Record::Text_Line)
                continue;
            const std::string first = Vb::Trim(records[0].Text);
            if (line == Inside_String   ? first.starts_with("Else ") || first.starts_with("Widget ") ||
                                              first.starts_with("wide ")
                : line == After_Then ? first.find("Next") != std::string::npos && !first.starts_with("y = 1:")
                                     : first == Vb::Trim(line))
                return static_cast<int>(p);
        }
        return 0;
    }

    // The page's words as the replay draws them on the picture, header and footer left out.
    std::vector<Word_At> Replayed(int page)
    {
        Draw_Stored_Page(Picture, page);
        const auto sheets = Sheets_Of(Picture.Calls, false);
        return sheets.empty() ? std::vector<Word_At>() : sheets[0];
    }

    // The words of a page's first line.
    static std::vector<Word_At> First_Line(const std::vector<Word_At>& words)
    {
        double top = 1e18;
        for (const Word_At& w : words)
            top = std::min(top, w.y);
        std::vector<Word_At> out;
        for (const Word_At& w : words)
            if (w.y < top + 50)
                out.push_back(w);
        return out;
    }

    // Prints the stored page through the test queue; the PDF file the queue made of it.
    std::string Print_Through_Queue(int page)
    {
        auto& L = Listing();
        Printer().Use_Queue(Pdf_Tools::Test_Queue);
        Printer().Set_PaperSize(1);
        Printer().Set_Orientation(1);
        const std::string before = Printer().Last_Job_Id();
        L.To_Printer = -1;
        L.Zoom = 1;
        L.Indent_Unit = 150;
        Printing::Margins_To_Twips();
        L.Current_Page = page;
        std::string text = L.PageArray.at(static_cast<size_t>(page));
        Printing::Feed_PageArray(text);
        Printer().EndDoc();
        L.To_Printer = 0;
        const std::string job = Printer().Last_Job_Id();
        EXPECT_NE(job, before);
        const std::string file = Pdf_Tools::Job_File(job);
        if (!file.empty())
            pdfs.push_back(file);
        return file;
    }

    // Lays out the case's module so that `line` opens a page, and checks that page.
    void Check_Page_Top(const Split_Case& c, const std::string& line)
    {
        Zoom_To(1, w, h);
        int page = 0;
        for (int fillers = 0; fillers < 150 && page == 0; ++fillers)
            page = Lay_Out_With(c, fillers, line);
        ASSERT_GT(page, 0) << "no page opens with the line";
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        if (c.mark) {
            const auto records = Page_Store::Read_Stored_Page(Listing().PageArray[static_cast<size_t>(page)]).Records;
            EXPECT_EQ(records.at(0).Mark, c.mark);
        }
        const auto laidSheets = Sheets_Of(Picture.Calls, true);
        ASSERT_GE(laidSheets.size(), static_cast<size_t>(page));
        const std::vector<Word_At>& laid = laidSheets[static_cast<size_t>(page - 1)];
        const std::vector<Word_At> first = First_Line(laid);
        ASSERT_FALSE(first.empty());

        // The preview at 100 percent: every word of the page as the layout drew it.
        const std::vector<Word_At> drawn = Replayed(page);
        ASSERT_EQ(drawn.size(), laid.size());
        // An output line the layout wrapped to stands where the layout placed it too, its
        // leading blank included.
        for (size_t i = 0; i < laid.size(); ++i) {
            SCOPED_TRACE(laid[i].text);
            EXPECT_EQ(drawn[i].text, laid[i].text);
            EXPECT_EQ(drawn[i].font, laid[i].font);
            EXPECT_EQ(drawn[i].style, laid[i].style);
            EXPECT_EQ(drawn[i].size, laid[i].size);
            EXPECT_NEAR(drawn[i].x, laid[i].x, X_Tolerance);
            EXPECT_NEAR(drawn[i].y, laid[i].y, Y_Tolerance);
        }
        // Every other zoom: the first line's words in the layout's fonts, scaled.
        for (double z : {0.75, 0.5, 0.25}) {
            SCOPED_TRACE(z);
            Zoom_To(z, w, h);
            const std::vector<Word_At> zoomed = First_Line(Replayed(page));
            ASSERT_EQ(zoomed.size(), first.size());
            for (size_t i = 0; i < first.size(); ++i) {
                SCOPED_TRACE(first[i].text);
                EXPECT_EQ(zoomed[i].text, first[i].text);
                EXPECT_EQ(zoomed[i].font, first[i].font);
                EXPECT_EQ(zoomed[i].style, first[i].style);
                EXPECT_NEAR(zoomed[i].size, first[i].size * z, 0.01);
                EXPECT_NEAR(zoomed[i].x, first[i].x * z, 1.5);
            }
        }
        Zoom_To(1, w, h);

        // On paper: each word of the first line where the layout placed it, on one line,
        // and as wide as the layout's font makes it.
        const std::string pdf = Print_Through_Queue(page);
        ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
        const auto printed = Pdf_Tools::Words(pdf);
        ASSERT_EQ(printed.size(), 1u);
        std::vector<Pdf_Tools::Pdf_Word> words = printed.begin()->second;
        ASSERT_FALSE(words.empty());
        double headerTop = 1e9;
        for (const auto& pw : words)
            headerTop = std::min(headerTop, pw.y);
        // the first line below the header
        std::erase_if(words, [&](const Pdf_Tools::Pdf_Word& pw) { return pw.y < headerTop + 1; });
        double lineTop = 1e9;
        for (const auto& pw : words)
            lineTop = std::min(lineTop, pw.y);
        std::erase_if(words, [&](const Pdf_Tools::Pdf_Word& pw) { return pw.y > lineTop + 0.5 || pw.text == "_"; });
        EXPECT_EQ(words.size(), first.size());
        for (const Word_At& lw : first) {
            SCOPED_TRACE(lw.text);
            const auto found = std::find_if(words.begin(), words.end(), [&](const Pdf_Tools::Pdf_Word& pw) {
                return pw.text.toStdString() == lw.text && std::fabs(pw.x - lw.x / 20) < 0.5;
            });
            ASSERT_NE(found, words.end()) << "not printed where the layout placed it, " << lw.x / 20;
            Picture_Surface measure;
            measure.FontName = lw.font;
            measure.FontSize = lw.size;
            measure.FontBold = lw.style.find("bold") != std::string::npos;
            measure.FontItalic = lw.style.find("italic") != std::string::npos;
            EXPECT_NEAR(found->x2 - found->x, measure.TextWidth(lw.text) / 20, 0.5);
        }
    }
};

TEST_F(Split_Statement_Page_Top_Test, ThePageDrawsItsFirstLineAsTheLayoutDid)
{
    for (const Split_Case& c : Cases)
        for (int opening : c.opening) {
            SetUp_Settings(c);
            const std::string line = opening == -1   ? Inside_String
                                     : opening == -2 ? After_Then
                                                     : c.body[static_cast<size_t>(opening)];
            SCOPED_TRACE(std::string(c.name) + ": \"" + line + "\" opens the page");
            Check_Page_Top(c, line);
        }
}

} // namespace

// Replaying a stored page onto the preview picture or, with To_Printer set, onto the
// printer, drawn there as the picture at 100 percent: the open structures are rebuilt from
// the page's prefix, the header is drawn, every record is drawn in turn (text lines through
// the line processor, which sets their fonts and draws their brackets), and the page ends
// with its brackets and footer.
#include "pages/Page_Services.h"
#include "pages/Page_Drawing.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "listing/Replay.h"
#include "settings/Print_Settings.h"
#include "platform/Bidi.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <QCoreApplication>
#include <chrono>

namespace Printing {

namespace {

// Height of a blank line: the text height of its record in the device's current font.
double Blank_Height(Surface& d)
{
    return Kept_Text_Height(d, "#~");
}

// A rule record: across the text width, or across the half sheet in landscape. The pen's
// Y does not move.
void Rule_Record(Surface& d)
{
    auto& L = Listing();
    const double w = d.ScaleWidth();
    const double y = d.CurrentY;
    d.DrawWidth = 1;
    if (Left_Hand_Page())
        d.Line(L.Line_Start_X, y, w / 2 - L.Right_Margin_Twips, y, 0);
    else if (Right_Hand_Page())
        d.Line(L.Right_Half_X + L.Line_Start_X, y, w - L.Right_Margin_Twips, y, 0);
    else
        d.Line(L.Left_Margin_Twips, y, w - L.Right_Margin_Twips, y, 0);
    d.CurrentY = y;
}

// When the print job last let pending events run.
std::chrono::steady_clock::time_point Events_Run;

// The print job's abort: let pending events run when they last ran a few hundredths of a
// second ago (a page has many records, and running the events costs more than drawing a
// record; the job runs them between pages too), then look at the progress window's flag.
// The clock is read at every eighth record: reading it costs more than drawing a record.
bool Print_Aborted()
{
    static unsigned records = 0;
    if (++records % 8 == 0 && std::chrono::steady_clock::now() - Events_Run >= std::chrono::milliseconds(20))
        Run_Print_Events();
    return Listing().Print_Canceled != 0;
}

void Reset_Page_State()
{
    auto& L = Listing();
    Forget_Text_Heights();
    Clear_Brackets();
    L.Bracket_Pending.clear();
    L.Bracket_X.assign(Bracket_Stack_Slots, 0.0);
    L.Bracket_Top_Y.assign(Bracket_Stack_Slots, 0.0);
    L.Bracket_Tick_Pending = 0;
    L.Close_After_Line = 0;
    L.Single_Line_Pending = 0;
    L.Bracket_Drawn = 0;
    L.Separator_Written = 0;
    L.Zoom_Redraw_Start = 0;
    L.Redraw_Line = 0;
    L.Line_Buffer.clear();
    L.Line_Start_X = L.Left_Margin_Twips;
    // Nothing of the page drawn before carries into this one: a page ending in a wrapped
    // comment or declaration, or inside a banner's title block, leaves no style behind.
    L.Wrapped_Comment = 0;
    L.Wrapped_Declaration = 0;
    L.Title_Block = 0;
    L.First_Zoom_Line = 0;
    L.In_Comment = 0;
    L.Comment_On_Line = 0;
    L.Comment_Opened = 0;
    L.Font_Changed = 0;
    L.Line_Was_Redrawn = 0;
    L.Redraw_Start = 0;
    L.Reposition_Pending = 0;
    L.Abandon_Line = 0;
    L.Procedure_End = 0;
    L.Module_Directive = 0;
    L.Closing_Line = 0;
    L.Blank_Line_Count = 0;
    L.Then_Before = 0;
    L.Line_Continues = 0;
    L.Declare_Continues = 0;
    L.Continuation = 0;
    L.Wrap_Goes_On = 0;
    L.Starts_Quoted = 0;
    L.Ends_Quoted = 0;
}

// Runs `draw`, which draws a text line; a line that holds right-to-left text, or that is a
// piece of a longer source line that does, is drawn once all its words are placed, each
// right-to-left run of words read right to left, in the order the source line gives it.
template <class Draw>
void In_Reading_Order(Surface& d, const std::string& line, const Page_Store::Page_Record& r, Draw draw)
{
    if (r.Before.empty() && r.After.empty() && !Bidi::Has_Right_To_Left(line)) {
        draw();
        return;
    }
    d.Begin_Line_Order(r.Before, r.After);
    try {
        draw();
    } catch (...) {
        try {
            d.End_Line_Order();
        } catch (...) {
        }
        throw;
    }
    d.End_Line_Order();
}

// A text line through the line processor, which places and draws its words.
void Draw_Text_Line(Surface& d, std::string& line, const Page_Store::Page_Record& r)
{
    In_Reading_Order(d, line, r, [&] { Process_Line(line); });
}

// A text line whose words the layout placed: each word is drawn where it was placed and in
// its font (at the zoom of the picture), and the line processor then keeps the structures and
// draws the line's brackets along the line's first word. The pen is left at the line's top,
// where the layout left it.
void Draw_Placed_Line(Surface& d, std::string& line, const Page_Store::Page_Record& r, const Placed_Line& placed)
{
    auto& L = Listing();
    const auto& fonts = L.Placed_Fonts;
    const double z = L.Zoom;
    const double half = Right_Hand_Page() ? L.Right_Half_X : 0;
    In_Reading_Order(d, line, r, [&] {
        int font = -1; // the font given to the device last
        for (const Placed_Word& w : placed.Words) {
            if (w.Font != font && w.Font >= 0 && static_cast<size_t>(w.Font) < fonts.size()) {
                font = w.Font;
                Use_Placed_Font(d, fonts[static_cast<size_t>(w.Font)], z);
            }
            d.CurrentX = w.X * z + half;
            d.CurrentY = w.Y * z;
            d.Print(w.Text);
        }
    });
    const double x = d.CurrentX;
    if (!placed.Words.empty()) {
        const Placed_Word& first = placed.Words.front();
        L.Text_Start_X = first.X * z + half;
        L.Line_Mid_Y = (first.Y + placed.Height / 2) * z;
        L.Line_Bottom_Y = (first.Y + placed.Height) * z;
    }
    L.Line_Top_Y = placed.Top * z;
    d.CurrentY = L.Line_Top_Y;
    struct Placed_Words_Drawn {
        Listing_Group& L;
        explicit Placed_Words_Drawn(Listing_Group& l) : L(l) { L.Drawing_Placed = -1; }
        ~Placed_Words_Drawn() { L.Drawing_Placed = 0; }
    };
    {
        const Placed_Words_Drawn drawn(L);
        Process_Line(line);
    }
    // Below 100 percent no blank line moves the pen inside a banner's title block: the pen
    // goes to the line's bottom.
    d.CurrentY = L.Zoom < 1 && L.Title_Block && !L.First_Zoom_Line ? (placed.Top + placed.Height) * z
                                                                     : L.Line_Top_Y;
    d.CurrentX = x;
}

void Final_Page_Footer()
{
    auto& L = Listing();
    L.Final_Footer = -1;
    Print_Footer(0);
    L.Final_Footer = 0;
}

} // namespace

void Run_Print_Events()
{
    QCoreApplication::processEvents();
    Events_Run = std::chrono::steady_clock::now();
}

void Feed_PageArray(std::string& page)
{
    auto& L = Listing();
    // A page goes to the printer as the preview draws it at 100 percent: the printer takes
    // the picture's place for the length of the page, so that every record stands on paper
    // where the layout placed it.
    struct Paper_As_Picture {
        Listing_Group& L;
        Surface* picture;
        int printing;
        explicit Paper_As_Picture(Listing_Group& l) : L(l), picture(l.Layout_Picture), printing(l.To_Printer)
        {
            if (printing) {
                L.Layout_Picture = &Printer();
                L.To_Printer = 0;
                L.Printing_Page = -1;
            }
        }
        ~Paper_As_Picture()
        {
            if (printing) {
                L.Layout_Picture = picture;
                L.To_Printer = printing;
                L.Printing_Page = 0;
            }
        }
    } paper(L);
    const bool printing = paper.printing != 0;
    Trap_Errors("Printing.Feed_PageArray", [&] {
        const auto& S = Print_Settings();
        Reset_Page_State();
        // Whether the page starts inside a procedure (a directive there is not one of the
        // module's) follows from the procedure its header names, never from the page drawn
        // before it.
        const std::string first = Page_Store::Lookup_Page_Info(L.Header_Info, L.Current_Page).Procedure;
        L.In_Procedure = first.empty() || first == "Declarations" || first == "File Attributes" ? 0 : -1;
        L.Replay_Mode = -1;
        const std::vector<std::string> prefix = Page_Store::Read_Prefix(page);
        Page_Store::Restore_Brackets(prefix);
        if (!prefix.empty() && prefix[0].empty())
            L.Bracket_Level = -1;
        Page_Store::Record_Reader records(page);
        // Where the layout placed the words of the page's lines (a page it laid out).
        const auto* placedLines = Page_Store::Placed_Lines_Of(L.Current_Page, page);

        Surface* d = Replay_Device();
        if (!d)
            return;
        d->AutoRedraw = true;

        if (L.Has_Title_Page && L.Current_Page == 1) {
            Print_Title_Page();
            return;
        }

        L.Sheet_Page = L.Current_Page;
        Print_Header();

        int gaps = 0;
        bool indexRows = false;
        const double ratio = L.Zoom < 1 ? L.Zoom_Height_Ratio : 1.0;
        Page_Store::Page_Record r;
        while (records.Next(r)) {
            if (printing && Print_Aborted()) {
                Printer().KillDoc();
                return;
            }
            d = Replay_Device();
            switch (r.Kind_Of) {
            case Page_Store::Page_Record::Blank: {
                L.Blank_Line_Count += 1;
                L.Wrapped_Comment = 0;
                L.Wrapped_Declaration = 0;
                L.Line_Was_Redrawn = 0;
                const double h = Blank_Height(*d);
                if (L.Zoom == 1) {
                    // A blank line is as high as the layout made it: its font's height in
                    // whole twips, so that a run of blank lines ends where the layout's did.
                    L.Last_Line_Height = static_cast<int>(Vb::Round_Even(h));
                    d->CurrentY += L.Last_Line_Height;
                } else if (gaps % 2 == 0 || L.First_Zoom_Line) {
                    d->CurrentY += ratio * h;
                }
                L.Line_Mid_Y = d->CurrentY;
                if (L.Bracket_Drawn && S.Brack_Indent > 0)
                    Print_Brackets();
                if (r.Before_Trailer && L.Bracket_Level >= 0 && S.Brack_Indent > 0) {
                    L.Line_Mid_Y = d->CurrentY + ratio * h;
                    Print_Brackets();
                }
                L.Line_No += 1;
                break;
            }
            case Page_Store::Page_Record::Rule:
                Rule_Record(*d);
                L.Line_No += 1;
                break;
            case Page_Store::Page_Record::Structures_End:
                // a listed file ends: its structures and any wrapped line with it
                L.Wrapped_Comment = 0;
                L.Wrapped_Declaration = 0;
                Close_Open_Brackets();
                break;
            case Page_Store::Page_Record::Gap:
                d->CurrentY += 50 * L.Zoom;
                gaps += 1;
                L.Title_Block = -1;
                if (gaps % 2 == 0)
                    L.Title_Block = 0;
                break;
            case Page_Store::Page_Record::Text_Line: {
                L.Tallest_Height = 0;
                L.Tallest_Font_Twips = 0;
                std::string& line = r.Text;
                if (r.Mark == "^^") {
                    L.Wrapped_Comment = -1;
                } else if (r.Mark == "^#") {
                    L.Wrapped_Declaration = -1;
                } else if (r.Mark == "^\"") {
                    // a declaration's later line opening the page inside a string literal
                    L.Wrapped_Declaration = -1;
                    L.Ends_Quoted = -1;
                } else if (r.Mark == "%^") {
                    indexRows = true;
                    Align_Function_Index(line);
                } else if (r.Mark == "$^") {
                    // A marked line is a source line of its own, never a continuation.
                    L.Single_Line_Pending = -1;
                    L.Wrapped_Declaration = 0;
                    L.Wrapped_Comment = 0;
                } else if (r.Mark.empty() || r.Mark == "$~") {
                    L.Wrapped_Declaration = 0;
                    L.Wrapped_Comment = 0;
                } else if (r.Mark == "$#" || r.Mark == "$_" || r.Mark == "$\"" || r.Mark == "$%") {
                    // The page's first line goes on with a statement of the page before, a
                    // Declare statement or the statements after a Then, or inside a string
                    // literal where the layout wrapped the line, as the layout went on with it.
                    L.Wrapped_Declaration = 0;
                    L.Wrapped_Comment = 0;
                    L.Line_Continues = r.Mark != "$\"" ? -1 : 0;
                    L.Declare_Continues = r.Mark == "$#" ? -1 : 0;
                    L.Then_Before = r.Mark == "$_" || r.Mark == "$%" ? -1 : 0;
                    L.Ends_Quoted = r.Mark == "$\"" || r.Mark == "$%" ? -1 : 0;
                }
                if (indexRows)
                    break;
                if (const Placed_Line* placed = Page_Store::Placed_Line_At(placedLines, r.At))
                    Draw_Placed_Line(*d, line, r, *placed);
                else
                    Draw_Text_Line(*d, line, r);
                break;
            }
            }
        }
        if (printing && Print_Aborted()) {
            Printer().KillDoc();
            return;
        }

        if ((L.Bracket_State == 1 || L.Bracket_State == 2) && S.Brack_Indent > 0) {
            L.Close_At_Page_End = -1;
            Print_Brackets();
            L.Close_At_Page_End = 0;
        }
        Draw_Kept_Brackets();
        if (L.Procedure_End) {
            L.Procedure_End = 0;
            L.Blank_Line_Count = 0;
        }
        // Exactly one footer ends every replayed page.
        Final_Page_Footer();
        L.Replay_Mode = 0;
    });
}

} // namespace Printing

// The word writers of a replay: at 100 percent (on the preview picture, and on the printer,
// which is drawn as the picture at 100 percent) the layout's own writer; below 100 percent
// the words are placed with their zoomed heights and a line is drawn again whole when a
// taller word comes. Neither wraps a line nor breaks a page: the stored page holds one
// record per output line.
#include "listing/Replay.h"
#include "listing/Printing.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "settings/Print_Settings.h"
#include "settings/Surface_Font.h"
#include "platform/ErrorReport.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <cmath>

namespace Printing {

namespace {

void Strip_Leading_Blanks(std::string& word)
{
    size_t i = word.find_first_not_of(' ');
    word.erase(0, i == std::string::npos ? word.size() : i);
}

// Indentation by the innermost structure's state, with the pop of a structure that opened
// and closed on the line before. Returns false when no structure is open.
bool Indent_By_Structure(std::string& word)
{
    auto& L = Listing();
    if (L.Bracket_Level < 0 || Print_Settings().Only_Comment)
        return false;
    L.Bracket_State = Innermost_State();
    Strip_Leading_Blanks(word);
    const int state = L.Bracket_State;
    Indent_By_State(state);
    if ((state == 1 || state == 2 || state == 4) && (L.Close_After_Line || L.Single_Line_Pending))
        Pop_Single_Line();
    L.Closing_Line = 0;
    return true;
}

// ---- preview below 100 percent ---------------------------------------------------------

// Height of a word on the picture as it stands on the page at 100 percent, scaled.
double Zoom_Height(Surface& pic, const std::string& word)
{
    const auto& L = Listing();
    const double ratio = L.Zoom < 1 ? L.Zoom_Height_Ratio : 1.0;
    return ratio * pic.TextHeight(word);
}

void Zoom_Pen_X(Surface& pic)
{
    auto& L = Listing();
    pic.CurrentX = L.Line_Start_X + (Right_Hand_Page() ? L.Right_Half_X : 0);
}

void Zoom_Line_Start(Surface& pic, std::string& word)
{
    auto& L = Listing();
    if (L.Zoom_Redraw_Start) {
        // The line is drawn again from its first word, at the same place.
        L.Zoom_Redraw_Start = 0;
        Strip_Leading_Blanks(word);
        Zoom_Pen_X(pic);
        pic.CurrentY = L.Line_Top_Y;
        return;
    }
    if (!Indent_By_Structure(word))
        L.Line_Start_X = L.Left_Margin_Twips;
    // Below 100 percent every line starts at its indentation, comment lines too.
    if (L.Zoom < 1)
        Strip_Leading_Blanks(word);
    L.Comment_On_Line = 0;
    if (L.At_Page_Top) {
        TopPage();
        L.At_Page_Top = 0;
        L.Line_Top_Y = pic.CurrentY;
        L.Next_Line_Offset = 0;
        L.Line_Advance = 0;
        L.Last_Line_Height = 0;
        L.Line_No = 1;
        L.First_Zoom_Line = L.Zoom < 1 ? -1 : 0;
    } else {
        L.Line_No += 1;
        L.First_Zoom_Line = 0;
        L.Next_Line_Offset = L.Title_Block ? 0 : L.Last_Line_Height;
        L.Line_Top_Y = pic.CurrentY + L.Next_Line_Offset;
        L.Line_Was_Redrawn = 0;
    }
    L.Tallest_Height = 0;
    L.Line_Advance = 0;
    Zoom_Pen_X(pic);
    pic.CurrentY = L.Line_Top_Y;
}

// Erases the line drawn so far and draws it again whole, every word on the base of the
// taller word that has just come.
// A pass that draws the line again never starts another: a still taller word met in it
// raises the line's height, and the line is drawn once more at that height.
void Zoom_Redraw(Surface& pic, const std::string& line, long height)
{
    auto& L = Listing();
    for (int pass = 0; pass < Max_Redraw_Passes; ++pass) {
        L.Tallest_Height = static_cast<double>(height);
        L.Line_Advance = static_cast<int>(height);
        L.Last_Line_Height = static_cast<int>(height);
        Zoom_Pen_X(pic);
        const double right = static_cast<double>(Vb::Round_Even(pic.ScaleWidth() - L.Right_Margin_Twips));
        pic.Fill_Box(pic.CurrentX, L.Line_Top_Y, right, L.Line_Top_Y + static_cast<double>(height), 0xFFFFFF);
        pic.CurrentY = L.Line_Top_Y;
        L.Zoom_Redraw_Start = -1;
        L.Redraw_Line = -1;
        std::string copy = line;
        Process_Line(copy);
        if (L.Tallest_Height <= static_cast<double>(height))
            break;
        height = static_cast<long>(L.Tallest_Height);
    }
    L.Redraw_Line = 0;
    L.Abandon_Line = -1;
    L.Line_Was_Redrawn = -1;
}

} // namespace

Surface* Replay_Device()
{
    return Listing().Layout_Picture;
}

void PrintWord_Zoom(std::string& word, std::string& line, int index, const std::vector<std::string>& words)
{
    auto& L = Listing();
    Trap_Errors("Printing.PrintWord_Zoom", [&] {
        Surface* pic = L.Layout_Picture;
        if (!pic)
            return;
        const bool first = L.Line_Buffer.empty();
        if (first)
            Zoom_Line_Start(*pic, word);
        if (L.In_Comment)
            L.Comment_On_Line = -1;
        L.Font_Changed = 0;
        const double exact = Zoom_Height(*pic, word);
        const long height = Vb::Round_Even(exact);
        if (!first && !L.Redraw_Line && static_cast<double>(height) > L.Tallest_Height) {
            Zoom_Redraw(*pic, line, height);
            return;
        }
        if (static_cast<double>(height) > L.Tallest_Height)
            L.Tallest_Height = static_cast<double>(height);
        if (L.Line_Advance < height) {
            L.Line_Advance = static_cast<int>(height);
            L.Last_Line_Height = L.Line_Advance;
        }
        // Words of a smaller font stand on the base of the line's tallest word.
        pic->CurrentY = L.Line_Top_Y + (L.Tallest_Height - static_cast<double>(height));
        L.Line_Height = exact;
        L.Word_Height = exact;
        if (first) {
            L.Text_Start_X = pic->CurrentX;
            L.Line_Mid_Y = pic->CurrentY + exact / 2;
            L.Line_Bottom_Y = pic->CurrentY + exact;
        }
        pic->Print(word);
        L.Line_Buffer += word;
        pic->CurrentY = L.Line_Top_Y;
        // Inside a banner's title block no blank line moves the pen below 100 percent: the
        // pen goes to the line's bottom instead.
        if (index == static_cast<int>(words.size()) - 1 && L.Zoom < 1 && L.Title_Block && !L.First_Zoom_Line)
            pic->CurrentY = L.Line_Top_Y + L.Line_Advance;
    });
}

namespace {

// A word of a line whose words the page has drawn where the layout placed them: the line's
// start keeps the structures (the indentation of its state, the close of a structure that
// opened and closed on the line before) and the page's count of lines.
void Placed_Word_Step(std::string& word)
{
    auto& L = Listing();
    if (L.Line_Buffer.empty()) {
        if (!Indent_By_Structure(word))
            L.Line_Start_X = L.Left_Margin_Twips;
        L.Comment_On_Line = 0;
        if (L.At_Page_Top) {
            TopPage();
            L.At_Page_Top = 0;
            L.Line_No = 1;
            L.First_Zoom_Line = L.Zoom < 1 ? -1 : 0;
        } else {
            L.Line_No += 1;
            L.First_Zoom_Line = 0;
        }
        L.Line_Was_Redrawn = 0;
    }
    if (L.In_Comment)
        L.Comment_On_Line = -1;
    L.Font_Changed = 0;
    L.Line_Buffer += word;
    if (L.Line_Buffer.empty())
        L.Line_Buffer.push_back(' '); // (the line has begun)
}

} // namespace

void Replay_Word(std::string& word, std::string& line, int index, const std::vector<std::string>& words, bool&)
{
    if (Listing().Drawing_Placed)
        Placed_Word_Step(word);
    else if (Listing().Zoom == 1)
        PrintWord(word, line, index, words);
    else
        PrintWord_Zoom(word, line, index, words);
}

void Replay_Line_End()
{
    auto& L = Listing();
    if (L.Zoom == 1 && !L.Drawing_Placed)
        Pen_To_Line_Top();
    try {
        if (L.Bracket_Level >= 0 && Print_Settings().Brack_Indent > 0) {
            Print_Brackets();
            if (L.Module_Directive) {
                L.Line_Start_X = L.Left_Margin_Twips;
                L.Module_Directive = 0;
            }
        }
    } catch (...) {
        // errors at a replayed line's end are ignored
    }
}

} // namespace Printing

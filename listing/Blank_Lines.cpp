// Blank lines around control structures: the rule tops up the blank lines already written
// in a place to the chosen number and never takes one away.
#include "listing/Printing.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "listing/Page_Composition.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace Printing {

void Add_Blank_Line(int position)
{
    auto& L = Listing();
    Trap_Errors("Printing.Add_Blank_Line", [&] {
        const int a = position == 1 ? 2 : 1;
        if (L.Formatting_Source) {
            if (L.Skip_Blank_Line) {
                L.Skip_Blank_Line = 0;
                return;
            }
            L.Line_No += 1;
            L.Blank_Line_Count += 1;
            L.Blank_Just_Written = -1;
            Format_Append_Line(std::string());
            return;
        }
        Surface* pic = L.Layout_Picture;
        if (pic && pic->CurrentY > static_cast<float>(0.75 * pic->ScaleHeight()))
            Check_Footer(a == 2 ? static_cast<int>(Vb::Round_Even(L.Line_Height)) : 0);
        if (L.At_Page_Top)
            return;
        if (!L.Replay_Mode) {
            if (pic)
                pic->CurrentY += a * L.Line_Height;
            L.Line_No += 1;
            L.Height_Run_Line = static_cast<int>(Vb::Round_Even(L.Line_No - 1));
            L.Line_Was_Redrawn = 0;
            Page_Writer::Blank();
            L.Last_Line_Height = static_cast<int>(Vb::Round_Even(L.Line_Height));
            L.Line_Advance = L.Last_Line_Height;
            L.Line_Top_Y = (pic ? pic->CurrentY : 0) - L.Line_Height;
        }
        L.Blank_Line_Count += 1;
        L.Blank_Just_Written = -1;
    });
}

void Delete_Blank_Line()
{
    Listing().Blank_Line_Count -= 1;
}

void AdjustBlankLines(int wanted)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    Trap_Errors("Printing.AdjustBlankLines", [&] {
        if (S.Use_Spacing != 1)
            return;
        const int n = wanted == -1 ? S.Lines_Before : wanted;
        if (Page_Writer::Holds_Only_Prefix())
            return;
        // Nothing of the rewritten file written yet: it does not begin with blank lines.
        if (L.Formatting_Source && L.Format_Output.empty())
            return;
        bool reached = false;
        int k = 0;
        do {
            if (L.Blank_Line_Count == n) {
                L.Blank_Line_Count = 0;
                reached = true;
                break;
            }
            if (L.Blank_Line_Count < n) {
                ++k;
                Add_Blank_Line(k);
            } else {
                Delete_Blank_Line();
            }
        } while (!L.At_Page_Top);
        if (!reached && L.At_Page_Top) {
            // A page break cut the blank lines short: the line keeps its indentation.
            Indent_By_State(L.Bracket_State);
        }
    });
}

} // namespace Printing

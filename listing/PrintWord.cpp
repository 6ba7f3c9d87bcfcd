// Word placement on the layout surface: each output line is indented by its structure
// level, its words are drawn at the pen and the line is recorded in the page text.
#include "listing/Printing.h"
#include "listing/Listing_State.h"
#include "pages/Page_Services.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace Printing {

namespace {

double Indentation(int level)
{
    const auto& L = Listing();
    return Print_Settings().Brack_Indent * L.Indent_Unit * level;
}

void Pen_X()
{
    auto& L = Listing();
    if (!L.Layout_Picture)
        return;
    double x = L.Line_Start_X;
    if (Print_Settings().Landscape && L.Sheet_Page % 2 == 0)
        x += L.Right_Half_X;
    L.Layout_Picture->CurrentX = x;
}

void Line_Start()
{
    auto& L = Listing();
    const auto& S = Print_Settings();
    Surface* pic = L.Layout_Picture;
    const bool layout = !L.Replay_Mode;

    if (layout && !L.Spacing_After_Pending && L.Bracket_Level == -1 && L.Blank_Line_Pending && !S.Only_Comment &&
        !L.Redraw_Line && !L.At_Page_Top) {
        L.Blank_Line_Pending = 0;
        L.Blank_Just_Written = -1;
        if (pic && pic->CurrentY > 0.75 * pic->ScaleHeight())
            Check_Footer(static_cast<int>(Vb::Round_Even(L.Line_Height)));
        if (L.At_Page_Top) {
            TopPage();
        } else {
            if (pic)
                pic->CurrentY += 2 * L.Line_Height;
            L.Line_No += 1;
            L.Page_Text += "#~~";
            L.Line_Advance = static_cast<int>(Vb::Round_Even(L.Line_Height));
            L.Last_Line_Height = L.Line_Advance;
            L.Line_Top_Y = (pic ? pic->CurrentY : 0) - L.Line_Height;
        }
    }
    if (layout && L.Spacing_After_Pending && !S.Only_Comment) {
        if (!L.At_Page_Top && !L.Redraw_Line) {
            AdjustBlankLines(-1);
            L.Spacing_After_Pending = 0;
            L.Blank_Line_Pending = 0;
        }
    }

    if (L.Bracket_Level >= 0 && !S.Only_Comment) {
        if (layout)
            L.Blank_Line_Pending = 0;
        L.Bracket_State = Innermost_State();
        const int state = L.Bracket_State;
        if (state == 1 || state == 2 || state == 4) {
            L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 1);
            if (L.Close_After_Line || L.Single_Line_Pending) {
                Pop_Bracket();
                L.Bracket_Popped = -1;
                L.Close_After_Line = 0;
                L.Single_Line_Pending = 0;
                L.Spacing_After_Pending = -1;
                if (layout)
                    L.Line_Buffer = "$^";
            }
            if (layout && state != 4) {
                if (!L.At_Page_Top && !L.Redraw_Line && !L.Blank_Just_Written && !L.Module_Directive)
                    AdjustBlankLines(-1);
                if (L.Line_Buffer.empty() && (L.If_Condition_Open || L.Then_Continued || L.If_Statement_Marked)) {
                    L.If_Marker_Pos = static_cast<int>(L.Page_Text.size());
                    L.Line_Buffer = "$~";
                }
            } else if (layout && state == 4) {
                Pop_Bracket();
                L.Spacing_After_Pending = -1;
                if (!L.Redraw_Line)
                    AdjustBlankLines(0);
                L.Structure_Closed = -1;
            }
        } else if (state == 3 || state == 5) {
            L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 2);
            if (layout && !L.Redraw_Line) {
                if (state == 5 && L.Close_After_Line) {
                    Pop_Bracket();
                    L.Bracket_Popped = -1;
                    L.Close_After_Line = 0;
                    L.Spacing_After_Pending = -1;
                }
                AdjustBlankLines(0);
            }
        }
    } else {
        L.Line_Start_X = L.Left_Margin_Twips;
    }
    if (layout)
        L.Module_Directive = 0;

    // Page-full test before the line is placed, only in the bottom quarter of the page.
    if (layout && !L.Redraw_Line && !L.At_Page_Top && pic && pic->CurrentY > 0.75 * pic->ScaleHeight())
        Check_Footer(static_cast<int>(Vb::Round_Even(L.Line_Height > 0 ? L.Line_Height : L.Font_Height)));

    if (L.At_Page_Top)
        TopPage();

    // Line top: the new line starts one line height below the previous one.
    if (!L.Redraw_Line) {
        if (pic) {
            if (L.Blank_Just_Written) {
                L.Blank_Just_Written = 0;
            } else if (L.Line_No >= 1) {
                pic->CurrentY = L.Line_Top_Y + L.Last_Line_Height;
            }
            L.Line_Top_Y = pic->CurrentY;
        }
        L.Line_No += 1;
    }
    Pen_X();
}

} // namespace

void PrintWord(std::string& word, std::string& line, int index, const std::vector<std::string>& words)
{
    auto& L = Listing();
    try {
        if (L.Line_Buffer.empty())
            Line_Start();
        if (L.Comment_On_Line)
            L.Font_Changed = 0;
        if (L.In_Comment)
            L.Comment_On_Line = -1;
        L.Font_Changed = 0;
        if (L.Font_Height > 0)
            L.Line_Height = L.Font_Height;
        L.Last_Line_Height = static_cast<int>(Vb::Round_Even(L.Line_Height));
        if (L.Layout_Picture)
            L.Layout_Picture->Print(word);
        L.Line_Buffer += word;
    } catch (const VbError& e) {
        Report_Error(e, "Printing.PrintWord");
    } catch (const std::exception& e) {
        Report_Error(e, "Printing.PrintWord");
    }
}

void TopPage()
{
    auto& L = Listing();
    try {
        L.Blank_Line_Pending = 0;
        L.At_Page_Top = 0;
        if (!L.Replay_Mode && L.Bracket_Level >= 0) {
            const int state = L.Bracket_State;
            if (state == 1 || state == 2 || state == 4)
                L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 1);
            else if (state == 3 || state == 5)
                L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 2);
            if (state == 4)
                Pop_Bracket();
        }
        L.Line_Top_Y = L.Layout_Picture ? L.Layout_Picture->CurrentY : 0;
        L.Line_Was_Redrawn = 0;
        L.Next_Line_Offset = 0;
        L.Line_Advance = 0;
        L.Last_Line_Height = 0;
        L.Line_No = 0;
        L.Height_Run_Line = 1;
        L.Font_Changed = 0;
        if (L.Separator_Count < 1 && L.Procedure_Started)
            L.Separator_Count = 1;
    } catch (const VbError& e) {
        Report_Error(e, "Printing.TopPage");
    } catch (const std::exception& e) {
        Report_Error(e, "Printing.TopPage");
    }
}

void Check_Footer(int height)
{
    auto& L = Listing();
    try {
        Surface* pic = L.Layout_Picture;
        if (!pic || L.Formatting_Source) {
            L.Footer_Printed = 0;
            return;
        }
        // Room for the footer rule and its line below the body.
        const double footer = 2.0 * pic->TextHeight("Word") + 100;
        if (pic->CurrentY + height + footer <= pic->ScaleHeight() - L.Bottom_Margin_Twips) {
            L.Footer_Printed = 0;
            return;
        }
        Print_Footer(0);
    } catch (const VbError& e) {
        Report_Error(e, "Printing.Check_Footer");
    } catch (const std::exception& e) {
        Report_Error(e, "Printing.Check_Footer");
    }
}

} // namespace Printing

// Line styles: code, comment, procedure declaration and GoSub lines each take their own
// font on the current device, and the font size follows the preview's zoom.
#include "listing/Printing.h"
#include "listing/Listing_State.h"
#include "listing/Replay.h"
#include "settings/Print_Settings.h"
#include "settings/Surface_Font.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace Printing {

namespace {

// Applies the setting's font, then sets bold from the caller, which may differ from the setting's
// own: GoSubLine always passes true.
void Apply_Font(Surface& s, const Font_Setting& f, bool bold)
{
    ::Apply_Font(s, f);
    s.FontBold = bold;
}

// Gives the current device the style's font (a line whose words are drawn where the layout
// placed them is drawn in their own fonts).
void Select_Font(const Font_Setting& f, bool bold)
{
    // A replayed line of placed words is drawn in each word's recorded font, so the style's font
    // is not applied; with no layout picture nothing changes either.
    if (Listing().Drawing_Placed)
        return;
    if (Surface* pic = Listing().Layout_Picture)
        Apply_Font(*pic, f, bold);
}

} // namespace

void PrintFontSize(double size)
{
    Trap_Errors("Printing.PrintFontSize", [&] {
        auto& L = Listing();
        Surface* pic = L.Layout_Picture;
        if (!pic || L.Drawing_Placed)
            return;
        // Measures the current font's height before the zoom scales its size; Font_Twips converts
        // points to twips, so 12 points at zoom 1 give 240.
        const long fullHeight = Vb::Round_Even(pic->TextHeight("Word"));
        L.Font_Height = static_cast<int>(fullHeight);
        if (L.Zoom >= 1) {
            pic->FontSize = L.Zoom * size;
            L.Font_Twips = static_cast<int>(Vb::Round_Even(pic->FontSize / 72 * 1440));
            return;
        }
        // Below 100 percent the text height need not shrink in step with the size, so the ratio of
        // the wanted height to the measured one is kept: a full height of 240 at zoom 0.5 wants
        // 120, and a measured 100 gives 1.2. A zero measure leaves the previous ratio.
        const long expected = Vb::Round_Even(L.Zoom * static_cast<double>(fullHeight));
        pic->FontSize = L.Zoom * size;
        L.Font_Twips = static_cast<int>(Vb::Round_Even(pic->FontSize / 72 * 1440));
        const long actual = Vb::Round_Even(pic->TextHeight("Word"));
        if (actual != 0)
            L.Zoom_Height_Ratio = static_cast<float>(static_cast<double>(expected) / static_cast<double>(actual));
    });
}

void CodeLine()
{
    Trap_Errors("Printing.CodeLine", [] {
        auto& L = Listing();
        const Font_Setting& f = Print_Settings().Code_Font;
        // The font is chosen before PrintFontSize, which measures its height on the same picture.
        Select_Font(f, f.Bold);
        PrintFontSize(f.Size);
        L.Declaration_Line = 0;
        L.Declaration_Style = 0;
        L.In_Code = -1;
        L.In_Declaration = 0;
    });
}

void GoSubLine()
{
    Trap_Errors("Printing.GoSubLine", [] {
        auto& L = Listing();
        const Font_Setting& f = Print_Settings().Code_Font;
        // GoSub lines take the code font's name and size but are always bold, whatever the setting
        // says.
        Select_Font(f, true);
        PrintFontSize(f.Size);
        L.Declaration_Line = 0;
        L.Declaration_Style = 0;
        L.In_Code = 0;
        L.In_Declaration = 0;
        L.Font_Changed = -1;
    });
}

void ProcedureLine()
{
    Trap_Errors("Printing.ProcedureLine", [] {
        auto& L = Listing();
        const Font_Setting& f = Print_Settings().Procedure_Font;
        Select_Font(f, f.Bold);
        L.Separator_Written = 0;
        PrintFontSize(f.Size);
        L.Declaration_Style = -1;
        L.In_Code = 0;
        L.In_Declaration = -1;
        L.In_Procedure = -1;
    });
}

void CommentLine()
{
    Trap_Errors("Printing.CommentLine", [] {
        auto& L = Listing();
        const Font_Setting& f = Print_Settings().Comment_Font;
        Select_Font(f, f.Bold);
        PrintFontSize(f.Size);
        L.In_Code = 0;
        L.In_Declaration = 0;
        // Unlike the code style, a comment line leaves In_Code clear and sets both comment flags.
        L.Comment_Opened = -1;
        L.In_Comment = -1;
        L.Font_Changed = -1;
    });
}

} // namespace Printing

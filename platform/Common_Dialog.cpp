/*
 * Each Show method copies the properties into a request, hands it to the installed dialog service
 * and, once the user accepts, copies the answer back. A cancel raises Err::Cancel when CancelError
 * is set, and otherwise returns with every property as it was.
 */
#include "platform/Common_Dialog.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/VbError.h"

void Common_Dialog::ShowOpen()
{
    Open_Request r;
    r.DialogTitle = DialogTitle;
    r.Filter = Filter;
    r.FilterIndex = FilterIndex;
    r.FileName = FileName;
    r.InitDir = InitDir;
    // Of all the flags, only the &H1000 bit reaches the open dialog.
    r.File_Must_Exist = (Flags & 0x1000) != 0;
    if (!Dialogs().Open_File(r)) {
        if (CancelError) Raise(Err::Cancel);
        return;
    }
    FileName = r.FileName;
    FilterIndex = r.FilterIndex;
    std::string folder = Files::Folder_Of(FileName);
    // The chosen file's folder becomes current only when it is not empty and exists.
    if (!folder.empty() && Files::Folder_Exists(folder)) Files::Change_Folder(folder);
}

void Common_Dialog::ShowFont()
{
    Font_Request r;
    r.FontName = FontName;
    r.FontSize = FontSize;
    r.Bold = FontBold;
    r.Italic = FontItalic;
    r.Underline = FontUnderline;
    r.Strikethru = FontStrikethru;
    r.Color = Color;
    // The font dialog flags: CF_EFFECTS offers underline, strikeout and colour,
    // CF_LIMITSIZE the Min to Max sizes, CF_TTONLY scalable faces, CF_ANSIONLY no symbol faces.
    r.Effects = (Flags & 0x100) != 0;
    // Without &H2000, Min and Max are not passed on.
    if (Flags & 0x2000) {
        r.Min = Min;
        r.Max = Max;
    }
    r.Scalable_Only = (Flags & 0x40000) != 0;
    r.No_Symbol_Fonts = (Flags & 0x400) != 0;
    if (!Dialogs().Choose_Font(r)) {
        if (CancelError) Raise(Err::Cancel);
        return;
    }
    FontName = r.FontName;
    FontSize = r.FontSize;
    FontBold = r.Bold;
    FontItalic = r.Italic;
    FontUnderline = r.Underline;
    FontStrikethru = r.Strikethru;
    Color = r.Color;
}

void Common_Dialog::ShowColor()
{
    long c = Color;
    if (!Dialogs().Choose_Color(c)) {
        if (CancelError) Raise(Err::Cancel);
        return;
    }
    Color = c;
}

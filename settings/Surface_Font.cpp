/*
 * Copies a stored font onto a drawing surface, either whole or keeping the surface's own name and
 * size where these are not set.
 */
#include "settings/Surface_Font.h"
#include "platform/Surface.h"

namespace {
void Apply_Style(Surface& s, const Font_Setting& f)
{
    s.FontBold = f.Bold;
    s.FontItalic = f.Italic;
    s.FontStrikethru = f.Strikethru;
    s.FontUnderline = f.Underline;
    s.ForeColor = f.Color;
}
} // namespace

void Apply_Font(Surface& s, const Font_Setting& f)
{
    s.FontName = f.Name;
    s.FontSize = f.Size;
    Apply_Style(s, f);
}

void Apply_Font_Where_Set(Surface& s, const Font_Setting& f)
{
    if (!f.Name.empty())
        s.FontName = f.Name;
    // Style and colour are still copied whatever they hold, a colour of 0 included.
    if (f.Size > 0)
        s.FontSize = f.Size;
    Apply_Style(s, f);
}

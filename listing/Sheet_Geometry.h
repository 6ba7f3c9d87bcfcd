#pragma once
// Where a page stands on its sheet, and how far a structure level indents its lines.
#include "listing/Listing_State.h"
#include "settings/Print_Settings.h"

namespace Printing {

// In landscape two pages share a sheet: odd pages on its left half, even pages on its right.
// Both are false in portrait.
inline bool Left_Hand_Page()
{
    return Print_Settings().Landscape && Listing().Sheet_Page % 2 == 1;
}

inline bool Right_Hand_Page()
{
    return Print_Settings().Landscape && Listing().Sheet_Page % 2 == 0;
}

// The indentation of a structure level, in twips from the left margin. A listing's
// indentation stops growing where less than a third of the line would be left; a formatted
// file's does not.
inline double Indentation(int level)
{
    const auto& L = Listing();
    const double step = Print_Settings().Brack_Indent * L.Indent_Unit;
    if (!L.Formatting_Source && level > L.Deepest_Indent_Level)
        level = L.Deepest_Indent_Level;
    return step * level;
}

// The line start by the innermost structure's state: one level in from the structure for
// states 1, 2 and 4, two levels for states 3 and 5; any other state leaves it as it is.
inline void Indent_By_State(int state)
{
    auto& L = Listing();
    if (state == 1 || state == 2 || state == 4)
        L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 1);
    else if (state == 3 || state == 5)
        L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 2);
}

} // namespace Printing
